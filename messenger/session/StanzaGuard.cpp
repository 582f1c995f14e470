/*
 * Runs a small state machine over the stream's bytes to track nesting depth and stanza size. Feed
 * passes each byte to Step, which counts it and lets Handle change the state; the element helpers
 * adjust the depth. All state lives in members, so a tag, comment or quoted value may be split
 * between two reads at any byte.
 */
#include "StanzaGuard.h"

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

bool IsQuote(char c) { return c == '\'' || c == '"'; }

// Long enough for any prefixed "stream"; a longer name is no stream root.
const size_t kMaxRootName = 64;

}  // namespace

CStanzaGuard::CStanzaGuard(size_t maxDepth, size_t maxStanzaBytes)
    : m_maxDepth(maxDepth), m_maxStanzaBytes(maxStanzaBytes)
{}

// Replacing the whole object returns each member to its start value, including m_tripped, which
// Feed never clears. Only the two limits are carried over.
void CStanzaGuard::Reset()
{
    const size_t maxDepth = m_maxDepth;
    const size_t maxStanzaBytes = m_maxStanzaBytes;
    *this = CStanzaGuard(maxDepth, maxStanzaBytes);
}

bool CStanzaGuard::Feed(const char* data, size_t size)
{
    if (m_tripped)
        return false;
    for (size_t i = 0; i < size; ++i) {
        if (!Step(data[i])) {
            m_tripped = true;
            return false;
        }
    }
    return true;
}

bool CStanzaGuard::Step(char c)
{
    // The gaps between stanzas (white space, mostly) belong to no stanza.
    if (m_depth == 0 && m_state == Text && c != '<')
        return true;
    // For "<a/>" the count reaches 4, then the closing '>' brings the depth back to 0 and the
    // count is cleared below. A stanza of exactly the maximum size still passes.
    if (++m_stanzaBytes > m_maxStanzaBytes)
        return false;
    if (!Handle(c))
        return false;
    // Also reached after a stream root, or a comment between stanzas, so their bytes are not
    // charged to the next stanza.
    if (m_depth == 0 && m_state == Text)
        m_stanzaBytes = 0;
    return true;
}

bool CStanzaGuard::Handle(char c)
{
    switch (m_state) {
    case Text:
        if (c == '<')
            m_state = TagOpen;
        break;
    case TagOpen:
        if (c == '/') {
            m_state = EndTag;
        } else if (c == '?') {
            m_state = Instruction;
            m_runLength = 0;
        } else if (c == '!') {
            m_state = Bang;
            m_bang.clear();
        } else {
            // Counted at the name's first character, so a read that ends inside the tag
            // already knows the depth.
            OpenElement();
            // With a limit of 64 the 65th open element fails, even if it would turn out to be an
            // empty-element tag.
            if (m_depth > m_maxDepth)
                return false;
            m_state = StartTagName;
            return Handle(c);  // the character itself belongs to the name (or ends the tag)
        }
        break;
    case StartTagName:
        if (IsSpace(c)) {
            m_state = StartTag;
        } else if (c == '/') {
            m_state = StartTag;
            m_slash = true;
        } else if (c == '>') {
            EndStartTag(false);
        } else if (IsQuote(c)) {
            // A '>' inside quotes must not end the tag, even when the quote comes directly after
            // the name.
            m_state = AttributeValue;
            m_quote = c;
        } else if (m_depth == 1) {
            if (m_name.size() < kMaxRootName)
                m_name += c;
            else
                m_nameCut = true;
        }
        break;
    case StartTag:
        if (IsQuote(c)) {
            m_state = AttributeValue;
            m_quote = c;
            m_slash = false;
        } else if (c == '/') {
            m_slash = true;
        } else if (c == '>') {
            // White space leaves m_slash set, so "/ >" also closes the element; any other
            // character after the slash clears it.
            EndStartTag(m_slash);
        } else if (!IsSpace(c)) {
            m_slash = false;
        }
        break;
    case AttributeValue:
        if (c == m_quote)
            m_state = StartTag;
        break;
    case EndTag:
        if (c == '>')
            CloseElement();
        break;
    // Collects characters while they are still a prefix of "--" or "[CDATA[". "<!-" keeps waiting,
    // "<!D" becomes a declaration at once, and "<!>" is already complete.
    case Bang: {
        m_bang += c;
        static const std::string comment = "--";
        static const std::string cdata = "[CDATA[";
        if (m_bang == comment) {
            m_state = Comment;
            // The opening dashes do not count towards the end, so "<!-->" leaves the comment open.
            m_runLength = 0;
        } else if (m_bang == cdata) {
            m_state = CData;
            m_runLength = 0;
        } else if (comment.compare(0, m_bang.size(), m_bang) != 0 && cdata.compare(0, m_bang.size(), m_bang) != 0) {
            m_state = c == '>' ? Text : Declaration;
        }
        break;
    }
    case Comment:
        EndAfterRun(c, '-');  // "-->"
        break;
    case CData:
        EndAfterRun(c, ']');  // "]]>"
        break;
    case Declaration:
        if (c == '>')
            m_state = Text;
        break;
    case Instruction:
        // Here m_runLength is just a flag for a '?' directly before. It starts at 0, so "<?>" does
        // not end the instruction.
        if (c == '>' && m_runLength > 0)
            m_state = Text;
        else
            m_runLength = c == '?' ? 1 : 0;
        break;
    }
    return true;
}

// A comment or CDATA section ends at '>' after two or more of its closing character.
void CStanzaGuard::EndAfterRun(char c, char closing)
{
    // Longer runs end the section too: "]]]>" arrives at '>' with a run of 3.
    if (c == '>' && m_runLength >= 2)
        m_state = Text;
    else
        m_runLength = c == closing ? m_runLength + 1 : 0;
}

void CStanzaGuard::OpenElement()
{
    ++m_depth;
    m_slash = false;
    if (m_depth == 1) {
        m_name.clear();
        m_nameCut = false;
    }
}

void CStanzaGuard::EndStartTag(bool empty)
{
    m_state = Text;
    m_slash = false;
    // The root was counted as level 1 when its name began; taking that back makes each stanza
    // inside it start at level 1 again. A "stream" element deeper down counts as an ordinary one.
    if (m_depth == 1 && IsStreamRoot())
        m_depth = 0;
    else if (empty)
        CloseElement();
}

void CStanzaGuard::CloseElement()
{
    m_state = Text;
    // The root's end tag arrives at depth 0 because its start opened no level; without this test
    // the unsigned depth would wrap round.
    if (m_depth > 0)
        --m_depth;
}

bool CStanzaGuard::IsStreamRoot() const
{
    // A cut name holds only its first 64 characters, which could happen to end in ":stream".
    if (m_nameCut)
        return false;
    // Any prefix is accepted: in "stream:stream" the colon is at 6, so the comparison starts at 7.
    const size_t colon = m_name.rfind(':');
    return m_name.compare(colon == std::string::npos ? 0 : colon + 1, std::string::npos, "stream") == 0;
}

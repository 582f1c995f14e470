// Follows the XML of an incoming XMPP stream byte by byte, just far enough to know how deeply
// the current stanza nests and how long it has grown, so that a stanza no real peer sends is
// stopped before gloox's recursive parser sees it. It knows comments, CDATA sections, processing
// instructions, declarations, quoted attribute values and empty-element tags. A start tag named
// "stream" between stanzas is the stream's root, sent again at every stream restart, and opens no
// level: gloox's parser treats it the same way. Window-free; one instance per connection.
#pragma once
#include <cstddef>
#include <string>

class CStanzaGuard
{
public:
    // Elements open at once inside one stanza, the stanza's own element counted as the first.
    static const size_t kMaxDepth = 64;
    // Bytes from a stanza's first '<' to its last '>'.
    static const size_t kMaxStanzaBytes = 1024 * 1024;

    explicit CStanzaGuard(size_t maxDepth = kMaxDepth, size_t maxStanzaBytes = kMaxStanzaBytes);

    // Follows the next bytes of the stream. False when a stanza has gone deeper or grown longer
    // than the limits within these bytes or before: the stream must then be closed, and none of
    // these bytes handed on.
    bool Feed(const char* data, size_t size);
    bool Feed(const std::string& data) { return Feed(data.data(), data.size()); }
    // Starts over for a new stream on a new connection.
    void Reset();

    bool Tripped() const { return m_tripped; }
    // Elements open in the current stanza; bytes of it seen so far.
    size_t Depth() const { return m_depth; }
    size_t StanzaBytes() const { return m_stanzaBytes; }

private:
    enum State
    {
        Text,            // character data, or the gaps between stanzas
        TagOpen,         // just after '<'
        StartTagName,    // the name of a start tag
        StartTag,        // inside a start tag, after its name
        AttributeValue,  // inside a quoted attribute value
        EndTag,          // "</" up to '>'
        Bang,            // "<!": a comment, a CDATA section or a declaration, not known yet
        Comment,         // "<!--" up to "-->"
        CData,           // "<![CDATA[" up to "]]>"
        Declaration,     // "<!" anything else, up to '>'
        Instruction      // "<?" up to "?>"
    };

    bool Step(char c);
    bool Handle(char c);
    void EndAfterRun(char c, char closing);
    void OpenElement();
    void EndStartTag(bool empty);
    void CloseElement();
    bool IsStreamRoot() const;

    size_t m_maxDepth;
    size_t m_maxStanzaBytes;
    State m_state = Text;
    size_t m_depth = 0;
    size_t m_stanzaBytes = 0;
    bool m_tripped = false;
    // Name of the current start tag, kept only between stanzas (to know a stream root).
    std::string m_name;
    bool m_nameCut = false;
    bool m_slash = false;    // the last character inside a start tag was '/'
    char m_quote = 0;        // the quote of the attribute value being read
    std::string m_bang;      // characters after "<!" while it is not known what follows
    size_t m_runLength = 0;  // '-' or ']' just before, or '?' in an instruction
};

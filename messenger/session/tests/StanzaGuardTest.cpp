/*
 * Checks CStanzaGuard, which is fed stream text in pieces and refuses it once a stanza is nested
 * too deep or grows too long. Hand-written tables go through Verdicts, which feeds each text in
 * three ways and compares the answers. Further tests cover the default limits, the refusal that
 * lasts until Reset, and the counters for a stanza still open. The last two use generated input:
 * CRandomStream works out the true depth and size while it writes, and plain random bytes check
 * the bound on the depth.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "StanzaGuard.h"

namespace {

const char* const kStreamRoot = "<stream:stream xmlns='jabber:client' xmlns:stream='http://etherx.jabber.org/streams'>";

// The verdict of a guard over the whole text at once, at every split into two reads and byte by
// byte; all three must agree, so a read boundary never hides a level.
struct tagVerdicts
{
    bool whole, split, bytes;
};

tagVerdicts Verdicts(const std::string& text, size_t maxDepth, size_t maxBytes)
{
    tagVerdicts verdicts{};
    CStanzaGuard whole(maxDepth, maxBytes);
    verdicts.whole = whole.Feed(text);
    // `split` starts as the whole verdict and flips if a single cut disagrees. A text of 10 bytes
    // is cut in 9 places, each with a fresh guard, because a tripped one stays shut.
    verdicts.split = verdicts.whole;
    for (size_t cut = 1; cut < text.size(); ++cut) {
        CStanzaGuard guard(maxDepth, maxBytes);
        const bool first = guard.Feed(text.data(), cut);
        // The second part is fed even when the first was refused, so a guard that opened again
        // after tripping would not go unnoticed in `first && second`.
        const bool second = guard.Feed(text.data() + cut, text.size() - cut);
        if ((first && second) != verdicts.whole)
            verdicts.split = !verdicts.whole;
    }
    CStanzaGuard bytes(maxDepth, maxBytes);
    verdicts.bytes = true;
    // Feed stands before the && so that it runs for every byte, also after a refusal.
    for (char c : text)
        verdicts.bytes = bytes.Feed(&c, 1) && verdicts.bytes;
    return verdicts;
}

struct tagStreamCase
{
    const char* what;
    std::string stream;
    bool passes;
};

// Every case's verdict, whole, split and byte by byte.
template <size_t N>
void ExpectVerdicts(const tagStreamCase (&cases)[N], size_t maxDepth, size_t maxBytes)
{
    for (const tagStreamCase& c : cases) {
        const tagVerdicts v = Verdicts(c.stream, maxDepth, maxBytes);
        EXPECT_EQ(v.whole, c.passes) << c.what << ": got " << v.whole << ", expected " << c.passes;
        EXPECT_EQ(v.split, c.passes) << c.what << ": a split into two reads changed the verdict";
        EXPECT_EQ(v.bytes, c.passes) << c.what << ": reading byte by byte changed the verdict";
    }
}

// Nested(2) gives <a><a></a></a>, so `depth` is the deepest level reached; 0 gives an empty text.
std::string Nested(size_t depth, const std::string& name = "a")
{
    std::string text;
    for (size_t i = 0; i < depth; ++i)
        text += "<" + name + ">";
    for (size_t i = 0; i < depth; ++i)
        text += "</" + name + ">";
    return text;
}

}  // namespace

// The hidden tags in the passing cases would make a fourth level if they were counted. Most
// failing cases do the reverse: they put a real fourth level, <d/>, right after a construct that
// has just ended, so a guard that reads on past that end misses it.
TEST(StanzaGuard, DepthCountsOnlyRealElements)
{
    // A limit of three levels.
    const tagStreamCase cases[] = {
        {"three levels", "<a><b><c/></b></a>", true},
        {"four levels", "<a><b><c><d/></c></b></a>", false},
        {"four levels, the last open", "<a><b><c><d>", false},
        {"siblings are no levels", "<a><b/><b/><b></b><b/><b/></a>", true},
        {"an empty tag with a space before '>'", "<a><b><c/ ></b><b><c/ ></b></a>", true},
        {"tags inside a comment", "<a><!-- <b><c><d> --></a>", true},
        {"\"<!-->\" opens a comment, it ends none", "<a><!--><b><c><d>--></a>", true},
        {"a comment ends at \"--->\"", "<a><!-- x ---><b><c><d/></c></b></a>", false},
        {"\"->\" ends no comment", "<a><!-- x -> <b><c><d/></c></b> --></a>", true},
        {"tags inside CDATA", "<a><![CDATA[<b><c><d>]]></a>", true},
        {"CDATA ends at \"]]]>\"", "<a><![CDATA[ x ]]]><b><c><d/></c></b></a>", false},
        {"\"]>\" ends no CDATA", "<a><![CDATA[ x ]> <b><c><d/></c></b> ]]></a>", true},
        {"tags inside an instruction", "<a><?pi <b><c><d> ?></a>", true},
        {"tags inside a declaration", "<!DOCTYPE x><a><b><c/></b></a>", true},
        {"\"<!>\" hides nothing", "<a><!><b><c><d/></c></b></a>", false},
        {"tags inside attribute values", "<a x='<b><c><d>' y=\"<b><c><d>\"><b/></a>", true},
        {"\"/>\" inside a value ends no tag", "<a x='/>'><b><c><d/></c></b></a>", false},
        {"the other quote inside a value", "<a x='\"/>'><b y=\"'/>\"><c><d/></c></b></a>", false},
        {"the stream root opens no level", std::string(kStreamRoot) + "<a><b><c/></b></a>", true},
        {"each restart's root opens none",
         std::string("<?xml version='1.0'?>") + kStreamRoot + "<a/>" + kStreamRoot + "<a><b><c/></b></a>", true},
        {"a prefixed root", "<s:stream xmlns:s='http://etherx.jabber.org/streams'><a><b><c/></b></a>", true},
        {"a stream element inside a stanza is a level", "<a><stream:stream><c><d/></c></stream:stream></a>", false},
        {"the stream's end between stanzas",
         std::string(kStreamRoot) + "<a><b/></a></stream:stream>" + kStreamRoot + "<a><b><c/></b></a>", true},
        {"text and white space between stanzas", "  <a><b><c/></b></a> \r\n\t<a/> ", true},
    };
    // At 1 MiB the size limit is far above these short texts, so depth alone decides.
    ExpectVerdicts(cases, 3, 1 << 20);
}

// The pairs sit on either side of the limit: <a> and </a> take 7 bytes, so 13 characters between
// them make 20 and pass, and 14 make 21 and fail. The unclosed case must fail as well, so the
// guard has to trip while the stanza is still open and not when it ends.
TEST(StanzaGuard, SizeCountsEachStanzaFromItsFirstToItsLastByte)
{
    // A limit of 20 bytes.
    const tagStreamCase cases[] = {
        {"17 bytes", "<a>0123456789</a>", true},
        {"exactly 20 bytes", "<a>0123456789abc</a>", true},
        {"21 bytes", "<a>0123456789abcd</a>", false},
        {"21 bytes, never closed", "<a>0123456789abcdefgh", false},
        {"stanzas are counted apart", "<a>0123456789</a><a>0123456789</a><a>0123456789</a>", true},
        {"white space between stanzas counts for none", "<a>0123456789</a>" + std::string(100, ' ') + "<a/>", true},
        {"an empty tag", "<a b='0123456789a'/>", true},
        {"a long empty tag", "<a b='0123456789ab'/>", false},
        {"a long stream root", "<stream:stream b='0123456789abcdef'>", false},
        {"a long comment between stanzas", "<!--0123456789abcdef-->", false},
        {"after the stream root stanzas count alone", "<stream:stream><a>0123456789</a><a>0123456789</a>", true},
    };
    // None of these texts comes near 64 levels, so size alone decides.
    ExpectVerdicts(cases, 64, 20);
}

TEST(StanzaGuard, TheSessionLimitsLetRealStanzasThrough)
{
    struct Case
    {
        const char* what;
        std::string stanza;
        bool passes;
    };
    // The two ends take 47 and 17 bytes, so a filler of kMaxStanzaBytes minus 64 characters
    // reaches the limit exactly, and one more goes over it.
    const std::string body = "<message to='dave@localhost' type='chat'><body>";
    const std::string end = "</body></message>";
    const Case cases[] = {
        {"64 levels", Nested(64), true},
        {"65 levels", Nested(65), false},
        {"the attack: 7,500 levels", Nested(7500), false},
        {"a stanza of exactly 1 MiB",
         body + std::string(CStanzaGuard::kMaxStanzaBytes - body.size() - end.size(), 'x') + end, true},
        {"one byte more", body + std::string(CStanzaGuard::kMaxStanzaBytes - body.size() - end.size() + 1, 'x') + end,
         false},
    };
    for (const Case& c : cases) {
        // Built without arguments, so the guard's default limits are the ones under test.
        CStanzaGuard guard;
        // The root goes in first and must not count towards the stanza, or the case of exactly the
        // maximum size would fail. The result is not stored, so the message gives the opposite of
        // the expected value as what it got.
        EXPECT_EQ(guard.Feed(kStreamRoot) && guard.Feed(c.stanza), c.passes)
            << c.what << ": got " << !c.passes << ", expected " << c.passes;
    }
}

TEST(StanzaGuard, StaysShutUntilReset)
{
    CStanzaGuard guard(2, 100);
    // The limit is two levels, so <c/> at the third trips the guard.
    ASSERT_FALSE(guard.Feed("<a><b><c/></b></a>"));
    // This stanza is within both limits; it is refused because of the one before it.
    EXPECT_FALSE(guard.Feed("<a/>")) << "a tripped guard let bytes through";
    EXPECT_TRUE(guard.Tripped());
    guard.Reset();
    EXPECT_FALSE(guard.Tripped());
    // Two levels pass again, so Reset has to forget the stanza that was open when the guard
    // tripped. The three levels below show that the limit itself is still two.
    EXPECT_TRUE(guard.Feed("<a><b/></a>")) << "the limits did not survive the reset";
    EXPECT_FALSE(guard.Feed("<a><b><c/></b></a>"));
}

TEST(StanzaGuard, ReportsTheOpenStanza)
{
    CStanzaGuard guard;
    ASSERT_TRUE(guard.Feed(std::string(kStreamRoot) + "<message><body>hi"));
    // The open message and body make two levels; the stream root adds none, neither here nor to
    // the 17 bytes expected below.
    EXPECT_EQ(guard.Depth(), 2u);
    EXPECT_EQ(guard.StanzaBytes(), std::string("<message><body>hi").size());
    ASSERT_TRUE(guard.Feed("</body></message>  "));
    // Closing the stanza brings both counters back to zero, and the two spaces after it are not
    // counted.
    EXPECT_EQ(guard.Depth(), 0u);
    EXPECT_EQ(guard.StanzaBytes(), 0u);
}

namespace {

// A random stanza made of every construct the guard must read past, with its real depth and
// size worked out as it is written.
class CRandomStream
{
public:
    explicit CRandomStream(unsigned seed) : m_random(seed) {}

    // Appends one stanza to `text`; returns its depth and adds its bytes to `largest`.
    size_t Stanza(std::string& text, size_t& largest)
    {
        const size_t start = text.size();
        const size_t depth = Element(text, 1);
        // Measured before the spaces are added below, because white space between stanzas belongs
        // to none of them.
        largest = std::max(largest, text.size() - start);
        if (Pick(3) == 0)
            text += std::string(Pick(4), ' ');
        return depth;
    }

private:
    // Gives 0 to n - 1. `n` must be at least 1, since n - 1 would wrap round for 0.
    size_t Pick(size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(m_random); }

    std::string Junk()
    {
        // Fragments that look like markup, to tempt the guard into counting them. Up to five are
        // joined, and the callers take out whatever would end the surrounding construct early.
        static const char pieces[][6] = {"<", ">", "/>", "<a>", "</a>", "x", "'", "\"", "-", "]", "?"};
        std::string junk;
        for (size_t n = Pick(6); n > 0; --n)
            junk += pieces[Pick(sizeof pieces / sizeof pieces[0])];
        return junk;
    }

    std::string WithoutRun(std::string text, char c)
    {
        // A comment or CDATA section must not end early: no "--" or "]]" inside.
        for (size_t i = 1; i < text.size(); ++i)
            if (text[i] == c && text[i - 1] == c)
                text[i] = 'x';
        // A last '-' would run into the closing "-->", so "---" first becomes "-x-" and then
        // "-x-x".
        if (!text.empty() && text.back() == c)
            text += 'x';
        return text;
    }

    // Writes one element with its content and returns the deepest level within it, where `level`
    // is its own, counted from 1.
    size_t Element(std::string& text, size_t level)
    {
        const std::string name = Pick(2) ? "m" : "ns:item";
        text += "<" + name;
        for (size_t n = Pick(3); n > 0; --n) {
            std::string value = Junk();
            const char quote = Pick(2) ? '\'' : '"';
            // Just the quote that encloses the value is replaced. The other kind stays in, as do
            // '<' and "/>", which the guard has to read past.
            for (char& c : value)
                if (c == quote)
                    c = 'q';
            text += " k" + std::to_string(n) + "=" + quote + value + quote;
        }
        // An empty tag ends the recursion. It is forced at level 9, so no stanza is deeper than
        // that, which is also the highest limit the random test draws.
        if (level >= 9 || Pick(4) == 0) {
            text += Pick(2) ? "/>" : " />";
            return level;
        }
        text += ">";
        size_t deepest = level;
        for (size_t n = Pick(4); n > 0; --n) {
            switch (Pick(6)) {
            case 0:
                text += "<!--" + WithoutRun(Junk(), '-') + "-->";
                break;
            case 1:
                text += "<![CDATA[" + WithoutRun(Junk(), ']') + "]]>";
                break;
            case 2: {
                std::string body = Junk();
                // Without a '?' of its own, the body cannot form a "?>" before the real one.
                for (char& c : body)
                    if (c == '?')
                        c = 'q';
                text += "<?pi " + body + "?>";
                break;
            }
            case 3:
                text += "text&amp;";
                break;
            default:
                // Two of the six picks lead here. Child elements alone can raise the depth; the
                // other constructs add bytes but no level.
                deepest = std::max(deepest, Element(text, level + 1));
                break;
            }
        }
        text += "</" + name + ">";
        return deepest;
    }

    std::mt19937 m_random;
};

}  // namespace

// Random streams of random stanzas, fed in random reads: the guard trips exactly when some
// stanza is deeper or longer than the limits.
TEST(StanzaGuard, RandomStreamsInRandomReadsGetTheVerdictOfTheirStanzas)
{
    // The fixed seed, with the round number as the generator's seed, makes each run produce the
    // same streams, so a failing round can be repeated.
    std::mt19937 random(4711);
    for (unsigned round = 0; round < 3000; ++round) {
        CRandomStream generator(round);
        std::string text = kStreamRoot;
        // Both are worked out from the stanzas alone; the root in front counts for neither.
        size_t deepest = 0, largest = 0;
        for (size_t n = 1 + random() % 4; n > 0; --n)
            deepest = std::max(deepest, generator.Stanza(text, largest));
        const size_t maxDepth = 1 + random() % 9;
        // Never below the stream root's own size.
        const size_t maxBytes = 100 + random() % 400;
        const bool expected = deepest <= maxDepth && largest <= maxBytes;
        CStanzaGuard guard(maxDepth, maxBytes);
        bool passes = true;
        for (size_t at = 0; at < text.size();) {
            // Reads of 1 to 40 bytes, cut short at the end of the text, so boundaries also fall
            // inside tags, quotes and terminators.
            const size_t length = std::min<size_t>(1 + random() % 40, text.size() - at);
            // Feeding goes on after a refusal, and one refused read settles the verdict for the
            // stream.
            passes = guard.Feed(text.data() + at, length) && passes;
            at += length;
        }
        ASSERT_EQ(passes, expected) << "round " << round << ", depth " << deepest << " of " << maxDepth << ", "
                                    << largest << " bytes of " << maxBytes << ":\n"
                                    << text;
    }
}

// Random bytes, mostly markup characters: the guard must never read outside what it is given
// (run under ASan and UBSan) and its depth must follow the tags it counted.
TEST(StanzaGuard, RandomBytesNeitherCrashNorUnderflow)
{
    std::mt19937 random(99);
    static const char alphabet[] = "<>/!?-[]CDATA'\"= \nabc:stream";
    for (int round = 0; round < 2000; ++round) {
        // The texts have at most 499 bytes, so neither limit is within reach and the guard reads
        // each text to its end.
        CStanzaGuard guard(1000, 1 << 20);
        std::string text(static_cast<size_t>(random() % 500), ' ');
        // About one byte in eight can have any value, zero and non-ASCII included. The - 1 leaves
        // the string's terminator out of the alphabet.
        for (char& c : text)
            c = random() % 8 == 0 ? static_cast<char>(random() % 256) : alphabet[random() % (sizeof alphabet - 1)];
        guard.Feed(text);
        // Each level takes at least one byte to open, so the depth cannot exceed the length. An
        // unsigned count taken below zero would wrap to a huge number and break this bound.
        EXPECT_LE(guard.Depth(), text.size());
    }
}

/*
 * Turns XML bytes into tag events and node data, and turns nodes back into XML. On the way in,
 * XmlEventParser::Parse runs each piece through XmlTagScanner, which counts attributes, and then
 * through iksemel, whose calls reach TagHook and are checked against a stack of open elements
 * before the XmlTagHandler hears of them. The Parse...Element functions build node data from raw
 * attributes, clamping large numbers and answering null for values they cannot accept. On the way
 * out, WriteNodeElements walks a node list and drives XmlWriter, which writes the tags or, without
 * an output, counts their bytes. Reader and writer share name tables, limits and defaults, so
 * these must change together.
 */
#include "document/kalto_xml.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <new>

#include <iksemel.h>

#include "document/kalto_limits.h"
#include "foundation/kalto_globals.h"
#include "foundation/kalto_text.h"

const char kXmlDeclaration[] = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";

namespace {

bool IsDigit(unsigned char c)
{
    return c >= '0' && c <= '9';
}

// The blanks the C library's atoi skips.
bool IsAtoiSpace(unsigned char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

int HexValue(unsigned char c)
{
    if (IsDigit(c))
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Characters that XML documents may hold.
bool IsXmlChar(unsigned long c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}

// The character a reference between '&' and ';' stands for, or -1.
long DecodeReference(const char* name, size_t len)
{
    // The five named entities are matched by length as well as bytes, so "am" or "ampx" is no
    // match. Anything else has to be numeric, starting with '#'.
    static const struct {
        const char* name;
        char c;
    } kEntities[] = {{"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"apos", '\''}, {"quot", '"'}};
    for (const auto& e : kEntities) {
        if (std::strlen(e.name) == len && std::memcmp(e.name, name, len) == 0)
            return e.c;
    }
    if (len < 2 || name[0] != '#')
        return -1;
    bool hex = name[1] == 'x';
    size_t i = hex ? 2 : 1;
    if (i == len)
        return -1;
    unsigned long c = 0;
    for (; i < len; ++i) {
        int d = hex ? HexValue(static_cast<unsigned char>(name[i]))
                    : (IsDigit(static_cast<unsigned char>(name[i])) ? name[i] - '0' : -1);
        if (d < 0)
            return -1;
        // For "#x41" this runs 4, then 4 * 16 + 5 - 4 = 65, the letter A. Testing the ceiling
        // after each digit keeps the product small, so a long row of digits cannot wrap round to a
        // valid character.
        c = c * (hex ? 16 : 10) + static_cast<unsigned long>(d);
        if (c > 0x10FFFF)
            return -1;
    }
    return IsXmlChar(c) ? static_cast<long>(c) : -1;
}

}  // namespace

// Reads a decimal number as atoi does, with leading blanks and one sign, but pins it to the int
// range instead of overflowing: "99999999999" gives 2147483647. Null or digitless text gives 0.
// When end is given, it receives the first byte after the digits.
int ParseFileInt(const char* text, const char** end)
{
    // Set before any blank or sign is skipped, so that on text without digits end stays at the
    // very start. ParseTabStops tells a missing number from a real 0 that way.
    if (end)
        *end = text;
    if (!text)
        return 0;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
    while (IsAtoiSpace(*p))
        ++p;
    bool negative = *p == '-';
    if (*p == '-' || *p == '+')
        ++p;
    if (!IsDigit(*p))
        return 0;
    // Past the 32-bit range the digits no longer change the result.
    const long long kBeyond = static_cast<long long>(INT_MAX) + 2;
    long long value = 0;
    for (; IsDigit(*p); ++p)
        value = std::min(value * 10 + (*p - '0'), kBeyond);
    if (end)
        *end = reinterpret_cast<const char*>(p);
    return static_cast<int>(
        std::clamp(negative ? -value : value, static_cast<long long>(INT_MIN), static_cast<long long>(INT_MAX)));
}

// Replaces each reference it knows by its UTF-8 character and keeps everything else as it stands.
// In "a&amp;b" the run "a" is copied, then '&', and the run restarts at "b". Decoded output is not
// scanned again, so "&amp;lt;" becomes "&lt;" and not '<'. A null raw value leaves out empty.
void DecodeXmlAttribute(const char* raw, ByteString& out)
{
    out.Clear();
    if (!raw)
        return;
    const char* run = raw;
    const char* p = raw;
    for (;;) {
        const char* amp = std::strchr(p, '&');
        if (!amp)
            break;
        // Names and references are short; a ';' further away is not ours.
        const char* semi = static_cast<const char*>(std::memchr(amp + 1, ';', strnlen(amp + 1, 12)));
        long c = semi ? DecodeReference(amp + 1, static_cast<size_t>(semi - amp - 1)) : -1;
        if (c < 0) {
            // Search goes on behind this '&' while run stays where it was, so an unknown reference
            // such as "&bogus;" is later copied literally, ampersand included.
            p = amp + 1;
            continue;
        }
        out.InsertBytes(out.Length(), run, static_cast<int>(amp - run));
        AppendUtf8(out, static_cast<unsigned int>(c));
        run = p = semi + 1;
    }
    out.InsertCString(out.Length(), run);
}

// Walks the name and value pairs up to the null name that ends them. The loop does not stop at a
// match, so of two attributes with the same name the later one counts. A null value becomes "",
// which leaves null to mean that the attribute is missing.
const char* XmlAttributes::Raw(const char* name) const
{
    const char* value = nullptr;
    for (char** p = pairs_; p && p[0]; p += 2) {
        if (std::strcmp(p[0], name) == 0)
            value = p[1] ? p[1] : "";
    }
    return value;
}

int XmlAttributes::Count() const
{
    int count = 0;
    for (char** p = pairs_; p && p[0]; p += 2)
        ++count;
    return count;
}

// The result tells a missing attribute from an empty one, and value is empty in both cases.
// ParsePhraseElement depends on the difference.
bool XmlAttributes::Get(const char* name, ByteString& value) const
{
    const char* raw = Raw(name);
    DecodeXmlAttribute(raw, value);
    return raw != nullptr;
}

// A missing attribute, an empty one and one without a leading number all give 0, so callers cannot
// tell these apart from a written 0.
int XmlAttributes::GetInt(const char* name) const
{
    ByteString value;
    Get(name, value);
    return ParseFileInt(value.Data());
}

// Fills values with the first n numbers of a comma-separated list, each capped at high. A negative
// number among them makes the result false, and the numbers before it may already be stored, so
// the caller has to discard values then.
bool XmlAttributes::GetIntList(const char* name, int* values, int n, int high) const
{
    for (int i = 0; i < n; ++i)
        values[i] = 0;
    ByteString value;
    Get(name, value);
    // Only the first n items count, so the list is read no further than
    // them, however long it is. As with splitting at every ",", an empty
    // value has no item and a value ending in "," an empty last one.
    std::vector<const char*> items;
    for (const char* p = value.Data(); *value.Data() && static_cast<int>(items.size()) < n;) {
        items.push_back(p);
        const char* comma = std::strchr(p, ',');
        if (!comma)
            break;
        p = comma + 1;
    }
    // A short list counts as no list: with n = 3, "10,20" leaves three zeros, while "10,20," has
    // an empty third item and gives 10, 20, 0.
    if (static_cast<int>(items.size()) < n)
        return true;
    for (int i = 0; i < n; ++i) {
        // The digits of an item end at its comma, if not before.
        int v = ParseFileInt(items[static_cast<size_t>(i)]);
        if (v < 0)
            return false;
        values[i] = std::min(v, high);
    }
    return true;
}

namespace {

// Where the XML parser is in the markup, as far as it decides where tags and
// their attributes are.
enum ScanState {
    SCAN_TEXT,
    SCAN_ENTITY,            // after '&' in text, up to ';'
    SCAN_TAG_START,         // after '<'
    SCAN_OPEN_NAME,         // the name of an opening tag
    SCAN_CLOSE_NAME,        // the name of a closing tag
    SCAN_CLOSE_BLANKS,      // blanks after it, before '>'
    SCAN_TAG_END,           // after the '/' of an empty element, before '>'
    SCAN_BETWEEN,           // before an attribute or the tag's end
    SCAN_ATTRIBUTE_NAME,    // the parser takes everything up to '=' as the name
    SCAN_VALUE_START,       // after '=' and any blanks, before the quote
    SCAN_VALUE_APOS,        // inside a value in apostrophes
    SCAN_VALUE_QUOT,        // inside a value in double quotes
    SCAN_MARKUP,            // after "<!"
    SCAN_DECLARATION,       // "<!" other than a comment or a section, up to '>'
    SCAN_INSTRUCTION,       // "<?" up to '>'
    SCAN_COMMENT_START,     // after "<!-"
    SCAN_COMMENT,           // up to "--", which the parser ends with '>'
    SCAN_COMMENT_DASH,      // after one '-'
    SCAN_COMMENT_END,       // after "--"
    SCAN_SECTION,           // "<![" up to "]]>"
    SCAN_SECTION_BRACKET,   // after one ']'
    SCAN_SECTION_BRACKETS,  // after "]]": '>' ends the section, anything else (']' too) does not
};

bool IsXmlBlank(unsigned char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

}  // namespace

// Follows the markup just closely enough to count the attributes of the current tag, and answers
// false once they exceed the limit; exactly the limit is still accepted. State and count are
// members, so a tag may be split between two pieces at any byte. After a refusal the count stays
// above the limit, and later calls are refused as well.
bool XmlTagScanner::Scan(const char* bytes, int len)
{
    for (int i = 0; i < len && attributes_ <= limit_; ++i) {
        const unsigned char c = static_cast<unsigned char>(bytes[i]);
        // The parser reads the bytes of a multi-byte character as part of
        // whatever they stand in, never as markup.
        if (c < 0x80)
            Step(c);
    }
    return attributes_ <= limit_;
}

void XmlTagScanner::Step(unsigned char c)
{
    switch (state_) {
    case SCAN_TEXT:
        if (c == '&') {
            state_ = SCAN_ENTITY;
        } else if (c == '<') {
            state_ = SCAN_TAG_START;
            // The limit is per tag, so the count starts again at each '<' found in text. A '<'
            // inside a value, a comment or a section does not get here.
            attributes_ = 0;
        }
        break;
    case SCAN_ENTITY:
        if (c == ';')
            state_ = SCAN_TEXT;
        break;
    case SCAN_TAG_START:
        state_ = c == '/' ? SCAN_CLOSE_NAME : c == '?' ? SCAN_INSTRUCTION : c == '!' ? SCAN_MARKUP : SCAN_OPEN_NAME;
        break;
    case SCAN_OPEN_NAME:
        if (IsXmlBlank(c))
            state_ = SCAN_BETWEEN;
        else if (c == '/')
            state_ = SCAN_TAG_END;
        else if (c == '>')
            state_ = SCAN_TEXT;
        break;
    case SCAN_CLOSE_NAME:
        if (IsXmlBlank(c))
            state_ = SCAN_CLOSE_BLANKS;
        else if (c == '>')
            state_ = SCAN_TEXT;
        break;
    case SCAN_CLOSE_BLANKS:
        if (!IsXmlBlank(c))
            state_ = SCAN_TEXT;
        break;
    case SCAN_TAG_END: state_ = SCAN_TEXT; break;
    case SCAN_BETWEEN:
        if (c == '/') {
            state_ = SCAN_TAG_END;
        } else if (c == '>') {
            state_ = SCAN_TEXT;
        } else if (!IsXmlBlank(c)) {
            state_ = SCAN_ATTRIBUTE_NAME;
            // Counted at the first byte of the name, so an attribute is included before its value
            // has arrived.
            ++attributes_;
        }
        break;
    case SCAN_ATTRIBUTE_NAME:
        // A blank, '/' or '>' here does not end the tag, since the state must match the parser's
        // own idea of where the name stops.
        if (c == '=')
            state_ = SCAN_VALUE_START;
        break;
    case SCAN_VALUE_START:
        if (!IsXmlBlank(c))
            state_ = c == '\'' ? SCAN_VALUE_APOS : c == '"' ? SCAN_VALUE_QUOT : SCAN_TEXT;
        break;
    case SCAN_VALUE_APOS:
        if (c == '\'')
            state_ = SCAN_BETWEEN;
        break;
    case SCAN_VALUE_QUOT:
        if (c == '"')
            state_ = SCAN_BETWEEN;
        break;
    case SCAN_MARKUP:
        state_ = c == '[' ? SCAN_SECTION : c == '-' ? SCAN_COMMENT_START : c == '>' ? SCAN_TEXT : SCAN_DECLARATION;
        break;
    case SCAN_DECLARATION:
    case SCAN_INSTRUCTION:
        if (c == '>')
            state_ = SCAN_TEXT;
        break;
    case SCAN_COMMENT_START: state_ = SCAN_COMMENT; break;
    case SCAN_COMMENT:
        if (c == '-')
            state_ = SCAN_COMMENT_DASH;
        break;
    case SCAN_COMMENT_DASH: state_ = c == '-' ? SCAN_COMMENT_END : SCAN_COMMENT; break;
    case SCAN_COMMENT_END: state_ = SCAN_TEXT; break;
    case SCAN_SECTION:
        if (c == ']')
            state_ = SCAN_SECTION_BRACKET;
        break;
    case SCAN_SECTION_BRACKET: state_ = c == ']' ? SCAN_SECTION_BRACKETS : SCAN_SECTION; break;
    case SCAN_SECTION_BRACKETS: state_ = c == '>' ? SCAN_TEXT : SCAN_SECTION; break;
    }
}

// The parser gets this object as its user data, so the object must stay at one address while
// parsing. No hook for character data is passed, so text between tags is ignored; the phrases
// carry their content in attributes.
XmlEventParser::XmlEventParser(XmlTagHandler& handler)
    : handler_(handler), parser_(iks_sax_new(this, &XmlEventParser::TagHook, nullptr)), scanner_(kMaxXmlAttributes),
      rootClosed_(false), failed_(false)
{
}

XmlEventParser::~XmlEventParser()
{
    if (parser_)
        iks_parser_delete(parser_);
}

// Takes the document in pieces of any size, the last one with final set. False means the input is
// refused. Once the scanner or the tag hook has failed, failed_ makes every later call fail
// without touching the parser.
bool XmlEventParser::Parse(const char* bytes, int len, bool final)
{
    if (!parser_ || failed_)
        return false;
    // The parser measures a piece of length 0 with strlen, so an empty piece
    // is handed over as an empty string.
    if (!bytes || len <= 0) {
        bytes = "";
        len = 0;
    }
    // The scan comes before iks_parse, so a piece that crosses the attribute limit is not handed
    // to the parser at all.
    if (!scanner_.Scan(bytes, len)) {
        failed_ = true;
        return false;
    }
    int result = iks_parse(parser_, bytes, static_cast<size_t>(len), final ? 1 : 0);
    return result == IKS_OK && !failed_;
}

// Called by iksemel while iks_parse runs. An empty element arrives as one IKS_SINGLE event and
// goes through both Open and Close, so a handler sees the same pair of calls for <ph/> as for
// <ph></ph>. IKS_HOOK tells the parser to stop.
int XmlEventParser::TagHook(void* self, char* name, char** atts, int type)
{
    XmlEventParser* parser = static_cast<XmlEventParser*>(self);
    // Nothing may unwind through the C parser: a failed allocation fails the input.
    try {
        bool ok = true;
        if (type == IKS_OPEN || type == IKS_SINGLE)
            ok = parser->Open(name, atts);
        if (ok && (type == IKS_CLOSE || type == IKS_SINGLE))
            ok = parser->Close(name);
        if (ok)
            return IKS_OK;
    } catch (const std::bad_alloc&) {
    }
    parser->failed_ = true;
    return IKS_HOOK;
}

// Decides between three cases: inside a skipped element the name is just remembered, after the
// root has closed a further element fails, and otherwise the handler chooses. The depth it is
// given is the number of accepted elements around this one, 0 for the root.
bool XmlEventParser::Open(const char* name, char** atts)
{
    if (!skipped_.empty()) {
        PushSkipped(name);
        return true;
    }
    if (rootClosed_)
        return false;
    switch (handler_.OnOpen(name, XmlAttributes(atts), static_cast<int>(open_.size()))) {
    case XML_ACCEPT: open_.push_back(name); return true;
    case XML_SKIP: PushSkipped(name); return true;
    case XML_FAIL: break;
    }
    return false;
}

// The names of nested skipped elements share one string, each ended by a NUL, which serves as a
// stack without one allocation per name. A non-empty string therefore means that parsing is inside
// a skipped element.
void XmlEventParser::PushSkipped(const char* name)
{
    skipped_ += name;
    skipped_ += '\0';
}

bool XmlEventParser::PopSkipped(const char* name)
{
    // Needs a non-empty stack. With "tab" and "row" pushed the size is 8, end is 7 (the last NUL),
    // the NUL before it is at 3 and start is 4, so "row" is compared and the string is cut back to
    // 4 bytes. With a single name there is no earlier NUL and start is 0.
    size_t end = skipped_.size() - 1;
    size_t before = end > 0 ? skipped_.rfind('\0', end - 1) : std::string::npos;
    size_t start = before == std::string::npos ? 0 : before + 1;
    if (skipped_.compare(start, end - start, name) != 0)
        return false;
    skipped_.resize(start);
    return true;
}

// A closing tag must name the innermost open element, skipped or accepted. The handler is not told
// about the end of a skipped element, so its OnClose calls pair up with the elements it accepted.
bool XmlEventParser::Close(const char* name)
{
    if (!skipped_.empty())
        return PopSkipped(name);
    if (open_.empty() || open_.back() != name)
        return false;
    open_.pop_back();
    if (open_.empty())
        rootClosed_ = true;
    return handler_.OnClose();
}

namespace {

// The position of a name in these two tables is the value kept in SectionInfo::pageBreak and
// ParagraphInfo::align, both when reading and when writing. Reordering a table changes what
// existing files mean.
const char* const kPageBreakNames[] = {"none", "before", "after", "both"};
const char* const kAlignNames[] = {"left", "center", "right"};

// The index of the attribute's value among names: 0 (the first name) when
// the attribute is missing, -1 for a value that is none of them.
int FindName(const XmlAttributes& atts, const char* name, const char* const* names, int count)
{
    ByteString value;
    if (!atts.Get(name, value))
        return 0;
    for (int i = 0; i < count; ++i) {
        if (value.EqualsCString(names[i]))
            return i;
    }
    return -1;
}

// Reads "720L,1440R" as a stop at 720 of kind L and one at 1440 of kind R. An empty value means no
// stops; an item without a number, with a negative one or with another kind letter refuses the
// whole list. Stops added before the bad item remain in the array, which the caller drops with its
// paragraph.
bool ParseTabStops(const ByteString& value, PtrArray<TabStop>& stops)
{
    if (value.Length() == 0)
        return true;
    // One stop per item, each a position and a kind letter; the items are
    // counted first, so that the array is made once.
    const char* text = value.Data();
    int count = 1;
    for (const char* comma = std::strchr(text, ','); comma; comma = std::strchr(comma + 1, ','))
        if (++count > kMaxTabStops)
            return false;
    stops.Reserve(count);
    for (const char* item = text;; ++item) {
        const char* end = item;
        int position = ParseFileInt(item, &end);
        if (end == item || position < 0)
            return false;
        char kind = *end;
        if (kind != 'L' && kind != 'R' && kind != 'C')
            return false;
        stops.Add(new TabStop(std::min(position, kMaxTabStop), kind));
        // Bytes between the kind letter and the next comma are passed over. The loop's increment
        // then steps past the comma, so a list ending in one has an empty last item and is
        // refused.
        item = std::strchr(end, ',');
        if (!item)
            return true;
    }
}

}  // namespace

// A page break name outside the table refuses the section, whereas a page number out of range is
// pulled into it. Missing attributes give "none" and 0, which OpenSection leaves out.
std::unique_ptr<SectionInfo> ParseSectionElement(const XmlAttributes& atts)
{
    std::unique_ptr<SectionInfo> section(new SectionInfo);
    section->pageBreak = FindName(atts, "pagebreak", kPageBreakNames, 4);
    if (section->pageBreak < 0)
        return nullptr;
    section->pageNumber = std::clamp(atts.GetInt("pagenum"), 0, kMaxPageNumber);
    return section;
}

std::unique_ptr<ColumnInfo> ParseColumnElement(const XmlAttributes& atts)
{
    std::unique_ptr<ColumnInfo> column(new ColumnInfo);
    column->padding = std::clamp(atts.GetInt("padding"), 0, kMaxFieldPadding);
    column->width = std::clamp(atts.GetInt("width"), 0, kMaxFieldWidth);
    return column;
}

// A missing align is the first name, "left". An unknown align, a malformed tab stop or a negative
// indent or spacing gives null; too large a number is capped instead.
std::unique_ptr<ParagraphInfo> ParseParagraphElement(const XmlAttributes& atts)
{
    std::unique_ptr<ParagraphInfo> paragraph(new ParagraphInfo);
    paragraph->align = FindName(atts, "align", kAlignNames, 3);
    if (paragraph->align < 0)
        return nullptr;
    ByteString value;
    if (atts.Get("tabstops", value) && !ParseTabStops(value, paragraph->tabStops))
        return nullptr;
    if (!atts.GetIntList("indents", paragraph->indents, 3, kMaxParagraphIndent) ||
        !atts.GetIntList("spacings", paragraph->spacings, 3, kMaxParagraphSpacing))
        return nullptr;
    return paragraph;
}

// Requires "b", though it may be empty. A missing "t" means that the text equals the braille,
// which is how WritePhrase shortens such phrases; an empty "t" is present and keeps the text
// empty.
std::unique_ptr<Phrase> ParsePhraseElement(const XmlAttributes& atts)
{
    std::unique_ptr<Phrase> phrase(new Phrase);
    if (!atts.Get("b", phrase->braille))
        return nullptr;
    if (!atts.Get("t", phrase->text))
        phrase->text = phrase->braille;
    ByteString value;
    atts.Get("m", value);
    // The mode must be exactly one byte. WritePhrase writes an empty value for Unset, and that
    // reads back as DefaultPhraseMode.
    phrase->mode = value.Length() == 1 ? ModeOfByte(value.Data()[0]) : DefaultPhraseMode;
    phrase->locked = atts.GetInt("f") != 0 ? 1 : 0;
    atts.Get("bookmark", phrase->bookmark);
    return phrase;
}

namespace {

// What the writer writes for a byte of an attribute value: its reference,
// nothing for a NUL, or null for the byte itself. The parser rejects a NUL
// anywhere, so one stray byte would make the whole file unreadable.
const char* ReferenceOf(char c)
{
    switch (c) {
    case '&': return "&amp;";
    case '<': return "&lt;";
    case '>': return "&gt;";
    case '\'': return "&apos;";
    case '"': return "&quot;";
    case '\0': return "";
    default: return nullptr;
    }
}

}  // namespace

// Without an output the writer measures: it adds up lengths and writes nothing. With one, the
// first failed write clears ok_ and later writes are dropped, so nothing follows a gap.
void XmlWriter::Write(const char* bytes, size_t len)
{
    if (!out_) {
        counted_ += static_cast<long long>(len);
        return;
    }
    if (ok_ && !out_->Write(bytes, static_cast<int>(len)))
        ok_ = false;
}

void XmlWriter::WriteRaw(const char* text)
{
    Write(text, std::strlen(text));
}

// Starts a tag that Attribute extends and FinishTag sends out in one write. Until FinishTag the
// tag exists just in tag_, so WriteRaw would land in front of it and CloseTag would overwrite it.
// The counting branches here and below must add exactly the bytes that the writing branches
// produce.
void XmlWriter::BeginTag(const char* name, bool lineFeedBefore)
{
    if (!out_) {
        counted_ += (lineFeedBefore ? 2 : 1) + static_cast<long long>(std::strlen(name));
        return;
    }
    tag_.clear();
    if (lineFeedBefore)
        tag_ += '\n';
    tag_ += '<';
    tag_ += name;
}

void XmlWriter::Attribute(const char* name, const ByteString& value)
{
    const char* p = value.Data();
    if (!out_) {
        // A blank, the name, "='", the value and "'".
        long long length = 4 + static_cast<long long>(std::strlen(name));
        // For the name "b" and the value "a&b" this makes 4 + 1 + 1 + 5 + 1 = 12, the length of "
        // b='a&amp;b'". A NUL has an empty reference and adds 0.
        for (int i = 0; i < value.Length(); ++i) {
            const char* reference = ReferenceOf(p[i]);
            length += reference ? static_cast<long long>(std::strlen(reference)) : 1;
        }
        counted_ += length;
        return;
    }
    tag_ += ' ';
    tag_ += name;
    tag_ += "='";
    // Runs of bytes written as they are go in whole.
    int run = 0;
    for (int i = 0; i < value.Length(); ++i) {
        const char* reference = ReferenceOf(p[i]);
        if (!reference)
            continue;
        tag_.append(p + run, static_cast<size_t>(i - run));
        tag_ += reference;
        run = i + 1;
    }
    tag_.append(p + run, static_cast<size_t>(value.Length() - run));
    tag_ += '\'';
}

void XmlWriter::IntAttribute(const char* name, int value)
{
    // Sixteen bytes hold the longest int, "-2147483648", which takes 11 characters and the NUL.
    char digits[16];
    std::snprintf(digits, sizeof digits, "%d", value);
    if (!out_) {
        counted_ += 4 + static_cast<long long>(std::strlen(name) + std::strlen(digits));
        return;
    }
    tag_ += ' ';
    tag_ += name;
    tag_ += "='";
    tag_ += digits;
    tag_ += '\'';
}

// Leaves the attribute out when every number clamps to 0, since GetIntList reads a missing list as
// zeros. Otherwise all n items are written, zeros included, because a shorter list would be read
// as none: 0, 720, 0 becomes "0,720,0". Clamping at 0 matters too, as a negative item would make
// the reader refuse the paragraph.
void XmlWriter::IntListAttribute(const char* name, const int* values, int n, int high)
{
    bool allZero = true;
    for (int i = 0; i < n; ++i)
        allZero = allZero && std::clamp(values[i], 0, high) == 0;
    if (allZero)
        return;
    ByteString list;
    for (int i = 0; i < n; ++i) {
        ByteString item;
        item.Format(i > 0 ? ",%d" : "%d", std::clamp(values[i], 0, high));
        list.Insert(list.Length(), item);
    }
    Attribute(name, list);
}

void XmlWriter::FinishTag(bool empty)
{
    if (!out_) {
        counted_ += empty ? 2 : 1;
        return;
    }
    tag_ += empty ? "/>" : ">";
    Write(tag_.data(), tag_.size());
}

void XmlWriter::CloseTag(const char* name)
{
    if (!out_) {
        counted_ += 3 + static_cast<long long>(std::strlen(name));
        return;
    }
    tag_.assign("</");
    tag_ += name;
    tag_ += '>';
    Write(tag_.data(), tag_.size());
}

void XmlWriter::OpenSection(const SectionInfo& section)
{
    BeginTag("section", true);
    // Leaves out 0, "none", which is the default when reading, and keeps any other value from
    // indexing outside the name table.
    if (section.pageBreak >= 1 && section.pageBreak <= 3)
        Attribute("pagebreak", kPageBreakNames[section.pageBreak]);
    if (section.pageNumber > 0)
        IntAttribute("pagenum", std::min(section.pageNumber, kMaxPageNumber));
    FinishTag(false);
}

void XmlWriter::OpenColumn(const ColumnInfo& column)
{
    BeginTag("column", true);
    // Clamped before the test for zero, so a negative padding or width is omitted like a 0.
    int padding = std::clamp(column.padding, 0, kMaxFieldPadding);
    int width = std::clamp(column.width, 0, kMaxFieldWidth);
    if (padding != 0)
        IntAttribute("padding", padding);
    if (width != 0)
        IntAttribute("width", width);
    FinishTag(false);
}

void XmlWriter::OpenParagraph(const ParagraphInfo& paragraph)
{
    BeginTag("paragraph", true);
    if (paragraph.align == ALIGN_CENTRE || paragraph.align == ALIGN_RIGHT)
        Attribute("align", kAlignNames[paragraph.align]);
    if (paragraph.tabStops.Count() > 0) {
        ByteString stops;
        for (int i = 0; i < paragraph.tabStops.Count(); ++i) {
            const TabStop* stop = paragraph.tabStops[i];
            if (!IsWrittenTabStop(stop))
                continue;
            ByteString item;
            // The comma depends on what has been written so far, not on i. If the first stop is
            // passed over and the second is 1440R, the list must start "1440R", because
            // ParseTabStops refuses an empty item. If no stop is written, the empty value reads
            // back as no stops.
            item.Format(stops.Length() > 0 ? ",%d%c" : "%d%c", std::clamp(stop->position, 0, kMaxTabStop), stop->kind);
            stops.Insert(stops.Length(), item);
        }
        Attribute("tabstops", stops);
    }
    IntListAttribute("indents", paragraph.indents, 3, kMaxParagraphIndent);
    IntListAttribute("spacings", paragraph.spacings, 3, kMaxParagraphSpacing);
    FinishTag(false);
}

// A phrase with neither braille nor text is dropped, even if it has a bookmark. The others become
// one empty element, without a line feed before it, so that a paragraph's phrases follow its tag
// on the same line.
void XmlWriter::WritePhrase(const Phrase& phrase)
{
    if (phrase.braille.Length() == 0 && phrase.text.Length() == 0)
        return;
    BeginTag("ph", false);
    Attribute("b", phrase.braille);
    if (phrase.text != phrase.braille)
        Attribute("t", phrase.text);
    Attribute("m", ByteString(ModeByte(phrase.mode), phrase.mode != TranslationMode::Unset ? 1 : 0));
    if (phrase.locked)
        Attribute("f", "1");
    if (phrase.bookmark.Length() > 0)
        Attribute("bookmark", phrase.bookmark);
    FinishTag(true);
}

namespace {

// Which elements are open while a list is written.
struct OpenElements {
    bool paragraph = false;
    bool column = false;
    bool section = false;

    // Closes the open elements from the innermost out to fromLevel, so the tags nest properly
    // whatever is open: a new column first ends the open paragraph, then the column before it. The
    // comparisons rely on the node type values growing from paragraph to column to section.
    void Close(XmlWriter& writer, int fromLevel)
    {
        if (paragraph && fromLevel >= NODE_PARAGRAPH)
            writer.CloseTag("paragraph"), paragraph = false;
        if (column && fromLevel >= NODE_COLUMN)
            writer.CloseTag("column"), column = false;
        if (section && fromLevel >= NODE_SECTION)
            writer.CloseTag("section"), section = false;
    }
};

// A missing list writes no element at all. The nested WriteNodeElements call keeps its own record
// of open elements, so it cannot close the section around it, and it reports no progress.
void WriteHeaderFooter(XmlWriter& writer, const char* name, const DocNode* list)
{
    if (!list)
        return;
    writer.BeginTag(name, true);
    writer.FinishTag(false);
    WriteNodeElements(writer, list, nullptr, nullptr);
    writer.CloseTag(name);
}

}  // namespace

void XmlWriter::WriteSectionLists(const SectionInfo& section)
{
    WriteHeaderFooter(*this, "header", section.header);
    WriteHeaderFooter(*this, "footer", section.footer);
}

// Turns the flat list into nested elements: a phrase is written where it stands, while a
// paragraph, column or section node first closes what it ends and then opens its own element.
// Header and footer follow directly on the section's opening tag, ahead of its columns.
void WriteNodeElements(XmlWriter& writer, const DocNode* first, ProgressCallback progress, void* data)
{
    OpenElements open;
    int position = 0;
    for (const DocNode* n = first; n; n = n->Next()) {
        if (const Phrase* phrase = n->AsPhrase()) {
            writer.WritePhrase(*phrase);
        } else if (const ParagraphInfo* paragraph = n->AsParagraph()) {
            open.Close(writer, NODE_PARAGRAPH);
            writer.OpenParagraph(*paragraph);
            open.paragraph = true;
        } else if (const ColumnInfo* column = n->AsColumn()) {
            open.Close(writer, NODE_COLUMN);
            writer.OpenColumn(*column);
            open.column = true;
        } else if (const SectionInfo* section = n->AsSection()) {
            open.Close(writer, NODE_SECTION);
            writer.OpenSection(*section);
            writer.WriteSectionLists(*section);
            open.section = true;
        } else if (n->type == NODE_END) {
            // The elements still open are closed here and not after the loop, so a list needs its
            // NODE_END node for its last section, column and paragraph to get their closing tags.
            open.Close(writer, NODE_SECTION);
        }
        // Counts each node of this list from 1, the end node included; nodes in headers and
        // footers are not counted.
        if (progress)
            progress(data, ++position);
    }
}

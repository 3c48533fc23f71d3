// The XML shared by the document file and the clipboard: writing elements
// with escaped attribute values, reading attribute values back (the parser
// hands them over undecoded), bounded number parsing and the element readers
// that turn one element's attributes into a node payload.
#ifndef KALTO_DOCUMENT_KALTO_XML_H
#define KALTO_DOCUMENT_KALTO_XML_H

#include <memory>
#include <string>
#include <vector>

#include "document/kalto_io.h"
#include "document/kalto_node.h"
#include "document/kalto_progress.h"
#include "foundation/kalto_string.h"

// The XML declaration both formats begin with (38 bytes, no line end).
extern const char kXmlDeclaration[];

// Like the C library's atoi (leading blanks, an optional sign, digits; no
// digits gives 0), but a value beyond the 32-bit range gives INT_MAX or
// INT_MIN instead of overflowing. end, when given, receives the first byte
// after the digits (text itself when there were none). The element readers
// then hold every number to its limit (kalto_limits.h).
int ParseFileInt(const char* text, const char** end = nullptr);

// Decodes the five predefined entities and decimal or hexadecimal character
// references of an attribute value as the parser delivered it. Anything else
// after an ampersand, and references to characters XML cannot hold, stay as
// written.
void DecodeXmlAttribute(const char* raw, ByteString& out);

// One element's attributes as the parser delivers them: name and value
// pairs, null-terminated. A repeated attribute counts with its last value.
class XmlAttributes {
public:
    explicit XmlAttributes(char** pairs) : pairs_(pairs) {}
    // How many pairs there are, a repeated attribute each time.
    int Count() const;
    // The undecoded value, or null when the attribute is missing.
    const char* Raw(const char* name) const;
    // The decoded value; false (value emptied) when the attribute is missing.
    bool Get(const char* name, ByteString& value) const;
    // The decoded value read by ParseFileInt; 0 when the attribute is missing.
    int GetInt(const char* name) const;
    // The value split at "," into n numbers: a missing value or one of fewer
    // items gives n zeros, and items beyond n are ignored. A number above
    // high reads as high. False on a negative item.
    bool GetIntList(const char* name, int* values, int n, int high) const;

private:
    char** pairs_;
};

// What an XmlEventParser's handler makes of an opening tag.
enum XmlElementAction {
    XML_ACCEPT,  // OnClose follows when the element ends
    XML_SKIP,    // the element and everything inside it are passed over
    XML_FAIL,    // the input is rejected
};

class XmlTagHandler {
public:
    // depth is 0 for the root element.
    virtual XmlElementAction OnOpen(const char* name, const XmlAttributes& atts, int depth) = 0;
    // An accepted element ends; false rejects the input.
    virtual bool OnClose() = 0;

protected:
    ~XmlTagHandler() = default;
};

// Reads markup as the XML parser does, a piece at a time and ahead of it,
// to count the attributes of each tag: the parser's cost for one tag grows
// with the square of its attributes, so a tag with more than
// kMaxXmlAttributes must be refused before the parser sees it. An attribute
// counts where the parser starts one, whatever blanks stand around its "="
// and whichever quote holds its value. Text, comments, sections of character
// data, processing instructions and declarations end where the parser ends
// them, so nothing inside them counts and nothing outside them escapes the
// count. After a byte the parser rejects, the count may go on in any way:
// the input fails either way.
class XmlTagScanner {
public:
    // limit: the most attributes a tag may have.
    explicit XmlTagScanner(int limit) : limit_(limit), state_(0), attributes_(0) {}
    // False once a tag has more attributes than the limit; stays false.
    bool Scan(const char* bytes, int len);

private:
    void Step(unsigned char c);

    int limit_;
    int state_;       // where in the markup the last byte left the reading
    int attributes_;  // of the tag being read
};

// Feeds XML in pieces to the parser and hands the elements to a handler.
// Text, comments and skipped elements never reach the handler. A closing tag
// must match its opening tag, within skipped elements too, and nothing may
// follow the root element.
class XmlEventParser {
public:
    explicit XmlEventParser(XmlTagHandler& handler);
    ~XmlEventParser();
    XmlEventParser(const XmlEventParser&) = delete;
    XmlEventParser& operator=(const XmlEventParser&) = delete;

    // False on a syntax error, a tag with more than kMaxXmlAttributes
    // attributes, a rejected element, a failed allocation or a parser that
    // could not be created.
    bool Parse(const char* bytes, int len, bool final);
    // The root element has been closed.
    bool Complete() const { return rootClosed_; }

private:
    static int TagHook(void* self, char* name, char** atts, int type);
    bool Open(const char* name, char** atts);
    bool Close(const char* name);
    void PushSkipped(const char* name);
    // False when name does not close the innermost skipped element.
    bool PopSkipped(const char* name);

    XmlTagHandler& handler_;
    struct iksparser_struct* parser_;
    XmlTagScanner scanner_;
    std::vector<std::string> open_;  // names of the accepted elements now open
    // The names of the skipped elements now open, innermost last, each
    // ended by a NUL: one string, so that deep nesting costs no more memory
    // than its own bytes.
    std::string skipped_;
    bool rootClosed_;
    bool failed_;
};

// Payload readers; null when a value is bad by the file format's rules.
// A column never fails. A phrase fails only without its braille ("b").
// Numbers above their limits (kalto_limits.h) read as the limits.
std::unique_ptr<SectionInfo> ParseSectionElement(const XmlAttributes& atts);
std::unique_ptr<ColumnInfo> ParseColumnElement(const XmlAttributes& atts);
std::unique_ptr<ParagraphInfo> ParseParagraphElement(const XmlAttributes& atts);
std::unique_ptr<Phrase> ParsePhraseElement(const XmlAttributes& atts);

// Writes elements to a KltOutput, one Write per tag, remembering whether
// every write succeeded.
class XmlWriter {
public:
    explicit XmlWriter(KltOutput& out) : out_(&out), ok_(true) {}
    // A writer that writes nothing and counts the bytes it would write,
    // without building them.
    XmlWriter() : out_(nullptr), ok_(true) {}

    bool Ok() const { return ok_; }
    // What the counting writer counted so far.
    long long Counted() const { return counted_; }
    void WriteRaw(const char* text);
    // Opening tags: BeginTag (with "\n" before the tag when asked), any
    // number of attributes, then FinishTag, which writes the tag ending in
    // ">", or in "/>" for an element written complete and empty.
    void BeginTag(const char* name, bool lineFeedBefore);
    void Attribute(const char* name, const ByteString& value);
    void IntAttribute(const char* name, int value);
    // n numbers held to [0, high], separated by ","; nothing at all when
    // every one is 0.
    void IntListAttribute(const char* name, const int* values, int n, int high);
    void FinishTag(bool empty);
    void CloseTag(const char* name);

    // The opening tag of a section, column or paragraph element with its
    // attributes, preceded by "\n". Numbers are written held to their limits,
    // as the readers take them.
    void OpenSection(const SectionInfo& section);
    void OpenColumn(const ColumnInfo& column);
    void OpenParagraph(const ParagraphInfo& paragraph);
    // One complete ph element, or nothing when both strings are empty.
    void WritePhrase(const Phrase& phrase);
    // A section's header and footer elements with the elements of their
    // lists; nothing for one the section inherits.
    void WriteSectionLists(const SectionInfo& section);

private:
    void Write(const char* bytes, size_t len);

    KltOutput* out_;   // null: counting
    std::string tag_;  // the tag being built, reused so that writing allocates once
    bool ok_;
    long long counted_ = 0;
};

// Whether the writer writes a tab stop: one of the three kinds the reader
// takes.
inline bool IsWrittenTabStop(const TabStop* stop)
{
    return stop && (stop->kind == 'L' || stop->kind == 'R' || stop->kind == 'C');
}

// Writes the elements of a list from first, calling progress (when given)
// after each node with its 1-based position.
void WriteNodeElements(XmlWriter& writer, const DocNode* first, ProgressCallback progress, void* data);

#endif

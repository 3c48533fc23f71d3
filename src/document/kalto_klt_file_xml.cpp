// The document file: the whole document as one XML element tree, written in
// one pass over the node list and read in chunks into a fresh list that
// replaces the document only once the whole file was read.
#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "document/kalto_klt_file.h"
#include "document/kalto_page_geometry.h"
#include "document/kalto_xml.h"
#include "foundation/kalto_text.h"

namespace {

const int kChunkSize = 16384;

// Builds a new main list from the elements of a document file. The list
// belongs to the reader until TakeList; whatever is left is freed with it.
class DocumentReader final : public XmlTagHandler {
public:
    DocumentReader()
        : width(KltFile::kDefaultWidth), height(KltFile::kDefaultHeight),
          indent(KltFile::kDefaultIndent), margins{0, 0, 0, 0}, head_(DocNode::InitMarker(false)),
          tail_(DocNode::InitMarker(true)), nodes_(2)
    {
        DocNode::InsertAfter(head_, tail_, tail_);
        frames_.reserve(8);
    }
    ~DocumentReader() { FreeNodeList(head_); }
    DocumentReader(const DocumentReader&) = delete;
    DocumentReader& operator=(const DocumentReader&) = delete;

    XmlElementAction OnOpen(const char* name, const XmlAttributes& atts, int depth) override;
    bool OnClose() override;

    // The nodes made, as they were counted against the limit.
    long long Nodes() const { return nodes_; }

    void TakeList(DocNode*& head, DocNode*& tail)
    {
        head = head_;
        tail = tail_;
        head_ = tail_ = nullptr;
    }

    int width;
    int height;
    int indent;
    int margins[4];

private:
    enum Level { LEVEL_ROOT, LEVEL_SECTION, LEVEL_LIST, LEVEL_COLUMN, LEVEL_PARAGRAPH };
    struct Frame {
        Level level;
        DocNode* before;       // where this element's nodes are inserted
        SectionInfo* section;  // of a section element
        bool gotChild;         // a section got a column, a column a paragraph, ...
    };

    XmlElementAction OpenRoot(const char* name, const XmlAttributes& atts);
    XmlElementAction OpenChild(Frame& parent, const char* name, const XmlAttributes& atts);
    void Push(Level level, DocNode* before, SectionInfo* section = nullptr)
    {
        frames_.push_back(Frame{level, before, section, false});
    }

    // Counts the nodes about to be made; false past the document's limit,
    // which fails the file before it can fill memory.
    bool Count(int n)
    {
        nodes_ += n;
        return nodes_ <= kMaxDocumentNodes;
    }
    void Append(DocNode* node, DocNode* before) { DocNode::InsertBefore(node, node, before); }
    bool AppendEmptyPhrase(DocNode* before)
    {
        if (!Count(1))
            return false;
        Append(DocNode::InitPhrase(new Phrase), before);
        return true;
    }
    bool AppendDefaultParagraph(DocNode* before)
    {
        if (!Count(1))
            return false;
        Append(DocNode::InitParagraph(new ParagraphInfo), before);
        return AppendEmptyPhrase(before);
    }

    DocNode* head_;
    DocNode* tail_;
    std::vector<Frame> frames_;
    long long nodes_;  // made so far, markers included
};

// A number of at least 1, held to high; fallback for 0 or less.
int PositiveOr(const XmlAttributes& atts, const char* name, int fallback, int high)
{
    int v = atts.GetInt(name);
    return v > 0 ? std::min(v, high) : fallback;
}

XmlElementAction DocumentReader::OnOpen(const char* name, const XmlAttributes& atts, int depth)
{
    if (depth == 0)
        return OpenRoot(name, atts);
    return OpenChild(frames_.back(), name, atts);
}

XmlElementAction DocumentReader::OpenRoot(const char* name, const XmlAttributes& atts)
{
    if (std::strcmp(name, "klt") != 0)
        return XML_FAIL;
    width = PositiveOr(atts, "width", KltFile::kDefaultWidth, kMaxPageWidth);
    height = PositiveOr(atts, "height", KltFile::kDefaultHeight, kMaxPageHeight);
    indent = PositiveOr(atts, "indent", KltFile::kDefaultIndent, kMaxIndentStep);
    if (!atts.GetIntList("margins", margins, 4, kMaxPageMargin))
        return XML_FAIL;
    Push(LEVEL_ROOT, tail_);
    return XML_ACCEPT;
}

XmlElementAction DocumentReader::OpenChild(Frame& parent, const char* name, const XmlAttributes& atts)
{
    switch (parent.level) {
    case LEVEL_ROOT:
        if (std::strcmp(name, "section") == 0) {
            std::unique_ptr<SectionInfo> section = ParseSectionElement(atts);
            if (!section || !Count(1))
                return XML_FAIL;
            SectionInfo* info = section.get();
            Append(DocNode::InitSection(section.release()), tail_);
            parent.gotChild = true;
            Push(LEVEL_SECTION, tail_, info);
            return XML_ACCEPT;
        }
        break;
    case LEVEL_SECTION:
        if (std::strcmp(name, "header") == 0 || std::strcmp(name, "footer") == 0) {
            if (!Count(2))
                return XML_FAIL;
            DocNode*& list = name[0] == 'h' ? parent.section->header : parent.section->footer;
            // A later header (or footer) replaces an earlier one.
            FreeNodeList(list);
            list = DocNode::InitMarker(false);
            DocNode* end = DocNode::InitMarker(true);
            DocNode::InsertAfter(list, end, end);
            Push(LEVEL_LIST, end);
            return XML_ACCEPT;
        }
        [[fallthrough]];
    case LEVEL_LIST:
        // A section's fields go into the main list, a header's or footer's
        // into its own list.
        if (std::strcmp(name, "column") == 0) {
            if (!Count(1))
                return XML_FAIL;
            Append(DocNode::InitColumn(ParseColumnElement(atts).release()), parent.before);
            parent.gotChild = true;
            Push(LEVEL_COLUMN, parent.before);
            return XML_ACCEPT;
        }
        break;
    case LEVEL_COLUMN:
        if (std::strcmp(name, "paragraph") == 0) {
            std::unique_ptr<ParagraphInfo> paragraph = ParseParagraphElement(atts);
            if (!paragraph || !Count(1 + paragraph->tabStops.Count()))
                return XML_FAIL;
            Append(DocNode::InitParagraph(paragraph.release()), parent.before);
            parent.gotChild = true;
            Push(LEVEL_PARAGRAPH, parent.before);
            return XML_ACCEPT;
        }
        break;
    case LEVEL_PARAGRAPH:
        if (std::strcmp(name, "ph") == 0) {
            std::unique_ptr<Phrase> phrase = ParsePhraseElement(atts);
            if (!phrase)
                return XML_FAIL;
            // A phrase without braille has no cells to show: it is dropped,
            // whatever its text.
            if (phrase->braille.Length() > 0) {
                if (!Count(1))
                    return XML_FAIL;
                Append(DocNode::InitPhrase(phrase.release()), parent.before);
                parent.gotChild = true;
            }
        }
        break;
    }
    return XML_SKIP;
}

bool DocumentReader::OnClose()
{
    Frame frame = frames_.back();
    frames_.pop_back();
    if (frame.gotChild)
        return true;
    // Layout needs every level filled: an empty element gets the default content.
    switch (frame.level) {
    case LEVEL_ROOT:
        // A file without sections gets one, as empty as a section element
        // without columns.
        if (!Count(1))
            return false;
        Append(DocNode::InitSection(new SectionInfo), tail_);
        [[fallthrough]];
    case LEVEL_SECTION:
        if (!Count(2))
            return false;
        Append(DocNode::InitColumn(new ColumnInfo), tail_);
        return AppendDefaultParagraph(tail_);
    case LEVEL_COLUMN: return AppendDefaultParagraph(frame.before);
    case LEVEL_PARAGRAPH: return AppendEmptyPhrase(frame.before);
    case LEVEL_LIST: break;
    }
    return true;
}

// Hands the input to the parser in chunks, never splitting a UTF-8 character
// between two of them: the last character of a full chunk is carried over to
// the next. Invalid UTF-8 is removed before the parser sees it.
bool ParseInChunks(KltInput& in, XmlEventParser& parser, ProgressCallback progress, void* data, long long* read)
{
    std::unique_ptr<char[]> buffer(new (std::nothrow) char[kChunkSize]);
    if (!buffer)
        return false;
    char* buf = buffer.get();
    int carry = 0;
    long long total = 0;
    for (;;) {
        int wanted = kChunkSize - carry;
        int count = in.Read(buf + carry, wanted);
        if (count < 0 || count > wanted)
            return false;
        bool last = count < wanted;
        int len = carry + count;
        if (!last) {
            int i = kChunkSize - 1;
            while (i >= 0 && (static_cast<unsigned char>(buf[i]) & 0xC0) == 0x80)
                --i;
            carry = i >= 0 ? kChunkSize - i : kChunkSize;
            len = kChunkSize - carry;
        }
        total += len;
        *read = total;
        if (total > kMaxDocumentBytes)
            return false;
        if (progress)
            progress(data, static_cast<int>(total));
        int clean = StripInvalidUtf8Buffer(buf, len);
        if (!parser.Parse(buf, clean, last))
            return false;
        if (last)
            return true;
        std::memmove(buf, buf + len, static_cast<size_t>(carry));
        if (len == 0)
            return false;
    }
}

// Bounds from above the file the writer would write of what the reader made
// of a file of read bytes: no value it took in is longer than the bytes it
// came from, the writer writes a byte of a value as six at most (a
// reference), and the rest of an element, or of the root, in fewer bytes than
// kMaxElementBytes for each node made. The bound spares measuring the whole
// document on opening it, until a change comes near the limit.
DocumentSize FileSizeBound(long long nodes, long long read)
{
    const long long kMaxElementBytes = 256;
    DocumentSize bound;
    bound.nodes = nodes;
    bound.bytes = kMaxElementBytes * (nodes + 1) + 6 * read;
    return bound;
}

}  // namespace

bool KltFile::ReadXml(KltInput& in)
{
    DocumentReader reader;
    long long bytesRead = 0;
    {
        XmlEventParser parser(reader);
        if (!ParseInChunks(in, parser, readProgress_, readProgressData_, &bytesRead) || !parser.Complete()) {
            New();
            return false;
        }
    }
    FreeList();
    reader.TakeList(head_, tail_);
    // A file holds only what Page Setup can set: any other geometry, which
    // would put lines outside the page, becomes the nearest one it accepts.
    PageGeometry read;
    read.width = reader.width;
    read.height = reader.height;
    std::copy(reader.margins, reader.margins + 4, read.margins);
    read.indent = reader.indent;
    const PageGeometry page = NearestAcceptedGeometry(read);
    width_ = page.width;
    height_ = page.height;
    std::copy(page.margins, page.margins + 4, margins_);
    ++generation_;
    ++wholeLayouts_;
    long long lines = kMaxDocumentLines;
    if (!LayoutAllSections(&lines)) {
        New();
        return false;
    }
    // Layout does not use the indent step, and a refused file keeps the old one.
    indent_ = page.indent;
    Paginate();
    NoteFileSize(FileSizeBound(reader.Nodes(), bytesRead), false);
    return true;
}

bool KltFile::WriteXml(KltOutput& out)
{
    XmlWriter writer(out);
    return WriteFile(writer, true);
}

bool KltFile::WriteFile(XmlWriter& writer, bool nodes) const
{
    writer.WriteRaw(kXmlDeclaration);
    writer.BeginTag("klt", true);
    writer.Attribute("version", "1.0");
    // The geometry as layout uses it, which is what the reader takes back.
    writer.IntAttribute("width", PageWidth());
    writer.IntAttribute("height", PageHeight());
    writer.IntAttribute("indent", ClampLayoutValue(indent_, 1, kMaxIndentStep));
    writer.IntListAttribute("margins", margins_, 4, kMaxPageMargin);
    writer.FinishTag(false);
    if (nodes)
        WriteNodeElements(writer, head_, writeProgress_, writeProgressData_);
    writer.CloseTag("klt");
    return writer.Ok();
}

long long KltFile::RootBytes() const
{
    XmlWriter root;
    WriteFile(root, false);
    return root.Counted();
}

DocumentSize KltFile::MeasureFileSize() const
{
    DocumentSize size = MeasureNodes(head_, nullptr);
    // The list's two markers.
    size.nodes += 2;
    size.bytes += RootBytes();
    size.lines = LineEntryCount();
    return size;
}

bool KltFile::Open(const char* path)
{
    FILE* stream = path ? std::fopen(path, "rb") : nullptr;
    if (!stream) {
        New();
        return false;
    }
    FileInput in(stream);
    bool ok = ReadXml(in);
    std::fclose(stream);
    return ok;
}

bool KltFile::Save(const char* path)
{
    FileReplacement file(path);
    if (!file.Create())
        return false;
    FILE* stream = std::fopen(file.TempPath().Data(), "wb");
    if (!stream)
        return false;
    FileOutput out(stream);
    bool written = WriteXml(out);
    written = std::fflush(stream) == 0 && !std::ferror(stream) && written;
    written = std::fclose(stream) == 0 && written;
    return written && file.Commit();
}

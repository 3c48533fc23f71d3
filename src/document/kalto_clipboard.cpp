#include "document/kalto_clipboard.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "document/kalto_limits.h"
#include "document/kalto_xml.h"
#include "foundation/kalto_text.h"

namespace {

// Cuts the clone of an end phrase of a copied range.
void CutPhrase(Phrase& phrase, bool isFirst, int startOffset, bool isLast, int endOffset, PaneKind pane)
{
    ByteString& s = phrase.GetString(pane);
    int before = s.Length();
    if (isLast) {
        int count = s.CharCount();
        int end = std::clamp(endOffset, 0, count);
        if (end != count)
            phrase.locked = 0;
        s = s.CharMid(0, end);
    }
    if (isFirst) {
        int start = std::clamp(startOffset, 0, s.CharCount());
        if (start != 0)
            phrase.locked = 0;
        s = s.CharMid(start, -1);
    }
    if (s.Length() != before)
        phrase.GetString(OtherPane(pane)).Clear();
}

}  // namespace

DocNode* CloneNodeRange(DocNode* first, int startOffset, DocNode* last, int endOffset, PaneKind pane)
{
    DocNode* chain = nullptr;
    DocNode* tail = nullptr;
    // A list's end marker is never copied: a range whose last node does not
    // follow its first ends there.
    for (DocNode* n = first; n && n->type != NODE_END; n = n->Next()) {
        tail = AppendToChain(chain, tail, n->Clone());
        if (Phrase* phrase = tail->AsPhrase())
            CutPhrase(*phrase, n == first, startOffset, n == last, endOffset, pane);
        if (n == last)
            break;
    }
    return chain;
}

void SerializeNodes(ByteString& out, DocNode* first)
{
    out.Clear();
    if (!first)
        return;
    StringOutput sink(out);
    XmlWriter writer(sink);
    writer.WriteRaw(kXmlDeclaration);
    writer.BeginTag("serialize", true);
    writer.FinishTag(false);
    for (DocNode* n = first; n; n = n->Next()) {
        if (const Phrase* phrase = n->AsPhrase()) {
            writer.WritePhrase(*phrase);
        } else if (const ParagraphInfo* paragraph = n->AsParagraph()) {
            writer.OpenParagraph(*paragraph);
            writer.CloseTag("paragraph");
        } else if (const ColumnInfo* column = n->AsColumn()) {
            writer.OpenColumn(*column);
            writer.CloseTag("column");
        } else if (const SectionInfo* section = n->AsSection()) {
            writer.OpenSection(*section);
            writer.CloseTag("section");
        }
    }
    writer.CloseTag("serialize");
}

namespace {

// Removes control bytes other than the line feed and the form feed, the
// only ones the editor's strings hold.
void StripControlBytes(ByteString& s)
{
    int len = s.Length();
    const char* p = s.Data();
    int keep = 0;
    while (keep < len && (static_cast<unsigned char>(p[keep]) >= 0x20 || p[keep] == '\n' || p[keep] == '\f'))
        ++keep;
    if (keep == len)
        return;
    char* d = s.Resize(len);
    for (int i = keep; i < len; ++i) {
        unsigned char c = static_cast<unsigned char>(d[i]);
        if (c >= 0x20 || c == '\n' || c == '\f')
            d[keep++] = static_cast<char>(c);
    }
    s.Resize(keep);
}

// Builds the chain from the flat elements under the root.
class ClipboardReader final : public XmlTagHandler {
public:
    ClipboardReader() : first(nullptr), last_(nullptr), nodes_(0) {}
    ~ClipboardReader()
    {
        if (first)
            FreeNodeList(first);
    }
    ClipboardReader(const ClipboardReader&) = delete;
    ClipboardReader& operator=(const ClipboardReader&) = delete;

    XmlElementAction OnOpen(const char* name, const XmlAttributes& atts, int depth) override;
    bool OnClose() override { return true; }

    DocNode* first;

private:
    // A paragraph followed by another structure node gets an empty phrase.
    void AppendStructure(DocNode* node)
    {
        if (last_ && last_->AsParagraph())
            Append(DocNode::InitPhrase(new Phrase));
        Append(node);
    }
    void Append(DocNode* node)
    {
        last_ = AppendToChain(first, last_, node);
        ++nodes_;
    }

    DocNode* last_;
    int nodes_;
};

XmlElementAction ClipboardReader::OnOpen(const char* name, const XmlAttributes& atts, int depth)
{
    if (depth == 0)
        return std::strcmp(name, "serialize") == 0 ? XML_ACCEPT : XML_FAIL;
    if (std::strcmp(name, "section") == 0) {
        if (std::unique_ptr<SectionInfo> section = ParseSectionElement(atts))
            AppendStructure(DocNode::InitSection(section.release()));
    } else if (std::strcmp(name, "column") == 0) {
        AppendStructure(DocNode::InitColumn(ParseColumnElement(atts).release()));
    } else if (std::strcmp(name, "paragraph") == 0) {
        if (std::unique_ptr<ParagraphInfo> paragraph = ParseParagraphElement(atts)) {
            nodes_ += paragraph->tabStops.Count();
            AppendStructure(DocNode::InitParagraph(paragraph.release()));
        }
    } else if (std::strcmp(name, "ph") == 0) {
        if (std::unique_ptr<Phrase> phrase = ParsePhraseElement(atts)) {
            StripControlBytes(phrase->braille);
            StripControlBytes(phrase->text);
            StripControlBytes(phrase->bookmark);
            Append(DocNode::InitPhrase(phrase.release()));
        }
    }
    // More nodes than a document may hold fail the data before they fill memory.
    if (nodes_ > kMaxDocumentNodes)
        return XML_FAIL;
    // The elements are flat: whatever is inside one is not ours.
    return XML_SKIP;
}

}  // namespace

DocNode* DeserializeNodes(const ByteString& xml)
{
    if (xml.Length() == 0 || xml.Length() > kMaxDocumentBytes)
        return nullptr;
    ByteString clean(xml);
    StripInvalidUtf8(clean);
    ClipboardReader reader;
    {
        XmlEventParser parser(reader);
        if (!parser.Parse(clean.Data(), clean.Length(), true) || !parser.Complete())
            return nullptr;
    }
    // A field at the front of a chain would have no section of its own where
    // it is pasted.
    if (!reader.first || reader.first->type == NODE_COLUMN)
        return nullptr;
    DocNode* chain = reader.first;
    reader.first = nullptr;
    return chain;
}

DocNode* ExtractPlainText(ByteString& out, DocNode* first, PaneKind pane)
{
    out.Clear();
    DocNode* last = nullptr;
    for (DocNode* n = first; n; n = n->Next()) {
        if (n->AsParagraph())
            out.InsertCString(out.Length(), "\r\n");
        else if (const Phrase* phrase = n->AsPhrase())
            out.Insert(out.Length(), phrase->GetString(pane));
        last = n;
    }
    return last;
}

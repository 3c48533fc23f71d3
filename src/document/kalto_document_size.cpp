#include "document/kalto_document_size.h"

#include "document/kalto_io.h"
#include "document/kalto_limits.h"
#include "document/kalto_xml.h"

namespace {

// Whether the measure grows from was to now and ends past limit.
bool Crosses(long long was, long long now, long long limit)
{
    return now > limit && now > was;
}

// The nodes the reader makes of a header or footer list: its two markers
// and what lies between them.
long long ListNodes(const DocNode* list)
{
    return list ? 2 + MeasureNodes(list, nullptr).nodes : 0;
}

}  // namespace

DocumentLimit LimitCrossed(const DocumentSize& before, const DocumentSize& after)
{
    if (Crosses(before.nodes, after.nodes, kMaxDocumentNodes))
        return DocumentLimit::Nodes;
    if (Crosses(before.lines, after.lines, kMaxDocumentLines))
        return DocumentLimit::Lines;
    if (Crosses(before.bytes, after.bytes, kMaxDocumentBytes))
        return DocumentLimit::Bytes;
    return DocumentLimit::None;
}

DocumentSize MeasureNodes(const DocNode* first, const DocNode* end)
{
    XmlWriter writer;
    DocumentSize size;
    for (const DocNode* n = first; n && n != end; n = n->Next()) {
        // Every element the writer opens it closes once, at the next element
        // of its level or above, or at the end of its list.
        if (const Phrase* phrase = n->AsPhrase()) {
            writer.WritePhrase(*phrase);
            ++size.nodes;
        } else if (const ParagraphInfo* paragraph = n->AsParagraph()) {
            writer.OpenParagraph(*paragraph);
            writer.CloseTag("paragraph");
            ++size.nodes;
            for (int i = 0; i < paragraph->tabStops.Count(); ++i)
                size.nodes += IsWrittenTabStop(paragraph->tabStops[i]) ? 1 : 0;
        } else if (const ColumnInfo* column = n->AsColumn()) {
            writer.OpenColumn(*column);
            writer.CloseTag("column");
            ++size.nodes;
        } else if (const SectionInfo* section = n->AsSection()) {
            writer.OpenSection(*section);
            writer.WriteSectionLists(*section);
            writer.CloseTag("section");
            size.nodes += 1 + ListNodes(section->header) + ListNodes(section->footer);
        }
    }
    size.bytes = writer.Counted();
    return size;
}

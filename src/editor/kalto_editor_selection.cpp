// The selection as document positions, its text,
// its copy for the clipboard, and the section, field-layout and paragraph
// properties it has in common.
#include <algorithm>

#include "document/kalto_clipboard.h"
#include "editor/kalto_editor_model.h"

namespace {

// Frees a header or footer list a record held before it is overwritten.
void ReplaceList(DocNode*& list, DocNode* with)
{
    // A null list is a valid empty state here, so only an existing list is freed; the caller
    // passes ownership of the new list to the slot.
    if (list)
        FreeNodeList(list);
    list = with;
}

// Calls visit with every node of the type that has a payload after first, up
// to and including last.
template <typename Visit>
void ForEachFollowing(DocNode* first, DocNode* last, int type, Visit visit)
{
    // The test runs before the step, so first is never visited, last still is, and first equal to
    // last visits nothing. A null first ends the loop at once.
    for (DocNode* current = first; current && current != last;) {
        current = current->FindNext(type, NODE_END);
        if (current && current->payload)
            visit(current);
    }
}

}  // namespace

// Gives the selection's ends as document positions and returns whether anything lies between them.
// After a false result the out values may be null or half adjusted, so callers must not use them;
// GetSelectionRange replaces them with the caret.
bool KaltoEditorModel::SelectedEnds(DocNode** s, int* sOffset, DocNode** e, int* eOffset)
{
    const PaneKind kind = paneKind;
    *s = *e = nullptr;
    *sOffset = *eOffset = 0;
    if (!sel.SpansCells())
        return false;
    *s = PositionOfCell(sel.selStart.row, sel.selStart.field, sel.selStart.cell, sOffset);
    *e = PositionOfCell(sel.selEnd.row, sel.selEnd.field, sel.selEnd.cell, eOffset);
    // A boundary between two phrases starts the later one and ends the
    // earlier one.
    ToPhraseStart(s, sOffset);
    // The end steps back only onto a phrase. Where a paragraph or other structure node comes
    // before, it stays at offset 0 of its own node.
    if (*e && *eOffset == 0) {
        DocNode* previous = (*e)->Prev();
        if (previous && previous->AsPhrase()) {
            *e = previous;
            *eOffset = PaneLength(PaneString()(*e), kind);
        }
    }
    // Two cells can stand for one place (the end of a wrapped row and the
    // start of the next): such a selection holds nothing.
    if (!*s || !*e)
        return *s != *e;
    // Within one node the start must lie strictly before the end: offsets 2 and 5 hold something,
    // 5 and 5 nothing.
    if (*s == *e)
        return *sOffset < *eOffset;
    // Both ends on one phrase boundary have crossed by now. With a phrase A of length 3 before B,
    // the start became B at 0 and the end A at 3, which is an empty selection.
    return !((*s)->Prev() == *e && *sOffset == 0 && *eOffset == PaneLength(PaneString()(*e), kind));
}

// Asks for document positions rather than comparing cells, so two different cells that stand for
// one place count as empty.
bool KaltoEditorModel::IsSelectionEmpty()
{
    DocNode* s = nullptr;
    DocNode* e = nullptr;
    int sOffset = 0;
    int eOffset = 0;
    return !SelectedEnds(&s, &sOffset, &e, &eOffset);
}

// With nothing selected both ends are the caret, so callers can treat a caret as a range of no
// length. Any out pointer may be null, and the nodes given can be null too, which callers check.
void KaltoEditorModel::GetSelectionRange(DocNode** startNode, int* startOffset, DocNode** endNode, int* endOffset)
{
    DocNode* s = nullptr;
    int sOffset = 0;
    DocNode* e = nullptr;
    int eOffset = 0;
    if (!SelectedEnds(&s, &sOffset, &e, &eOffset)) {
        s = PositionOfCell(sel.caretRow, sel.caretField, sel.caretCell, &sOffset);
        // The caret is adjusted like a selection start, so on a phrase boundary it belongs to the
        // later phrase.
        ToPhraseStart(&s, &sOffset);
        e = s;
        eOffset = sOffset;
    }
    if (startNode)
        *startNode = s;
    if (startOffset)
        *startOffset = sOffset;
    if (endNode)
        *endNode = e;
    if (endOffset)
        *endOffset = eOffset;
}

// Callers unpack the result by structured binding, so the member order of start, its offset, end
// and its offset matters to them.
PaneRange KaltoEditorModel::GetSelectedRange()
{
    PaneRange range{nullptr, 0, nullptr, 0};
    GetSelectionRange(&range.start, &range.startOffset, &range.end, &range.endOffset);
    return range;
}

// Clears the output first, so it stays empty when there is no position or no copy. The text comes
// from a temporary clone, which is freed here.
void KaltoEditorModel::GetSelectedText(ByteString& out)
{
    out.Clear();
    auto [s, sOffset, e, eOffset] = GetSelectedRange();
    if (!s || !e)
        return;
    DocNode* copy = CloneNodeRange(s, sOffset, e, eOffset, paneKind);
    if (!copy)
        return;
    ExtractPlainText(out, copy, paneKind);
    FreeNodeList(copy);
}

// The caller owns the returned chain and frees it with FreeNodeList. Null means that there was no
// position or nothing was cloned.
DocNode* KaltoEditorModel::CloneSelection()
{
    auto [s, sOffset, e, eOffset] = GetSelectedRange();
    if (!s || !e)
        return nullptr;
    // A start widened to a multi-field section carries the section with its
    // settings and fields.
    if (sel.HasAnchor() && sel.selStart.wholeSection) {
        if (DocNode* section = AtOrBefore(s, NODE_SECTION))
            s = section;
    }
    return CloneNodeRange(s, sOffset, e, eOffset, paneKind);
}

// Both forms are made from the same clone, so they describe the same content. On failure neither
// string is touched.
bool KaltoEditorModel::FillDataObject(ByteString& payload, ByteString& text)
{
    DocNode* copy = CloneSelection();
    if (!copy)
        return false;
    SerializeNodes(payload, copy);
    ExtractPlainText(text, copy, paneKind);
    FreeNodeList(copy);
    return true;
}

bool KaltoEditorModel::CopySelection()
{
    // With nothing selected the clipboard keeps what it holds.
    if (IsSelectionEmpty())
        return false;
    ByteString payload;
    ByteString text;
    if (!FillDataObject(payload, text))
        return false;
    return clipboard->SetClipboard(PaneFormatName(paneKind), payload, text);
}

// Compares document positions, with both ends counted as inside: for offsets 2 to 5 in one phrase,
// 2 and 5 are selected and 6 is not.
bool KaltoEditorModel::IsPositionSelected(int row, int field, int cell)
{
    if (IsSelectionEmpty())
        return false;
    int offset = 0;
    DocNode* p = PositionOfCell(row, field, cell, &offset);
    auto [s, sOffset, e, eOffset] = GetSelectedRange();
    if (!p || !s || !e)
        return false;
    // The end of the node just before the start is the same place as offset 0 of the start node,
    // so it is judged as that.
    if (p->Next() == s && offset == PaneLength(PaneString()(p), paneKind)) {
        p = s;
        offset = 0;
    }
    // The end offset limits the position only if the selection also ends in this node.
    if (p == s)
        return offset >= sOffset && (p != e || offset <= eOffset);
    if (p == e)
        return offset <= eOffset;
    // Past the end of a selection inside one phrase the walk below would
    // never meet its end.
    if (s == e)
        return false;
    // Both end nodes are dealt with above, so only the nodes strictly between them are left to
    // search.
    for (DocNode* n = s->Next(); n && n != e; n = n->Next())
        if (n == p)
            return true;
    return false;
}

// Finds the nodes of the type that govern the two ends. Ends under the same node give first equal
// to last, and the property queries then have nothing to compare.
void KaltoEditorModel::SelectedNodesOfType(int type, DocNode** first, DocNode** last)
{
    auto [s, sOffset, e, eOffset] = GetSelectedRange();
    *first = AtOrBefore(s, type);
    *last = AtOrBefore(e, type);
}

// Fills values from the first section and sets a mark in differs for each property in which a
// later one departs from it. Without a section the numbers are 0 and the lists null.
void KaltoEditorModel::GetSectionProperties(SectionInfo& values, SectionInfo& differs)
{
    DocNode* first = nullptr;
    DocNode* last = nullptr;
    SelectedNodesOfType(NODE_SECTION, &first, &last);
    const SectionInfo* info = first ? first->AsSection() : nullptr;
    values.pageNumber = info ? info->pageNumber : 0;
    values.pageBreak = info ? info->pageBreak : 0;
    // The first section's lists, compared by reference and copied at the end.
    DocNode* header = info ? info->header : nullptr;
    DocNode* footer = info ? info->footer : nullptr;
    differs.pageNumber = 0;
    differs.pageBreak = 0;
    // The caller's records may still hold lists from an earlier query; these are freed before the
    // fields are used as marks.
    ReplaceList(differs.header, nullptr);
    ReplaceList(differs.footer, nullptr);
    ForEachFollowing(first, last, NODE_SECTION, [&](DocNode* current) {
        const SectionInfo* other = current->AsSection();
        if (other->pageNumber != values.pageNumber)
            differs.pageNumber = 1;
        if (other->pageBreak != values.pageBreak)
            differs.pageBreak = 1;
        // A later section without a header of its own does not count as different. Once a
        // difference is marked, the comparison is skipped for the remaining sections.
        if (!differs.header && other->header && !NodeListsEqual(header, other->header)) {
            // The field is a node list, so a marker node serves as the flag. Dropping the
            // reference leaves values.header null at the end.
            differs.header = DocNode::InitMarker(false);
            header = nullptr;
        }
        if (!differs.footer && other->footer && !NodeListsEqual(footer, other->footer)) {
            differs.footer = DocNode::InitMarker(false);
            footer = nullptr;
        }
    });
    // Clones keep the caller's record independent of the document, whose nodes own the originals.
    ReplaceList(values.header, header ? CloneNodeList(header) : nullptr);
    ReplaceList(values.footer, footer ? CloneNodeList(footer) : nullptr);
}

// Gives the layout shared by all the selected sections. An empty result means either that they
// have no fields or that their layouts differ.
void KaltoEditorModel::GetFieldLayout(PtrArray<ColumnInfo>& out)
{
    DocNode* first = nullptr;
    DocNode* last = nullptr;
    SelectedNodesOfType(NODE_SECTION, &first, &last);
    CopyFieldLayout(out, first);
    PtrArray<ColumnInfo> other;
    for (DocNode* current = first; current && current != last;) {
        current = current->FindNext(NODE_SECTION, NODE_END);
        if (!current)
            break;
        CopyFieldLayout(other, current);
        // An empty first layout agrees only with other empty ones; the first section with fields
        // settles the answer, and out is already empty.
        if (out.Count() == 0) {
            if (other.Count() == 0)
                continue;
            return;
        }
        if (!FieldLayoutsEqual(out, other)) {
            out.Clear();
            return;
        }
    }
}

// Reports the first paragraph's values, with a flag of 1 for alignment and for each indent or
// spacing that a later paragraph changes.
void KaltoEditorModel::GetParagraphProperties(ParagraphInfo& values, ParagraphInfo& differs)
{
    DocNode* first = nullptr;
    DocNode* last = nullptr;
    SelectedNodesOfType(NODE_PARAGRAPH, &first, &last);
    const ParagraphInfo* info = first ? first->AsParagraph() : nullptr;
    // Stands in when no paragraph governs the start, so values is filled either way.
    ParagraphInfo defaults;
    const ParagraphInfo& source = info ? *info : defaults;
    values.align = source.align;
    values.tabStops.Clear();
    // Each tab stop is a new object, so the caller's array shares no pointers with the document.
    for (int i = 0; i < source.tabStops.Count(); ++i)
        values.tabStops.Add(new TabStop(*source.tabStops[i]));
    std::copy(source.indents, source.indents + 3, values.indents);
    std::copy(source.spacings, source.spacings + 3, values.spacings);
    differs.align = 0;
    std::fill(differs.indents, differs.indents + 3, 0);
    std::fill(differs.spacings, differs.spacings + 3, 0);
    ForEachFollowing(first, last, NODE_PARAGRAPH, [&](DocNode* current) {
        const ParagraphInfo* other = current->AsParagraph();
        if (other->align != values.align)
            differs.align = 1;
        // Entries are flagged one by one: indents 0, 2, 0 against 0, 4, 0 set only the middle
        // flag.
        for (int i = 0; i < 3; ++i) {
            if (other->indents[i] != values.indents[i])
                differs.indents[i] = 1;
            if (other->spacings[i] != values.spacings[i])
                differs.spacings[i] = 1;
        }
    });
}

/*
 * Translates paragraph values to dialog fields and back, gathers the paragraphs an answer will
 * reach, and decides whether that answer is acceptable. An item on which the paragraphs differ
 * travels as a non-zero flag in a second record: it is shown as an empty text or the Unspecified
 * button, and comes back flagged if left so. ParagraphRooms copies widths and indents out of the
 * document, and ValidateParagraph combines those copies with the answer without touching a node.
 */
#include "dialogs/kalto_paragraph_rules.h"

#include <algorithm>

#include <wx/translation.h>

#include "dialogs/kalto_number_field.h"
#include "document/kalto_limits.h"

namespace {

ByteString ItemText(int value, int differs)
{
    return differs ? ByteString() : FieldNumberText(value);
}

void ReadItem(const ByteString& text, int& value, int& differs)
{
    // A blank text yields value 0 together with flag 1, so the flag must be looked at before the
    // value is used.
    OptionalNumber number = ReadOptionalNumber(text);
    value = number.value;
    differs = number.unspecified ? 1 : 0;
}

// Whether any specified item of the three fails the test.
template <typename Test>
bool AnySpecified(const int (&values)[3], const int (&differs)[3], Test fails)
{
    // Flagged items are passed over, because their value is a filler and not something the user
    // entered.
    for (int i = 0; i < 3; ++i) {
        if (!differs[i] && fails(values[i]))
            return true;
    }
    return false;
}

}  // namespace

ParagraphFields ParagraphFieldTexts(const ParagraphInfo& values, const ParagraphInfo& differs)
{
    ParagraphFields fields;
    if (differs.align)
        fields.alignButton = ALIGN_BUTTON_UNSPECIFIED;
    else if (values.align >= ALIGN_LEFT && values.align <= ALIGN_RIGHT)
        fields.alignButton = values.align;
    else
        fields.alignButton = ALIGN_BUTTON_NONE;
    for (int i = 0; i < 3; ++i) {
        fields.indents[i] = ItemText(values.indents[i], differs.indents[i]);
        fields.spacings[i] = ItemText(values.spacings[i], differs.spacings[i]);
    }
    return fields;
}

void ReadParagraphFields(const ParagraphFields& fields, ParagraphInfo& values, ParagraphInfo& differs)
{
    if (fields.alignButton >= ALIGN_BUTTON_LEFT && fields.alignButton <= ALIGN_BUTTON_UNSPECIFIED) {
        // Right, button 2, gives alignment 2 with flag 0; Unspecified, button 3, gives alignment 0
        // with flag 1.
        values.align = fields.alignButton % 3;
        differs.align = fields.alignButton / 3;
    }
    for (int i = 0; i < 3; ++i) {
        ReadItem(fields.indents[i], values.indents[i], differs.indents[i]);
        ReadItem(fields.spacings[i], values.spacings[i], differs.spacings[i]);
    }
}

std::vector<ParagraphRoom> ParagraphRooms(const DocNode* first, const DocNode* last)
{
    std::vector<ParagraphRoom> rooms;
    // The walk below meets only columns from first onwards, so the one first may already sit in is
    // looked up backwards.
    const DocNode* column = first ? first->FindPrev(NODE_COLUMN, NODE_START) : nullptr;
    // The node last is itself visited before the walk ends; if last is never met, the walk goes on
    // until Next gives null.
    for (const DocNode* n = first; n; n = n == last ? nullptr : n->Next()) {
        if (n->AsColumn())
            column = n;
        const ParagraphInfo* paragraph = n->AsParagraph();
        if (!paragraph)
            continue;
        const ColumnInfo* field = column ? column->AsColumn() : nullptr;
        // Width 0 marks a paragraph with no column, which ValidateParagraph then skips.
        ParagraphRoom room{field ? field->actualWidth : 0, {}};
        std::copy(paragraph->indents, paragraph->indents + 3, room.indents);
        rooms.push_back(room);
    }
    return rooms;
}

RuleMessage ValidateParagraph(const ParagraphInfo& values, const ParagraphInfo& differs,
                              const std::vector<ParagraphRoom>& rooms)
{
    auto negative = [](int value) { return value < 0; };
    if (AnySpecified(values.indents, differs.indents, negative))
        return RuleMessage(wxTRANSLATE("Indents cannot be negative."));
    if (AnySpecified(values.spacings, differs.spacings, negative))
        return RuleMessage(wxTRANSLATE("Spacings cannot be negative."));
    if (AnySpecified(values.indents, differs.indents, [](int value) { return value > kMaxParagraphIndent; }))
        return RuleMessage(wxTRANSLATE("Indents cannot be greater than %d."), kMaxParagraphIndent);
    if (AnySpecified(values.spacings, differs.spacings, [](int value) { return value > kMaxParagraphSpacing; }))
        return RuleMessage(wxTRANSLATE("Spacings cannot be greater than %d."), kMaxParagraphSpacing);
    // An answer that sets no indent cannot make the room worse, so paragraphs already too tight do
    // not block a change of spacing or alignment.
    if (differs.indents[0] && differs.indents[1] && differs.indents[2])
        return RuleMessage();
    // 0 means that no field has failed yet; it cannot be mistaken for a width, as widths of 0 or
    // less are skipped.
    int narrowest = 0;
    for (const ParagraphRoom& room : rooms) {
        // A paragraph outside any field is laid out nowhere.
        if (room.fieldWidth <= 0)
            continue;
        long long indents[3];
        // An answer of 4, blank, 2 over a paragraph's own 0, 6, 1 is tested as 4, 6, 2; in a field
        // of 8 cells the following lines use 6 + 2 = 8, which leaves no cell.
        for (int i = 0; i < 3; ++i)
            indents[i] = differs.indents[i] ? room.indents[i] : values.indents[i];
        const bool fits = IndentsLeaveACell(indents[0], indents[1], indents[2], room.fieldWidth);
        // Failing widths of 30, 20 and 25 end with 20, whatever the order of the paragraphs.
        if (!fits && (narrowest == 0 || room.fieldWidth < narrowest))
            narrowest = room.fieldWidth;
    }
    if (narrowest > 0)
        return RuleMessage(wxTRANSLATE("The indents leave no cell for text in a field of %d cells."), narrowest);
    return RuleMessage();
}

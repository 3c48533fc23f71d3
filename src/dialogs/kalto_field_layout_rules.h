// The Field Layout and Field Properties dialogs without their windows: the
// fields as (start, width) pairs being split, deleted and placed, the list's
// texts and the OK checks. The pane turns the result into field settings.
#ifndef KALTO_DIALOGS_KALTO_FIELD_LAYOUT_RULES_H
#define KALTO_DIALOGS_KALTO_FIELD_LAYOUT_RULES_H

#include <vector>

#include "dialogs/kalto_rule_message.h"
#include "document/kalto_node.h"
#include "foundation/kalto_array.h"
#include "foundation/kalto_string.h"

// A field as the user edits it: its first cell counted from 0 at the page's
// left edge and its width in cells (ColumnInfo's x and actualWidth).
struct FieldSpan {
    int start;
    int width;
};

// The Field Properties texts (1-based Start, inclusive Stop) as a span:
// start S - 1, width T - S + 1, held within the range of int.
FieldSpan ReadFieldProperties(const ByteString& startText, const ByteString& stopText);
// Field Properties' OK check: the stop may not lie before the start.
RuleMessage ValidateFieldProperties(const FieldSpan& span);

// The fields of the Field Layout dialog, copies of the section's records in
// left-to-right order, over the usable width W that begins at the left
// margin L.
class FieldLayoutModel {
public:
    FieldLayoutModel(int leftMargin, int usableWidth);

    // SetFields: copies of the records; the list then selects item 0.
    void SetFields(const PtrArray<ColumnInfo>& columns);
    // GetFields: columns becomes copies of the fields.
    void GetFields(PtrArray<ColumnInfo>& columns) const;
    int Count() const { return static_cast<int>(fields_.size()); }
    FieldSpan Span(int index) const;

    // The item the list last reported selected, -1 before the first report.
    // The model's own operations report the items they select.
    void Select(int item) { selection_ = item; }
    int Selection() const { return selection_; }
    // The field Edit and Delete act on: the selection within 0 .. Count() - 1.
    int SelectedIndex() const;

    // The list's text of an item: column 0 the field's number, 1 its Start,
    // 2 its Stop; empty for any other item or column.
    ByteString ItemText(int item, int column) const;

    // Splits the selected field, the new one taking its right half, or with
    // nothing selected puts a field over the whole width first. Refused with
    // a message when every cell already holds a field.
    RuleMessage Insert();
    // Deletes the selected field; its right neighbour, else its left one,
    // takes over its cells.
    void Delete();
    // Start and Stop texts of the selected field for Field Properties.
    void EditTexts(ByteString& startText, ByteString& stopText) const;
    // Field Properties' OK: the selected field takes the span and is placed.
    void ApplyEdit(const FieldSpan& span);
    // Places field k (just inserted or edited) within the usable width with
    // at least one cell for every other field, and pushes aside, one cell
    // wide, the neighbours it overlaps. Its width stays at least 1 even when
    // there are more fields than cells; the fields after it then run past
    // the usable width.
    void Normalise(int k);
    // Field Layout's OK check: every field at least one cell wide.
    RuleMessage ValidateOk() const;

private:
    int left_;
    int usable_;
    int selection_;
    std::vector<ColumnInfo> fields_;
};

#endif

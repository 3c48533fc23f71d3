/*
 * Keeps fields as cell spans in left-to-right order and rearranges them as they are split, removed
 * or edited. Insert and ApplyEdit first write the new spans and then call Normalise, which brings
 * the changed field into the usable width and moves the neighbours it overlaps; Delete hands the
 * cells to a neighbour and needs no such pass. Positions are worked out in long long and clamped
 * to int when stored.
 */
#include "dialogs/kalto_field_layout_rules.h"

#include <algorithm>
#include <climits>

#include <wx/translation.h>

#include "dialogs/kalto_number_field.h"

namespace {

int ToInt(long long value)
{
    return static_cast<int>(std::min<long long>(std::max<long long>(value, INT_MIN), INT_MAX));
}

long long End(const ColumnInfo& field)
{
    return static_cast<long long>(field.x) + field.actualWidth;
}

long long FloorHalf(long long value)
{
    // Integer division rounds toward zero, so negatives are turned round to get the floor: -3
    // gives -(4 / 2) = -2, not -1.
    return value >= 0 ? value / 2 : -((-value + 1) / 2);
}

}  // namespace

FieldSpan ReadFieldProperties(const ByteString& startText, const ByteString& stopText)
{
    long long start = ReadFieldNumber(startText);
    long long stop = ReadFieldNumber(stopText);
    // Start 3 and Stop 7 give first cell 2 and width 5; Stop 2 would give width 0, which
    // ValidateFieldProperties refuses.
    return FieldSpan{ToInt(start - 1), ToInt(stop - start + 1)};
}

RuleMessage ValidateFieldProperties(const FieldSpan& span)
{
    if (span.width <= 0)
        return RuleMessage(wxTRANSLATE("Stop position cannot be less than start position."));
    return RuleMessage();
}

FieldLayoutModel::FieldLayoutModel(int leftMargin, int usableWidth)
    : left_(leftMargin), usable_(usableWidth), selection_(-1)
{
}

void FieldLayoutModel::SetFields(const PtrArray<ColumnInfo>& columns)
{
    fields_.clear();
    for (int i = 0; i < columns.Count(); ++i)
        fields_.push_back(*columns.At(i));
    if (!fields_.empty())
        selection_ = 0;
}

void FieldLayoutModel::GetFields(PtrArray<ColumnInfo>& columns) const
{
    columns.Clear();
    for (const ColumnInfo& field : fields_)
        columns.Add(new ColumnInfo(field));
}

FieldSpan FieldLayoutModel::Span(int index) const
{
    const ColumnInfo& field = fields_.at(static_cast<size_t>(index));
    return FieldSpan{field.x, field.actualWidth};
}

int FieldLayoutModel::SelectedIndex() const
{
    // Gives 0 even when there are no fields, so callers must rule out an empty list before
    // indexing with it.
    return std::max(0, std::min(selection_, Count() - 1));
}

ByteString FieldLayoutModel::ItemText(int item, int column) const
{
    if (item < 0 || item >= Count())
        return ByteString();
    const ColumnInfo& field = fields_[static_cast<size_t>(item)];
    switch (column) {
    case 0: return FieldNumberText(item + 1LL);
    case 1: return FieldNumberText(field.x + 1LL);
    // The first cell past the field counted from 0 is the same number as its last cell counted
    // from 1.
    case 2: return FieldNumberText(End(field));
    default: return ByteString();
    }
}

RuleMessage FieldLayoutModel::Insert()
{
    int n = Count();
    if (usable_ <= n)
        return RuleMessage(wxTRANSLATE("There is insufficient room for another field."));
    int p = std::max(0, std::min(selection_ + 1, n));
    ColumnInfo added;
    if (p == 0) {
        added.x = left_;
        added.actualWidth = usable_;
    } else {
        ColumnInfo& before = fields_[static_cast<size_t>(p - 1)];
        // A field at 2 with width 5 ends at 7, so the middle is 9 / 2 = 4: the old field keeps two
        // cells and the new one gets three.
        long long middle = FloorHalf(before.x + End(before));
        added.x = ToInt(middle);
        added.actualWidth = ToInt(End(before) - middle);
        before.actualWidth = ToInt(middle - before.x);
    }
    fields_.insert(fields_.begin() + p, added);
    selection_ = p;
    // Splitting a one-cell field leaves the old one with width 0; placing it first gives it a cell
    // again and pushes the new field along.
    if (p > 0)
        Normalise(p - 1);
    Normalise(p);
    return RuleMessage();
}

void FieldLayoutModel::Delete()
{
    int n = Count();
    if (n == 0)
        return;
    int k = SelectedIndex();
    const ColumnInfo& gone = fields_[static_cast<size_t>(k)];
    if (k < n - 1) {
        ColumnInfo& next = fields_[static_cast<size_t>(k + 1)];
        // Must come before x moves, because End is computed from x. Any gap between the two fields
        // is absorbed as well.
        next.actualWidth = ToInt(End(next) - gone.x);
        next.x = gone.x;
    } else if (k > 0) {
        ColumnInfo& before = fields_[static_cast<size_t>(k - 1)];
        before.actualWidth = ToInt(End(gone) - before.x);
    }
    fields_.erase(fields_.begin() + k);
    if (!fields_.empty())
        selection_ = std::min(k, Count() - 1);
}

void FieldLayoutModel::EditTexts(ByteString& startText, ByteString& stopText) const
{
    if (fields_.empty()) {
        startText.Clear();
        stopText.Clear();
        return;
    }
    int k = SelectedIndex();
    startText = ItemText(k, 1);
    stopText = ItemText(k, 2);
}

void FieldLayoutModel::ApplyEdit(const FieldSpan& span)
{
    if (fields_.empty())
        return;
    int k = SelectedIndex();
    fields_[static_cast<size_t>(k)].x = span.start;
    fields_[static_cast<size_t>(k)].actualWidth = span.width;
    Normalise(k);
}

void FieldLayoutModel::Normalise(int k)
{
    long long n = Count();
    if (k < 0 || k >= n)
        return;
    ColumnInfo& field = fields_[static_cast<size_t>(k)];
    // One cell for each other field; never below one cell of its own.
    long long width = std::max(1LL, std::min<long long>(field.actualWidth, usable_ - n + 1));
    long long lowest = static_cast<long long>(left_) + k;
    // Leaves one cell for each field after k. With left 0, usable 10, three fields and k = 1, a
    // width of 20 becomes 8, and lowest and highest are both 1.
    long long highest = static_cast<long long>(left_) + usable_ - width - (n - 1 - k);
    // When there are more fields than cells the fields before keep their cell.
    long long start = std::max(lowest, std::min<long long>(field.x, highest));
    field.actualWidth = ToInt(width);
    field.x = ToInt(start);

    // Pushing runs outward from k and stops at the first neighbour that does not overlap, so
    // fields beyond it keep their place and width.
    for (int i = k; i >= 1; --i) {
        ColumnInfo& before = fields_[static_cast<size_t>(i - 1)];
        const ColumnInfo& at = fields_[static_cast<size_t>(i)];
        if (End(before) <= at.x)
            break;
        before.actualWidth = 1;
        before.x = ToInt(at.x - 1LL);
    }
    for (int i = k; i + 1 < n; ++i) {
        const ColumnInfo& at = fields_[static_cast<size_t>(i)];
        ColumnInfo& after = fields_[static_cast<size_t>(i + 1)];
        if (End(at) <= after.x)
            break;
        after.x = ToInt(End(at));
        after.actualWidth = 1;
    }
}

RuleMessage FieldLayoutModel::ValidateOk() const
{
    for (const ColumnInfo& field : fields_) {
        if (field.actualWidth <= 0)
            return RuleMessage(wxTRANSLATE("Field width cannot be zero."));
    }
    return RuleMessage();
}

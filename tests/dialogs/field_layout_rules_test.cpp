/*
 * Drives FieldLayoutModel as a field list would: spans go in, an item is selected, Insert, Delete
 * or ApplyEdit changes the layout, and the result is read back as list text. Two numberings meet
 * here: the texts and the spans given to Model are 1-based and inclusive, while FieldSpan and
 * ColumnInfo hold a 0-based start and a width in cells. ReadFieldProperties turns typed texts into
 * a FieldSpan, ValidateFieldProperties refuses a stop before the start, and ApplyEdit fits the
 * span among its neighbours. A RuleMessage that tests false means there is nothing to object to.
 */
#include <climits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "dialogs/kalto_field_layout_rules.h"

namespace {

// Fields as the list shows them: "start-stop" (1-based, inclusive).
std::vector<std::string> Shown(const FieldLayoutModel& model)
{
    std::vector<std::string> items;
    for (int i = 0; i < model.Count(); ++i)
        items.push_back(std::string(model.ItemText(i, 1).Data()) + "-" + model.ItemText(i, 2).Data());
    return items;
}

// A model over shown spans ("start-stop" pairs, 1-based), item 0 selected.
FieldLayoutModel Model(int left, int width, const std::vector<std::pair<int, int>>& shown)
{
    PtrArray<ColumnInfo> columns;
    for (const auto& span : shown) {
        ColumnInfo* column = new ColumnInfo;
        column->x = span.first - 1;
        // Inclusive ends need the + 1: {3, 14} becomes x 2 and width 12. A pair such as {21, 20}
        // gives width 0, which one test relies on.
        column->actualWidth = span.second - span.first + 1;
        columns.Add(column);
    }
    FieldLayoutModel model(left, width);
    model.SetFields(columns);
    return model;
}

using Items = std::vector<std::string>;

TEST(FieldLayoutRules, TheWorkedExample)
{
    FieldLayoutModel model = Model(2, 36, {{3, 14}, {15, 26}, {27, 38}});
    model.Select(1);
    ByteString start, stop;
    model.EditTexts(start, stop);
    EXPECT_STREQ(start.Data(), "15");
    EXPECT_STREQ(stop.Data(), "26");
    FieldSpan span = ReadFieldProperties(ByteString("3"), ByteString("40"));
    EXPECT_EQ(span.start, 2);
    EXPECT_EQ(span.width, 38);
    // The usable cells are shown as 3 to 38. The request for 3-40 would cover them all, but the
    // fields before and after must keep one cell each, 3 and 38, so the edited field gets 4-37.
    model.ApplyEdit(span);
    EXPECT_EQ(Shown(model), (Items{"3-3", "4-37", "38-38"}));
}

TEST(FieldLayoutRules, InsertSplitsTheSelectedField)
{
    struct Case {
        const char* name;
        int left;
        int width;
        std::vector<std::pair<int, int>> fields;
        int selected;
        Items result;
        int newSelection;
    };
    // A split gives the old field the smaller half: 5 cells become 2 and 3. A single cell on the
    // last usable cell cannot be split or extended, so the old field moves left to 39 and the new
    // one takes 40.
    const Case cases[] = {
        {"the whole width", 0, 40, {{1, 40}}, 0, {"1-20", "21-40"}, 1},
        {"an odd width gives the new field the larger half", 0, 40, {{1, 5}, {6, 40}}, 0, {"1-2", "3-5", "6-40"}, 1},
        // A following field that now overlaps is pushed right, one cell wide.
        {"one cell with room to its right", 0, 40, {{1, 1}, {2, 40}}, 0, {"1-1", "2-2", "3-3"}, 1},
        {"one cell on the last usable cell", 0, 40, {{1, 10}, {40, 40}}, 1, {"1-10", "39-39", "40-40"}, 2},
        {"nothing selected puts a field first", 2, 36, {}, -1, {"3-38"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FieldLayoutModel model = Model(c.left, c.width, c.fields);
        model.Select(c.selected);
        EXPECT_FALSE(model.Insert());
        EXPECT_EQ(Shown(model), c.result);
        // The new field becomes the selected one, directly after the field it was split from, or
        // item 0 when the list was empty.
        EXPECT_EQ(model.Selection(), c.newSelection);
        EXPECT_FALSE(model.ValidateOk());
    }
}

TEST(FieldLayoutRules, InsertNeedsACellForTheNewField)
{
    // Three fields on three cells leave nothing to give away, so the insert is refused and the
    // layout stays as it was.
    FieldLayoutModel model = Model(0, 3, {{1, 1}, {2, 2}, {3, 3}});
    RuleMessage message = model.Insert();
    ASSERT_TRUE(message);
    EXPECT_STREQ(message.text, "There is insufficient room for another field.");
    EXPECT_EQ(Shown(model), (Items{"1-1", "2-2", "3-3"}));

    // Here there are already more fields than cells; the insert must be refused just the same and
    // not change the count.
    FieldLayoutModel crowded = Model(0, 2, {{1, 1}, {2, 2}, {3, 3}});
    EXPECT_TRUE(crowded.Insert());
    EXPECT_EQ(crowded.Count(), 3);
}

TEST(FieldLayoutRules, DeleteGivesTheCellsToANeighbour)
{
    struct Case {
        int selected;
        Items result;
        int newSelection;
    };
    // The field after the deleted one grows left over its cells; when the last is deleted, the one
    // before grows right. A selection out of range acts as the nearest item: 7 as the last, -1 as
    // the first.
    const Case cases[] = {
        {0, {"1-20", "21-40"}, 0}, {1, {"1-10", "11-40"}, 1},  {2, {"1-10", "11-40"}, 1},
        {7, {"1-10", "11-40"}, 1}, {-1, {"1-20", "21-40"}, 0},
    };
    for (const Case& c : cases) {
        FieldLayoutModel model = Model(0, 40, {{1, 10}, {11, 20}, {21, 40}});
        model.Select(c.selected);
        model.Delete();
        EXPECT_EQ(Shown(model), c.result) << c.selected;
        EXPECT_EQ(model.Selection(), c.newSelection) << c.selected;
    }
}

TEST(FieldLayoutRules, TheLastFieldCanGoAndComeBack)
{
    FieldLayoutModel model = Model(0, 40, {{1, 40}});
    model.Delete();
    EXPECT_EQ(model.Count(), 0);
    // Deleting from an empty list must do nothing.
    model.Delete();
    // Filled beforehand, so that the empty result shows EditTexts clearing the text when no field
    // is selected.
    ByteString start("x"), stop("y");
    model.EditTexts(start, stop);
    EXPECT_EQ(start.Length(), 0);
    // An edit with no field to apply to must not create one.
    model.ApplyEdit(FieldSpan{5, 5});
    EXPECT_EQ(model.Count(), 0);
    EXPECT_FALSE(model.ValidateOk());
    PtrArray<ColumnInfo> out;
    // Put in beforehand to show that GetFields replaces what the array holds and does not add to
    // it.
    out.Add(new ColumnInfo);
    model.GetFields(out);
    EXPECT_EQ(out.Count(), 0);

    // With no fields left, the new one takes the whole usable width.
    EXPECT_FALSE(model.Insert());
    EXPECT_EQ(Shown(model), (Items{"1-40"}));
    EXPECT_EQ(model.Selection(), 0);
}

TEST(FieldLayoutRules, EditsArePlacedWithinTheUsableWidth)
{
    struct Case {
        const char* name;
        const char* start;
        const char* stop;
        Items result;
    };
    // Position wins over neighbours, but each neighbour keeps a cell. Start 0 and stop 15 ask for
    // 16 cells, and the first free start is cell 2, giving 2-17. For 35-44 the 10 cells must end
    // at 39, giving 30-39. Neighbours that are not in the way stay put, so 12-12 leaves cell 11 in
    // no field.
    const Case cases[] = {
        {"start 0 moves to the first cell left for it", "0", "15", {"1-1", "2-17", "21-40"}},
        {"letters read as 0", "abc", "15", {"1-1", "2-17", "21-40"}},
        {"stop equal to start is one cell", "12", "12", {"1-10", "12-12", "21-40"}},
        {"too wide keeps a cell for each other field", "15", "90", {"1-1", "2-39", "40-40"}},
        {"past the end moves back", "35", "44", {"1-10", "30-39", "40-40"}},
        {"huge numbers do not overflow", "-99999999999", "99999999999", {"1-1", "2-39", "40-40"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FieldLayoutModel model = Model(0, 40, {{1, 10}, {11, 20}, {21, 40}});
        model.Select(1);
        FieldSpan span = ReadFieldProperties(ByteString(c.start), ByteString(c.stop));
        // Positions outside the usable width are not refused; ApplyEdit moves or trims them.
        ASSERT_FALSE(ValidateFieldProperties(span));
        model.ApplyEdit(span);
        EXPECT_EQ(Shown(model), c.result);
        EXPECT_FALSE(model.ValidateOk());
    }
}

TEST(FieldLayoutRules, StopBeforeStartIsRefused)
{
    // An empty stop reads as 0 and so lies before 5. The huge pair checks that the difference does
    // not overflow into a width that looks valid.
    const char* cases[][2] = {{"12", "11"}, {"99999999999", "-99999999999"}, {"5", ""}};
    for (const auto& c : cases) {
        RuleMessage message = ValidateFieldProperties(ReadFieldProperties(ByteString(c[0]), ByteString(c[1])));
        ASSERT_TRUE(message) << c[0] << ' ' << c[1];
        EXPECT_STREQ(message.text, "Stop position cannot be less than start position.");
    }
}

TEST(FieldLayoutRules, WidthsStayPositive)
{
    // A field that arrives with no width is refused at OK until edited.
    FieldLayoutModel model = Model(0, 40, {{1, 20}, {21, 20}});
    // The pair {21, 20} gave the second field width 0.
    RuleMessage message = model.ValidateOk();
    ASSERT_TRUE(message);
    EXPECT_STREQ(message.text, "Field width cannot be zero.");
    model.Select(1);
    // Applying the field's own span unchanged is enough to raise its width to 1.
    model.ApplyEdit(model.Span(1));
    EXPECT_FALSE(model.ValidateOk());
    EXPECT_EQ(model.Span(1).width, 1);

    // More fields than cells (the page was narrowed): an edit keeps every
    // width at least 1, fields before the edited one keep their cell, and
    // the ones after run past the usable width.
    FieldLayoutModel crowded = Model(0, 2, {{1, 1}, {2, 2}, {3, 3}, {4, 4}});
    crowded.Select(1);
    // Asks for 5 cells from the very first one. Field 0 keeps its cell, so the edited field starts
    // at cell 2, and its width falls to 1 as there is no room for more.
    crowded.ApplyEdit(FieldSpan{0, 5});
    EXPECT_EQ(Shown(crowded), (Items{"1-1", "2-2", "3-3", "4-4"}));
    // Running past the usable width is no reason to refuse at OK, as long as the widths are
    // positive.
    EXPECT_FALSE(crowded.ValidateOk());
}

TEST(FieldLayoutRules, ListTexts)
{
    FieldLayoutModel model = Model(0, 40, {{5, 22}});
    EXPECT_STREQ(model.ItemText(0, 0).Data(), "1");
    EXPECT_STREQ(model.ItemText(0, 1).Data(), "5");
    EXPECT_STREQ(model.ItemText(0, 2).Data(), "22");
    // A column or an item that does not exist gives an empty text, with negative items included.
    EXPECT_EQ(model.ItemText(0, 3).Length(), 0);
    EXPECT_EQ(model.ItemText(1, 0).Length(), 0);
    EXPECT_EQ(model.ItemText(-1, 0).Length(), 0);
}

TEST(FieldLayoutRules, RecordsKeepTheirOtherValues)
{
    PtrArray<ColumnInfo> in;
    ColumnInfo* column = new ColumnInfo;
    column->padding = 3;
    column->width = 7;
    column->x = 3;
    column->actualWidth = 7;
    in.Add(column);
    FieldLayoutModel model(0, 40);
    model.SetFields(in);
    // No Select is needed, since SetFields leaves item 0 selected.
    model.ApplyEdit(FieldSpan{4, 8});
    PtrArray<ColumnInfo> out;
    model.GetFields(out);
    ASSERT_EQ(out.Count(), 1);
    EXPECT_EQ(out[0]->padding, 3);
    // An edit writes x and actualWidth; width and padding pass through as they came in.
    EXPECT_EQ(out[0]->width, 7);
    EXPECT_EQ(out[0]->x, 4);
    EXPECT_EQ(out[0]->actualWidth, 8);
}

}  // namespace

/*
 * Checks the rules behind the paragraph dialog without opening a window. ReadParagraphFields turns
 * texts into values and flags, ValidateParagraph reports the first rule they break, and
 * ParagraphFieldTexts goes the other way, from values to texts. ParagraphRooms gathers from the
 * document's node list the field widths and own indents that the last of the checks measures
 * against. Values and flags are passed as a pair throughout: a flag of 1 shows the item as empty
 * and keeps its value out of the checks.
 */
#include <climits>
#include <iterator>
#include <vector>

#include <gtest/gtest.h>

#include "dialogs/kalto_paragraph_rules.h"
#include "document/kalto_limits.h"

namespace {

// Takes the button first and then the texts in the dialog's order: First, Left, Right, Above,
// Inside, Below.
ParagraphFields Fields(int button, const char* first, const char* left, const char* right, const char* above,
                       const char* inside, const char* below)
{
    ParagraphFields fields;
    fields.alignButton = button;
    fields.indents[0] = first;
    fields.indents[1] = left;
    fields.indents[2] = right;
    fields.spacings[0] = above;
    fields.spacings[1] = inside;
    fields.spacings[2] = below;
    return fields;
}

TEST(ParagraphRules, ButtonsGiveAlignmentAndFlag)
{
    const struct {
        int button;
        int align;
        // Buttons 0 to 2 are the alignment itself. Button 3 gives alignment 0 with the flag set,
        // and -1, no button checked, leaves the alignment at the 2 put in below.
        int flag;
    } cases[] = {{0, 0, 0}, {1, 1, 0}, {2, 2, 0}, {3, 0, 1}, {-1, 2, 1}};
    for (const auto& c : cases) {
        ParagraphInfo values;
        ParagraphInfo differs;
        values.align = 2;  // kept when no button is checked
        // Set beforehand, so that the 0 expected for buttons 0 to 2 shows that the flag is cleared
        // and not merely left alone.
        differs.align = 1;
        ReadParagraphFields(Fields(c.button, "", "", "", "", "", ""), values, differs);
        EXPECT_EQ(values.align, c.align) << c.button;
        EXPECT_EQ(differs.align, c.flag) << c.button;
    }
}

TEST(ParagraphRules, OnlyAnEmptyFieldIsUnspecified)
{
    ParagraphInfo values;
    ParagraphInfo differs;
    // Reading reports no errors. A number is taken from the start of the text, so "3x" gives 3,
    // while " " and "x3" give a specified 0. "-2" comes through unchanged, because refusing
    // negatives is left to ValidateParagraph.
    ReadParagraphFields(Fields(0, "", " ", "3x", "x3", "-2", "7"), values, differs);
    const int expectedIndents[3] = {0, 0, 3};
    const int expectedIndentFlags[3] = {1, 0, 0};
    const int expectedSpacings[3] = {0, -2, 7};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(values.indents[i], expectedIndents[i]) << i;
        EXPECT_EQ(differs.indents[i], expectedIndentFlags[i]) << i;
        EXPECT_EQ(values.spacings[i], expectedSpacings[i]) << i;
        EXPECT_EQ(differs.spacings[i], 0) << i;
    }
}

TEST(ParagraphRules, UnspecifiedItemsShowEmpty)
{
    ParagraphInfo values;
    // The items not set below count on a new ParagraphInfo being zero, which means specified.
    ParagraphInfo differs;
    values.align = 1;
    values.indents[0] = 4;
    values.indents[1] = 2;
    values.spacings[2] = 1;
    // Hides the 2 set above: indents[1] must come out empty while its neighbour still shows 4.
    differs.indents[1] = 1;
    ParagraphFields fields = ParagraphFieldTexts(values, differs);
    EXPECT_EQ(fields.alignButton, ALIGN_BUTTON_CENTRE);
    EXPECT_STREQ(fields.indents[0].Data(), "4");
    EXPECT_STREQ(fields.indents[1].Data(), "");
    EXPECT_STREQ(fields.spacings[2].Data(), "1");

    // The flag outranks the value: the alignment is still 1, yet the Unspecified button is chosen.
    differs.align = 1;
    EXPECT_EQ(ParagraphFieldTexts(values, differs).alignButton, ALIGN_BUTTON_UNSPECIFIED);
    differs.align = 0;
    // With the flag cleared again, an alignment that matches none of the buttons checks no button
    // at all.
    values.align = 7;
    EXPECT_EQ(ParagraphFieldTexts(values, differs).alignButton, ALIGN_BUTTON_NONE);
}

TEST(ParagraphRules, EverythingUnspecifiedPassesAndComesBackUnspecified)
{
    ParagraphInfo values;
    ParagraphInfo differs;
    ReadParagraphFields(Fields(3, "", "", "", "", "", ""), values, differs);
    // A RuleMessage converts to false when there is nothing to report.
    EXPECT_FALSE(ValidateParagraph(values, differs));
    EXPECT_EQ(differs.align, 1);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(differs.indents[i], 1);
        EXPECT_EQ(differs.spacings[i], 1);
    }
}

TEST(ParagraphRules, MessagesInTheirOrder)
{
    const char* kNegativeIndent = "Indents cannot be negative.";
    const char* kNegativeSpacing = "Spacings cannot be negative.";
    const char* kBigIndent = "Indents cannot be greater than %d.";
    const char* kBigSpacing = "Spacings cannot be greater than %d.";
    const struct {
        // The order is negative indent, negative spacing, large indent, large spacing, whichever
        // field comes first: a First of 99999999999 together with an Above of -1 gives the
        // negative spacing message. Numbers too big for an int must keep their sign, so that
        // -99999999999 is still reported as negative.
        ParagraphFields fields;
        const char* message;
    } cases[] = {
        {Fields(0, "0", "0", "0", "0", "0", "0"), nullptr},
        {Fields(0, "", "", "-1", "", "-1", ""), kNegativeIndent},
        {Fields(0, "0", "0", "0", "0", "0", "-1"), kNegativeSpacing},
        {Fields(0, "99999999999", "0", "0", "-1", "0", "0"), kNegativeSpacing},
        {Fields(0, "0", "0", "99999999999", "0", "99999999999", "0"), kBigIndent},
        {Fields(0, "0", "0", "0", "0", "2000000000", "0"), kBigSpacing},
        {Fields(0, "-99999999999", "0", "0", "0", "0", "0"), kNegativeIndent},
    };
    for (const auto& c : cases) {
        ParagraphInfo values;
        ParagraphInfo differs;
        ReadParagraphFields(c.fields, values, differs);
        RuleMessage message = ValidateParagraph(values, differs);
        if (!c.message) {
            EXPECT_FALSE(message);
            continue;
        }
        ASSERT_TRUE(message);
        // The text still holds its %d. The number travels apart from it in args, so the template
        // can be compared as it stands.
        EXPECT_STREQ(message.text, c.message);
    }
}

TEST(ParagraphRules, IndentsMustLeaveACellForTextInEveryFieldTheParagraphsSitIn)
{
    const char* kNoCell = "The indents leave no cell for text in a field of %d cells.";
    // Two paragraphs: one in a field of 40 cells without indents, one in a
    // field of 20 with a first-line indent of 2.
    const std::vector<ParagraphRoom> rooms = {{40, {0, 0, 0}}, {20, {2, 0, 0}}};
    // First plus Right, and Left plus Right, must each stay below the field's width; First and
    // Left are not added together. In 20 cells, First 19 with Left 19 fits, First 10 with Right 9
    // leaves one cell, and Left 15 with Right 5 leaves none. With First unspecified, the
    // paragraph's own 2 counts: 2 + 18 is refused and 2 + 17 passes.
    const struct {
        const char* name;
        ParagraphFields fields;
        const char* message;
        int width;  // the field the message names
    } cases[] = {
        {"all that fits", Fields(0, "19", "19", "0", "0", "0", "0"), nullptr, 0},
        {"one cell left in the narrow field", Fields(0, "10", "0", "9", "0", "0", "0"), nullptr, 0},
        {"far past both fields", Fields(0, "10000", "39", "39", "0", "0", "0"), kNoCell, 20},
        {"the first line fills the narrow field", Fields(0, "20", "0", "0", "0", "0", "0"), kNoCell, 20},
        {"the following lines fill it", Fields(0, "0", "15", "5", "0", "0", "0"), kNoCell, 20},
        {"a right indent alone", Fields(0, "0", "0", "40", "0", "0", "0"), kNoCell, 20},
        // Left unspecified, the first-line indent is each paragraph's own.
        {"the narrow field's own first indent", Fields(3, "", "0", "18", "0", "0", "0"), kNoCell, 20},
        {"its own first indent with room", Fields(3, "", "0", "17", "0", "0", "0"), nullptr, 0},
        {"every indent unspecified", Fields(3, "", "", "", "5", "5", "5"), nullptr, 0},
        // The earlier checks come first.
        {"a negative spacing too", Fields(0, "10000", "0", "0", "-1", "0", "0"), "Spacings cannot be negative.", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ParagraphInfo values;
        ParagraphInfo differs;
        ReadParagraphFields(c.fields, values, differs);
        RuleMessage message = ValidateParagraph(values, differs, rooms);
        if (!c.message) {
            EXPECT_FALSE(message) << message.text;
            continue;
        }
        ASSERT_TRUE(message);
        EXPECT_STREQ(message.text, c.message);
        if (c.width) {
            // Where both fields are too narrow, as with a Right of 40, the message names the one
            // of 20 cells although the one of 40 comes first in rooms.
            EXPECT_EQ(message.args[0], c.width);
        }
    }
    // Indents that fill the narrow field are refused only where a paragraph
    // sits in it.
    ParagraphInfo values;
    ParagraphInfo differs;
    // Leaves 20 of 40 cells free, but none of 20.
    values.indents[0] = 20;
    EXPECT_FALSE(ValidateParagraph(values, differs, {{40, {0, 0, 0}}}));
    EXPECT_TRUE(ValidateParagraph(values, differs, rooms));
}

TEST(ParagraphRules, TheRoomsAreTheParagraphsWithTheirFieldsWidths)
{
    // A field of 12 cells with two paragraphs, then one of 28.
    DocNode* column1 = DocNode::InitColumn(new ColumnInfo);
    column1->AsColumn()->actualWidth = 12;
    ParagraphInfo* indented = new ParagraphInfo;
    indented->indents[0] = 3;
    indented->indents[2] = 1;
    DocNode* a = DocNode::InitParagraph(indented);
    DocNode* b = DocNode::InitParagraph(new ParagraphInfo);
    DocNode* column2 = DocNode::InitColumn(new ColumnInfo);
    column2->AsColumn()->actualWidth = 28;
    DocNode* c = DocNode::InitParagraph(new ParagraphInfo);
    DocNode* chain[] = {column1, a, b, column2, c};
    // Linked both ways by hand, since a search for a paragraph's column has to go backwards.
    for (size_t i = 0; i + 1 < std::size(chain); ++i) {
        chain[i]->next = chain[i + 1];
        chain[i + 1]->prev = chain[i];
    }
    // Starts at the second paragraph of the first field, so its width 12 must be found behind the
    // start of the range. The column node between b and c adds no entry of its own.
    std::vector<ParagraphRoom> rooms = ParagraphRooms(b, c);
    ASSERT_EQ(rooms.size(), 2u);
    EXPECT_EQ(rooms[0].fieldWidth, 12);
    EXPECT_EQ(rooms[1].fieldWidth, 28);
    // A range of one paragraph. Its own indents must come along, as validation falls back on them
    // for unspecified items.
    rooms = ParagraphRooms(a, a);
    ASSERT_EQ(rooms.size(), 1u);
    EXPECT_EQ(rooms[0].indents[0], 3);
    EXPECT_EQ(rooms[0].indents[2], 1);
    EXPECT_TRUE(ParagraphRooms(nullptr, c).empty());
    // Given the head of the chain and called last: a, b, c and both columns must not be used after
    // it.
    FreeNodeList(column1);
}

TEST(ParagraphRules, TheLargestValuesPass)
{
    ParagraphInfo values;
    ParagraphInfo differs;
    for (int i = 0; i < 3; ++i) {
        values.indents[i] = kMaxParagraphIndent;
        values.spacings[i] = kMaxParagraphSpacing;
    }
    // The limits themselves are allowed. No rooms are passed, so the indents are not measured
    // against a field.
    EXPECT_FALSE(ValidateParagraph(values, differs));
    values.spacings[1] = kMaxParagraphSpacing + 1;
    RuleMessage message = ValidateParagraph(values, differs);
    // One above the limit is refused, and the message carries the limit, not the value entered.
    ASSERT_EQ(message.argCount, 1);
    EXPECT_EQ(message.args[0], kMaxParagraphSpacing);
    differs.spacings[1] = 1;  // an unspecified item is never checked
    EXPECT_FALSE(ValidateParagraph(values, differs));
}

}  // namespace

// Read through AT-SPI as a screen reader reads the program.
#include <gtest/gtest.h>

#include <sstream>

#include "dialogs/kalto_column_layout_dialog.h"
#include "dialogs/kalto_instant_message_dialog.h"
#include "kalto_gui_test.h"
#include "sample_dialog.h"

namespace {

using kalto_test::AccessibleNode;
using kalto_test::FindAccessible;

// Lays the tree out as text for failure messages, one node to a line: two spaces of indent per
// level, then role, name, position and size. A node at depth 2 starts after four spaces.
std::string Describe(const std::vector<AccessibleNode>& nodes)
{
    std::ostringstream out;
    for (const AccessibleNode& node : nodes) {
        out << std::string(node.depth * 2, ' ') << node.role << " '" << node.name << "' " << node.x << "," << node.y
            << " " << node.width << "x" << node.height << "\n";
    }
    return out.str();
}

// Adds each comparison as 0 or 1. Only exact matches count: a search for " " finds a name of one
// space, not an empty one.
int CountNamed(const std::vector<AccessibleNode>& nodes, const std::string& name)
{
    int count = 0;
    for (const AccessibleNode& node : nodes)
        count += node.name == name;
    return count;
}

// Shared edges count as inside, so a rectangle that fills the other exactly passes. Both must be
// measured from the same origin.
bool Inside(const AccessibleNode& inner, const AccessibleNode& outer)
{
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

class AccessibilityTest : public kalto_test::GuiTest {};

TEST_F(AccessibilityTest, AFieldAndItsLabelAreReadByTheLabelsWords)
{
    SampleDialog dialog;
    dialog.Show();
    // The wait comes before the tree is read, because positions and sizes are compared below.
    ASSERT_TRUE(kalto_test::WaitUntilDrawn(&dialog, false));
    std::vector<AccessibleNode> nodes;
    ASSERT_TRUE(kalto_test::ReadAccessibleTree(nodes, "Search Backwards"));
    const std::string tree = Describe(nodes);

    const AccessibleNode* window = FindAccessible(nodes, "dialog", "Go To");
    ASSERT_NE(window, nullptr) << tree;
    const AccessibleNode* page = FindAccessible(nodes, "text", "Page:");
    ASSERT_NE(page, nullptr) << tree;
    EXPECT_NE(FindAccessible(nodes, "text", "Row:"), nullptr) << tree;
    EXPECT_NE(FindAccessible(nodes, "label", "Page:"), nullptr) << tree;
    EXPECT_EQ(CountNamed(nodes, " "), 0) << "no label is a blank\n" << tree;
    EXPECT_NE(FindAccessible(nodes, "text", "Source:"), nullptr) << tree;
    EXPECT_NE(FindAccessible(nodes, "radio button", "Grade 1 U.S. English"), nullptr) << tree;
    EXPECT_NE(FindAccessible(nodes, "check box", "Search Backwards"), nullptr) << tree;
    // GTK reports the dialog with its frame, and its first child is the
    // client area, in which the controls lie.
    const AccessibleNode& client = window[1];
    // The node right after the window is its first child only if it lies one level deeper; a
    // sibling would have the same depth.
    ASSERT_EQ(client.depth, window->depth + 1) << tree;
    // The nodes' positions are compared in screen coordinates, so the client area's corner (0, 0)
    // is converted first.
    const wxPoint origin = dialog.ClientToScreen(wxPoint(0, 0));
    const wxSize size = dialog.GetClientSize();
    EXPECT_EQ(wxRect(client.x, client.y, client.width, client.height), wxRect(origin, size)) << tree;
    EXPECT_TRUE(Inside(client, *window)) << tree;
    EXPECT_TRUE(Inside(*page, client)) << tree;
}

// A screen reader reads a field up to the end of the run of text
// attributes it is at: every field of the program reports its whole value
// as one run, a Chinese one as much as ASCII braille, so that it is heard
// whole and not as its first character.
TEST_F(AccessibilityTest, AFieldReportsItsWholeValueAsOneRunOfAttributes)
{
    SampleDialog dialog;
    const struct {
        wxTextCtrl* field;
        const char* name;
        const char* value;
        // Counts characters, not bytes: the Chinese value has nine bytes of UTF-8 but three
        // characters, at offsets 0 to 2.
        int characters;
    } fields[] = {
        {dialog.page, "Page:", "\xe9\xa6\x99\xe6\xb8\xaf\xe6\x98\xaf", 3},  // 香港是
        {dialog.row, "Row:", "h3k;a", 5},
    };
    for (const auto& f : fields)
        f.field->ChangeValue(wxString::FromUTF8(f.value));
    dialog.Show();
    ASSERT_TRUE(kalto_test::WaitUntilDrawn(&dialog, false));
    for (const auto& f : fields) {
        std::vector<std::string> steps;
        // One question for each character a reader may stand at: "run:0" to "run:2" for the
        // Chinese value.
        for (int offset = 0; offset < f.characters; ++offset)
            steps.push_back("run:" + std::to_string(offset));
        const std::vector<std::vector<std::string>> answers = kalto_test::ProbeAccessibleText("text", f.name, steps);
        // Stops on a short answer, since the loop below indexes the answers by offset.
        ASSERT_EQ(answers.size(), steps.size()) << f.name;
        for (int offset = 0; offset < f.characters; ++offset) {
            // An answer repeats the offset and gives the run's start and end: offset 1 of the
            // Chinese value must give run, 1, 0, 3.
            const std::vector<std::string> expected = {"run", std::to_string(offset), "0",
                                                       std::to_string(f.characters)};
            EXPECT_EQ(answers[offset], expected) << f.name << " at " << offset;
        }
    }
    dialog.Hide();
}

TEST_F(AccessibilityTest, AnInstantMessageIsANotificationNamedByItsMessage)
{
    KaltoInstantMessageDialog box(nullptr, wxS("Overwrite Mode"));
    box.Show();
    ASSERT_TRUE(kalto_test::WaitUntilDrawn(&box, false));
    std::vector<AccessibleNode> nodes;
    ASSERT_TRUE(kalto_test::ReadAccessibleTree(nodes, "Overwrite Mode"));
    const std::string tree = Describe(nodes);
    // The box and the label in it must both carry the message, so each role is looked up with the
    // same words.
    EXPECT_NE(FindAccessible(nodes, "notification", "Overwrite Mode"), nullptr) << tree;
    EXPECT_NE(FindAccessible(nodes, "label", "Overwrite Mode"), nullptr) << tree;
    box.Hide();
}

// The fields' list is read as a table: its name, its column headers and
// each field's number, start and stop.
TEST_F(AccessibilityTest, TheFieldLayoutListIsReadAsATableOfItsFields)
{
    KaltoColumnLayoutDialog dialog(2, 36);
    PtrArray<ColumnInfo> columns;
    // Start counted from 0, and width: cells 2 to 13 and 14 to 37, which together fill the 36
    // usable cells after the left margin of 2.
    for (const auto& [x, width] : {std::pair<int, int>{2, 12}, {14, 24}}) {
        ColumnInfo* column = new ColumnInfo;
        column->x = x;
        column->actualWidth = width;
        columns.Add(column);
    }
    dialog.SetFields(columns);
    dialog.Show();
    ASSERT_TRUE(kalto_test::WaitUntilDrawn(&dialog, false));
    std::vector<AccessibleNode> nodes;
    ASSERT_TRUE(kalto_test::ReadAccessibleTree(nodes, "Field Layout"));
    const std::string tree = Describe(nodes);
    const AccessibleNode* table = FindAccessible(nodes, "table", "Field Layout");
    ASSERT_NE(table, nullptr) << tree;
    std::vector<std::string> cells;
    // Descendants follow their node directly and are deeper, so the walk ends at the first node on
    // the table's level or above. The end of the list is tested before a node is read.
    for (const AccessibleNode* node = table + 1; node != nodes.data() + nodes.size() && node->depth > table->depth;
         ++node) {
        if (node->role == "table cell")
            cells.push_back(node->name);
    }
    // Row by row: number, start, stop. Positions are shown from 1, so start 2 reads as 3, and the
    // stop is start plus width, 2 + 12 = 14.
    EXPECT_EQ(cells, (std::vector<std::string>{"1", "3", "14", "2", "15", "38"})) << tree;
    for (const char* header : {"Field", "Start", "Stop"})
        EXPECT_NE(FindAccessible(nodes, "table column header", header), nullptr) << header << "\n" << tree;
    dialog.Hide();
}

}  // namespace

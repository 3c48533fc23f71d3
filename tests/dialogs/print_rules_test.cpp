/*
 * Checks the print dialog's decisions as plain function calls on tables of cases, with no window
 * opened: which queue is chosen at first, whether printing starts out going to a file, what the
 * destination line says, and what OK refuses. Print queues come from the fixture, so no real print
 * system is asked. Range handling is tested in two stages, as text fields read into numbers and
 * then as numbers judged against the document's pages. The loops put each row's inputs in a trace,
 * because a failure would otherwise show just the shared assertion line.
 */
#include <climits>
#include <string>

#include <gtest/gtest.h>

#include "dialogs/kalto_print_rules.h"
#include "print_queues_fixture.h"

namespace {

TEST(PrintRules, TheLastPrintsQueueComesFirstThenTheDefaultThenTheFirst)
{
    // Rows run from the strongest claim to the weakest. With office as default and embosser as the
    // last one used, the answer is 1, so the remembered queue beats the default.
    const struct {
        std::initializer_list<const char*> queues;
        const char* last;
        // An index into the queues in the order given, or -1 when the list is empty, even if a
        // last queue is remembered.
        int chosen;
    } cases[] = {
        {{"office*", "embosser"}, "", 0},
        {{"office", "embosser*"}, "", 1},
        {{"office*", "embosser"}, "embosser", 1},
        // A queue removed since the last print: the default again.
        {{"office", "embosser*"}, "gone", 1},
        // No default: the first, so that the dialog always names one.
        {{"office", "embosser"}, "", 0},
        {{"embosser"}, "", 0},
        {{}, "embosser", -1},
        {{}, "", -1},
    };
    for (const auto& c : cases) {
        // The fixture strips the '*' from the name and sets the default flag instead, so
        // "embosser*" is still matched by a remembered "embosser".
        const PrintQueueList list = MadeUpPrintQueues(c.queues);
        SCOPED_TRACE(testing::Message() << list.queues.Count() << " queues, last \"" << c.last << "\"");
        EXPECT_EQ(InitialPrintQueue(list.queues, ByteString(c.last)), c.chosen);
    }
}

TEST(PrintRules, WithoutAPrinterTheDialogSaysSoAndPrintsToAFile)
{
    // These three lists hold no queues and differ in their error alone: no reason, a reason, and a
    // reason with the unreachable flag. That difference selects the wording expected below.
    const PrintQueueList none = MadeUpPrintQueues({});
    const PrintQueueList unlisted = MadeUpPrintQueues({}, "Forbidden");
    const PrintQueueList unreachable = MadeUpPrintQueues({}, "Connection refused", true);
    const PrintQueueList two = MadeUpPrintQueues({"office*", "embosser"});
    EXPECT_TRUE(InitialPrintToFile(none));
    EXPECT_TRUE(InitialPrintToFile(unreachable));
    EXPECT_TRUE(InitialPrintToFile(unlisted));
    EXPECT_FALSE(InitialPrintToFile(two));

    const struct {
        // A reference to one of the lists above, so those must be declared before the table and
        // outlive it.
        const PrintQueueList& list;
        // The index of the selected queue, with -1 for no selection.
        int queue;
        bool toFile;
        // The untranslated pattern, compared with its %s still in place; the text meant for it is
        // checked apart as the detail. For list two and queue 1 that is "embosser", for an
        // unlisted system the reason "Forbidden".
        const char* format;
        const char* detail;
        const char* refused;  // null when OK prints
    } cases[] = {
        {two, 1, false, "The braille goes to the printer \"%s\".", "embosser", nullptr},
        {two, 0, false, "The braille goes to the printer \"%s\".", "office", nullptr},
        {two, 1, true, "The braille goes to a file, which you name after OK.", "", nullptr},
        {two, -1, false, "Choose the printer the braille goes to.", "", "Choose the printer the braille goes to."},
        {none, -1, true, "No printer is set up: the braille can only go to a file.", "", nullptr},
        {none, -1, false, "No printer is set up: the braille can only go to a file.", "",
         "There is no printer to send the braille to. Choose Print to File."},
        {unlisted, -1, true, "The printers cannot be listed (%s): the braille can only go to a file.", "Forbidden",
         nullptr},
        {unlisted, -1, false, "The printers cannot be listed (%s): the braille can only go to a file.", "Forbidden",
         "There is no printer to send the braille to. Choose Print to File."},
        {unreachable, -1, true, "The print service cannot be reached (%s): the braille can only go to a file.",
         "Connection refused", nullptr},
        {unreachable, -1, false, "The print service cannot be reached (%s): the braille can only go to a file.",
         "Connection refused", "There is no printer to send the braille to. Choose Print to File."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.list.queues.Count() << " queues, queue " << c.queue << ", to file "
                                        << c.toFile);
        // Without queues the line is the same whether or not a file is chosen; the choice changes
        // just the refusal checked next.
        const PrintDestinationLine line = DescribePrintDestination(c.list, c.queue, c.toFile);
        EXPECT_STREQ(line.format, c.format);
        EXPECT_STREQ(line.detail.Data(), c.detail);
        const RuleMessage refused = ValidatePrintDestination(c.list, c.queue, c.toFile);
        // EXPECT_STREQ takes two null pointers as equal and null as different from an empty
        // string, so an accepted row demands a null text.
        EXPECT_STREQ(refused.text, c.refused);
    }
}

TEST(PrintRules, TheDefaultQueueIsMarkedInTheList)
{
    // Both kinds of label are needed: queue 0 carries the default mark and queue 1 does not.
    const PrintQueueList list = MadeUpPrintQueues({"office*", "embosser"});
    EXPECT_STREQ(PrintQueueLabelFormat(*list.queues[0]), "%s (default)");
    EXPECT_STREQ(PrintQueueLabelFormat(*list.queues[1]), "%s");
}

// A field that holds no whole number keeps what the dialog opened with, as a
// blank To prints to the last page; every page ignores the fields.
TEST(PrintRules, TheRangeAndCopiesAreReadFromTheFields)
{
    // The members are all pages, from, to and copies, in that order.
    const PrintRange opened{true, 1, 3, 1};
    // Reading does not judge: 3 to 2 and -4 copies come through unchanged, to be refused by the
    // later check. A leading blank is accepted in " 2", but "2x" is no whole number, so To falls
    // back to 3.
    const struct {
        PrintRangeFields fields;
        PrintRange range;
    } cases[] = {
        {{true, "2", "2", "1"}, {true, 1, 3, 1}},
        {{true, "2", "2", "3"}, {true, 1, 3, 3}},
        {{false, "2", "2", "1"}, {false, 2, 2, 1}},
        {{false, " 2", "12", "2"}, {false, 2, 12, 2}},
        {{false, "3", "2", "1"}, {false, 3, 2, 1}},
        {{false, "2", "", ""}, {false, 2, 3, 1}},
        {{false, "x", "2x", "two"}, {false, 1, 3, 1}},
        {{false, "0", "-1", "-4"}, {false, 0, -1, -4}},
        // Past the range of int a count stays past every limit.
        {{false, "1", "99999999999", "99999999999"}, {false, 1, INT_MAX, INT_MAX}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.fields.allPages ? "all" : "pages") << " from \"" << c.fields.from.Data()
                                        << "\" to \"" << c.fields.to.Data() << "\" copies \"" << c.fields.copies.Data()
                                        << "\"");
        const PrintRange range = ReadPrintRange(c.fields, opened, 1, 3);
        EXPECT_EQ(range.allPages, c.range.allPages);
        EXPECT_EQ(range.from, c.range.from);
        EXPECT_EQ(range.to, c.range.to);
        EXPECT_EQ(range.copies, c.range.copies);
    }
}

// OK refuses, before it asks for a file, what the print could only refuse
// after the dialog had gone, naming the field to correct; what it accepts is
// cut to the document's pages.
TEST(PrintRules, OkRefusesARangeWithoutPagesAndCopiesOutOfBoundsAndCutsTheRange)
{
    const char* noPages = "The document has no pages in that range.";
    const char* copies = "Copies must be between %d and %d.";
    // The field blamed depends on where the range lies. If To is before page 1, as in 0 to 0, To
    // is named; if the range starts past the last page or runs backwards, as in 3 to 2, From is
    // named.
    const struct {
        PrintRange read;
        // With 0 here the range is neither refused nor cut, so 5 to 5 stays as it is.
        int maxPage;  // the document's last page; the first is 1
        const char* refused;
        PrintField field;
        PrintRange printed;  // when accepted
    } cases[] = {
        // The one page of the document, asked for as page 5.
        {{false, 5, 5, 1}, 1, noPages, PrintField::From, {}},
        {{false, 4, 8, 1}, 3, noPages, PrintField::From, {}},
        {{false, 3, 2, 1}, 3, noPages, PrintField::From, {}},
        {{false, 0, 0, 1}, 3, noPages, PrintField::To, {}},
        {{false, 1, 0, 1}, 1, noPages, PrintField::To, {}},
        {{false, -3, -1, 1}, 3, noPages, PrintField::To, {}},
        {{false, INT_MAX, INT_MAX, 1}, 3, noPages, PrintField::From, {}},
        // Every page ignores the fields.
        {{true, 5, 5, 1}, 1, nullptr, PrintField::None, {true, 5, 5, 1}},
        {{false, 2, 2, 1}, 3, nullptr, PrintField::None, {false, 2, 2, 1}},
        {{false, 2, 12, 2}, 3, nullptr, PrintField::None, {false, 2, 3, 2}},
        {{false, 0, 2, 1}, 3, nullptr, PrintField::None, {false, 1, 2, 1}},
        {{false, -5, INT_MAX, 1}, 3, nullptr, PrintField::None, {false, 1, 3, 1}},
        // Copies 0 would silently print one.
        {{true, 1, 3, 0}, 3, copies, PrintField::Copies, {}},
        {{false, 1, 3, -4}, 3, copies, PrintField::Copies, {}},
        {{false, 1, 3, 10000}, 3, copies, PrintField::Copies, {}},
        {{false, 1, 3, INT_MAX}, 3, copies, PrintField::Copies, {}},
        {{false, 1, 3, 9999}, 3, nullptr, PrintField::None, {false, 1, 3, 9999}},
        // The range is told first.
        {{false, 5, 5, 0}, 3, noPages, PrintField::From, {}},
        // No pages known: the printing judges the range, not the copies.
        {{false, 5, 5, 2}, 0, nullptr, PrintField::None, {false, 5, 5, 2}},
        {{false, 5, 5, 0}, 0, copies, PrintField::Copies, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.read.allPages ? "all" : "pages") << " from " << c.read.from << " to "
                                        << c.read.to << " copies " << c.read.copies << " of " << c.maxPage << " pages");
        const PrintRangeCheck check = CheckPrintRange(c.read, 1, c.maxPage);
        EXPECT_STREQ(check.refused.text, c.refused);
        EXPECT_EQ(check.field, c.field);
        // This compares pointers, not text, which works because the table rows hold the very
        // pointer stored in copies above.
        if (c.refused == copies) {
            // The two arguments match the two %d of the message and give the limits 1 and 9999,
            // both of which are accepted values.
            EXPECT_EQ(check.refused.argCount, 2);
            EXPECT_EQ(check.refused.args[0], 1);
            EXPECT_EQ(check.refused.args[1], 9999);
        }
        // A refused row leaves its printed range empty as a filler, so comparing it would check
        // nothing meant.
        if (c.refused)
            continue;
        // For accepted rows the range is cut at both ends: -5 to INT_MAX in three pages becomes 1
        // to 3, while the copies stay as read.
        EXPECT_EQ(check.range.allPages, c.printed.allPages);
        EXPECT_EQ(check.range.from, c.printed.from);
        EXPECT_EQ(check.range.to, c.printed.to);
        EXPECT_EQ(check.range.copies, c.printed.copies);
    }
}

TEST(PrintRules, APrintFileTakesTheExtensionOfItsBrailleKind)
{
    EXPECT_STREQ(PrintFileExtension(PRINT_FILTER_FORMATTED), "bfm");
    EXPECT_STREQ(PrintFileExtension(PRINT_FILTER_BRAILLE), "brl");
    // The kind that takes any file yields an empty string, not null, which EXPECT_STREQ would tell
    // apart.
    EXPECT_STREQ(PrintFileExtension(PRINT_FILTER_ANY), "");
    // The chooser answers -1 when it cannot tell.
    EXPECT_STREQ(PrintFileExtension(-1), "bfm");
}

}  // namespace

/*
 * Checks the pure naming and number rules behind opening, saving and exporting files, with no
 * window or dialog shown. Most tests feed literal paths or numbers to one rule and compare the
 * result exactly, so the user-visible wording is pinned down too. The tests share no state and can
 * run in any order. The disk is touched only at the end, where file lengths are read in a
 * temporary folder.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "app/kalto_file_rules.h"
#include "io_fixture.h"

namespace {

// An ending of .klt or .btt is kept in any case and wins over the chosen filter: "story.KLT" stays
// as it is even with the template filter. Any other ending counts as part of the name, so
// "report.doc" becomes "report.doc.btt". A trailing dot is absorbed, not doubled.
TEST(FileRules, SavedNamesEndInTheDocumentsOrTheTemplatesExtension)
{
    struct Case {
        const char* chosen;
        // A plain int, so that a row can pass a value outside the known filters; 5 falls back to
        // .klt.
        int filter;
        const char* saved;
    };
    const Case cases[] = {
        {"/work/x", SAVE_FILTER_DOCUMENT, "/work/x.klt"},
        {"/work/report", SAVE_FILTER_TEMPLATE, "/work/report.btt"},
        {"/work/story.KLT", SAVE_FILTER_TEMPLATE, "/work/story.KLT"},
        {"/work/form.btt", SAVE_FILTER_DOCUMENT, "/work/form.btt"},
        {"/work/x", 5, "/work/x.klt"},
        {"/work/x.", SAVE_FILTER_DOCUMENT, "/work/x.klt"},
        // A braille, text or any other name never names the document.
        {"/work/saved.brl", SAVE_FILTER_DOCUMENT, "/work/saved.brl.klt"},
        {"/work/saved.BFM", SAVE_FILTER_DOCUMENT, "/work/saved.BFM.klt"},
        {"/work/story.txt", SAVE_FILTER_DOCUMENT, "/work/story.txt.klt"},
        {"/work/report.doc", SAVE_FILTER_TEMPLATE, "/work/report.doc.btt"},
        {"/work/old.klt.bak", SAVE_FILTER_DOCUMENT, "/work/old.klt.bak.klt"},
    };
    // EXPECT lets the later rows run after a failure, and the streamed input tells which row
    // failed.
    for (const Case& c : cases)
        EXPECT_EQ(SavePath(wxString::FromUTF8(c.chosen), c.filter), wxString::FromUTF8(c.saved)) << c.chosen;
    // The offered name has neither folder nor extension. With .klt left on, SavePath would keep it
    // even when the template filter is chosen.
    EXPECT_EQ(SaveDefaultName(ByteString("doc3.klt")), "doc3");
    EXPECT_EQ(SaveDefaultName(ByteString("/home/ann/story.klt")), "story");
    EXPECT_EQ(SaveWildcard(), "Braille Translations (*.klt)|*.klt|Braille Translation Templates (*.btt)|*.btt");
    EXPECT_EQ(SaveReplaceQuestion("/work/x.klt"), "The file \"x.klt\" already exists.\nDo you want to replace it?");
}

// With an empty path, as for a document not yet saved, the offered name comes from the display
// name.
TEST(FileRules, ExportOffersTheDocumentsNameWithTheKindsExtension)
{
    struct Case {
        const char* path;
        const char* displayName;
        ExportKind kind;
        const char* offered;
    };
    const Case cases[] = {
        {"/work/story.klt", "/work/story.klt", ExportKind::Braille, "story.brl"},
        {"/work/story.klt", "/work/story.klt", ExportKind::FormattedBraille, "story.bfm"},
        {"", "doc2.klt", ExportKind::Utf8Text, "doc2.txt"},
        {"", "notes.klt", ExportKind::GbkText, "notes.txt"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ExportDefaultName(ByteString(c.path), ByteString(c.displayName), c.kind), c.offered);
    EXPECT_EQ(ExportWildcard(ExportKind::Braille), "Braille Files (*.brl)|*.brl|All Files (*.*)|*.*");
    EXPECT_EQ(ExportWildcard(ExportKind::Big5Text), "Big-5 Text Files (*.txt)|*.txt|All Files (*.*)|*.*");
    EXPECT_EQ(ExportDialogTitle(ExportKind::FormattedBraille), "Export Formatted Braille");
    EXPECT_EQ(ExportDialogTitle(ExportKind::GbkText), "Export GBK Text");
    // Unlike SavePath, this adds an extension only where there is none, so "notes.dat" is left
    // alone.
    EXPECT_EQ(WithDefaultExtension("/work/pages", "bfm"), "/work/pages.bfm");
    EXPECT_EQ(WithDefaultExtension("/work/notes.dat", "txt"), "/work/notes.dat");
    EXPECT_EQ(ExportReplaceQuestion("/work/story.brl"),
              "A file named \"story.brl\" already exists.\nDo you want to replace it?");
}

TEST(FileRules, AnExportThatLeftCharactersOutSaysHowMany)
{
    // Nothing left out gives an empty string, which a caller can take as nothing to report.
    EXPECT_EQ(ExportUnheldMessage(ExportKind::Big5Text, 0), wxString());
    EXPECT_EQ(ExportUnheldMessage(ExportKind::Big5Text, 1),
              "The file was written without 1 character, which the Big-5 encoding cannot hold.");
    EXPECT_EQ(ExportUnheldMessage(ExportKind::GbkText, 2),
              "The file was written without 2 characters, which the GBK encoding cannot hold.");
}

// Here the last extension is replaced, where SavePath would append: "a.b.txt" gives "a.b.klt",
// keeping the inner dot.
TEST(FileRules, APlainFileOpensUnderItsOwnNameAsADocument)
{
    EXPECT_EQ(Str(PlainFileDisplayName("/texts/story.txt")), "story.klt");
    EXPECT_EQ(Str(PlainFileDisplayName("/texts/NOTES.BRL")), "NOTES.klt");
    EXPECT_EQ(Str(PlainFileDisplayName("/texts/readme")), "readme.klt");
    EXPECT_EQ(Str(PlainFileDisplayName("/texts/a.b.txt")), "a.b.klt");
}

// An absolute path ignores the folder, the root folder adds no second slash, and an empty folder
// leaves the path relative.
TEST(FileRules, AFileIsKnownByItsWholePathWhateverFolderIsCurrentLater)
{
    struct Case {
        const char* path;
        const char* folder;
        const char* whole;
    };
    // Only the folder is put in front: no dots, links or "~" are resolved.
    const Case cases[] = {
        {"story.klt", "/home/ann/docs", "/home/ann/docs/story.klt"},
        {"notes/story.klt", "/home/ann", "/home/ann/notes/story.klt"},
        {"../story.klt", "/home/ann/docs", "/home/ann/docs/../story.klt"},
        {"~story.klt", "/home/ann", "/home/ann/~story.klt"},
        {"story.klt", "/", "/story.klt"},
        {"/work/story.klt", "/home/ann", "/work/story.klt"},
        {"story.klt", "", "story.klt"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WholeFilePath(wxString::FromUTF8(c.path), wxString::FromUTF8(c.folder)), c.whole) << c.path;
}

TEST(FileRules, ProgressStartsFromNumbersTheDialogCanHold)
{
    // Each count is raised to the next power of ten unless it is one already: 11 and 57 both give
    // 100. Above 1000000000 the next power does not fit in an int, so INT_MAX is the ceiling.
    const std::pair<int, int> pages[] = {{0, 1},    {1, 1},    {2, 10},      {10, 10},
                                         {11, 100}, {57, 100}, {1000, 1000}, {INT_MAX, INT_MAX}};
    for (const auto& p : pages)
        EXPECT_EQ(ExportProgressStartPage(p.first), p.second) << p.first;
    // Lengths are clamped to 1 through INT_MAX, so an empty file still gets a nonzero range.
    EXPECT_EQ(ProgressRangeOfLength(-1), 1);
    EXPECT_EQ(ProgressRangeOfLength(0), 1);
    EXPECT_EQ(ProgressRangeOfLength(5), 5);
    // The LL suffix marks a 64-bit length; 3000000000 is beyond a 32-bit int and must be capped,
    // not wrapped to a negative range.
    EXPECT_EQ(ProgressRangeOfLength(3000000000LL), INT_MAX);

    TempFolder folder;
    WriteFileBytes(folder.Path("five.txt"), "12345");
    EXPECT_EQ(FileLength(wxString::FromUTF8(folder.Path("five.txt"))), 5);
    // A missing file reads as length 0 instead of an error value, which ProgressRangeOfLength
    // would turn into 1.
    EXPECT_EQ(FileLength(wxString::FromUTF8(folder.Path("missing.txt"))), 0);
    EXPECT_EQ(FileLength(wxString::FromUTF8(folder.Path(""))), 0);
}

}  // namespace

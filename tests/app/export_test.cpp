#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include <wx/init.h>

#include "app/kalto_export.h"
#include "foundation/kalto_charset.h"
#include "framework_document/kalto_file.h"
#include "io_fixture.h"
#include "kalto_test_catalogue.h"

namespace {

std::string Fixture(const char* name)
{
    return std::string(KALTO_SOURCE_DIR) + "/tests/app/data/" + name;
}

// The documents store braille and print text both, so nothing here depends on
// translation.
class Export : public ::testing::Test {
protected:
    Export() : doc(ByteString("/opt/kalto/")) {}

    void Open(const char* fixture) { ASSERT_TRUE(doc.Open(Fixture(fixture).c_str())) << fixture; }

    std::string Content(ExportKind kind)
    {
        ByteString out("left over");
        EXPECT_TRUE(BuildExportContent(doc, kind, out));
        return Str(out);
    }

    // Exports into the folder and returns the file's bytes.
    std::string Exported(ExportKind kind)
    {
        const std::string path = folder.Path(std::string("out.") + ExportExtension(kind));
        EXPECT_EQ(ExportDocument(doc, kind, wxString::FromUTF8(path)), FileOutcome::Done);
        return ReadFileBytes(path);
    }

    // What the iconv program makes of the document's print text, dropping
    // what the character set cannot hold.
    std::string IconvOutput(const char* charset)
    {
        ByteString text;
        DocumentPlainText(text, doc, PaneKind::Text);
        const std::string in = folder.Path("iconv.in");
        const std::string out = folder.Path("iconv.out");
        WriteFileBytes(in, Str(text));
        const std::string command =
            std::string("iconv -c -f UTF-8 -t ") + charset + " '" + in + "' > '" + out + "' 2>/dev/null";
        std::system(command.c_str());
        return ReadFileBytes(out);
    }

    TempFolder folder;
    KaltoFile doc;
};

TEST_F(Export, FormattedBrailleOfTwoOneLinePages)
{
    Open("two_pages.klt");
    EXPECT_EQ(Exported(ExportKind::FormattedBraille), "ab\fcd\f\x1A");
}

TEST_F(Export, FormattedBraillePagesKeepInnerBlankLinesAndDropTrailingBlanks)
{
    // Page 1: header "$page" padded to the width, "ab" with two trailing
    // blanks, a blank spacing line, "cd" and a blank fill line. Page 2 shows
    // its number and "ef". Page 3 has an empty header and one blank cell.
    Open("page_lines.klt");
    ASSERT_EQ(doc.Pages().Count(), 3);
    EXPECT_EQ(Content(ExportKind::FormattedBraille), "1\r\nab\r\n\r\ncd\f"
                                                     "2\r\nef\f"
                                                     "\f"
                                                     "\x1A");
}

// A top margin past the page, which no page can hold, is read as the
// largest the page leaves room for: the exported page keeps its five lines
// instead of ten thousand blank ones before the text.
TEST_F(Export, FormattedBrailleOfAFileWhoseMarginsPassThePageKeepsThePage)
{
    const std::string path = folder.Path("margins.klt");
    WriteFileBytes(path, kDecl + "\n<klt version='1.0' height='5' margins='10000,0,0,0'>\n<section>\n<column>\n"
                                 "<paragraph><ph b='ab' m='C'/></paragraph></column></section></klt>");
    ASSERT_TRUE(doc.Open(path.c_str()));
    EXPECT_EQ(Content(ExportKind::FormattedBraille), "\r\n\r\n\r\n\r\nab\f\x1A");
}

TEST_F(Export, FormattedBrailleReportsEachPageBeforeItIsRendered)
{
    Open("page_lines.klt");
    std::vector<int> reported;
    ByteString out;
    ASSERT_TRUE(BuildExportContent(
        doc, ExportKind::FormattedBraille, out,
        [](void* data, int page) { static_cast<std::vector<int>*>(data)->push_back(page); }, &reported));
    EXPECT_EQ(reported, (std::vector<int>{1, 2, 3}));
}

TEST_F(Export, BrailleIsTheBrailleAsStoredWithCrLfBetweenParagraphs)
{
    Open("two_pages.klt");
    EXPECT_EQ(Exported(ExportKind::Braille), "ab\r\ncd");
    Open("page_lines.klt");
    EXPECT_EQ(Content(ExportKind::Braille), "ab  \r\ncd\r\nef\r\n ");
    Open("print_text.klt");
    EXPECT_EQ(Content(ExportKind::Braille), "\"=m abc\r\nxy\r\nz");
}

TEST_F(Export, Utf8TextStartsWithAByteOrderMark)
{
    Open("print_text.klt");
    EXPECT_EQ(Exported(ExportKind::Utf8Text), "\xEF\xBB\xBF香港 abc\r\n中文字 & 㗎简体\r\n€");
    doc.Open(nullptr);
    EXPECT_EQ(Exported(ExportKind::Utf8Text), "\xEF\xBB\xBF");
}

TEST_F(Export, Big5AndGbkTextEqualIconvsOutput)
{
    Open("print_text.klt");
    const std::string big5 = Exported(ExportKind::Big5Text);
    const std::string gbk = Exported(ExportKind::GbkText);
    EXPECT_EQ(big5, IconvOutput("BIG5-HKSCS"));
    EXPECT_EQ(gbk, IconvOutput("GBK"));
    // Each set drops what it cannot hold: Big-5 the simplified characters.
    EXPECT_EQ(big5.find("\xEF\xBB\xBF"), std::string::npos);
    EXPECT_LT(big5.size(), gbk.size());
    doc.Open(nullptr);
    EXPECT_EQ(Exported(ExportKind::Big5Text), "");
    EXPECT_EQ(Exported(ExportKind::GbkText), "");
}

TEST_F(Export, Big5AndGbkCountTheCharactersTheyLeaveOut)
{
    Open("print_text.klt");
    ByteString text;
    DocumentPlainText(text, doc, PaneKind::Text);
    // Every character of the text less those that come back from what
    // iconv wrote.
    auto leftOut = [&](const char* charset) {
        ByteString back(IconvOutput(charset).c_str());
        EXPECT_TRUE(ConvertToUtf8(back, charset));
        return text.CharCount() - back.CharCount();
    };
    const struct {
        ExportKind kind;
        const char* charset;
    } cases[] = {{ExportKind::Big5Text, "BIG5-HKSCS"}, {ExportKind::GbkText, "GBK"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.charset);
        ByteString out;
        int unheld = -1;
        ASSERT_TRUE(BuildExportContent(doc, c.kind, out, nullptr, nullptr, &unheld));
        EXPECT_GT(unheld, 0);
        EXPECT_EQ(unheld, leftOut(c.charset));
    }
    for (ExportKind kind : {ExportKind::Braille, ExportKind::FormattedBraille, ExportKind::Utf8Text}) {
        ByteString out;
        int unheld = -1;
        ASSERT_TRUE(BuildExportContent(doc, kind, out, nullptr, nullptr, &unheld));
        EXPECT_EQ(unheld, 0);
    }
}

TEST_F(Export, ReplacesAnEarlierFile)
{
    Open("two_pages.klt");
    const std::string path = folder.Path("out.bfm");
    WriteFileBytes(path, std::string(100, 'x'));
    EXPECT_EQ(Exported(ExportKind::FormattedBraille), "ab\fcd\f\x1A");
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"out.bfm"});
}

TEST_F(Export, AFailedWriteLeavesTheEarlierFileByteForByte)
{
    Open("page_lines.klt");
    const std::string old = "the earlier export\r\n";
    const std::string path = folder.Path("out.bfm");
    WriteFileBytes(path, old);
    const wxString target = wxString::FromUTF8(path);

    // A disk that fills after 8 bytes.
    EXPECT_TRUE(UnderFileSizeLimit(
        8, [&] { return ExportDocument(doc, ExportKind::FormattedBraille, target) == FileOutcome::UnableToExport; }));
    EXPECT_EQ(ReadFileBytes(path), old);
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"out.bfm"});

    // A folder its user cannot write.
    EXPECT_TRUE(InReadOnlyFolder(folder.Path(""), [&] {
        return ExportDocument(doc, ExportKind::Utf8Text, target) == FileOutcome::UnableToExport;
    }));
    EXPECT_EQ(ReadFileBytes(path), old);
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"out.bfm"});
}

TEST_F(Export, OnlyARegularFileIsReplaced)
{
    Open("two_pages.klt");
    for (const char* path : {"/dev/full", "/tmp", ""}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(ExportDocument(doc, ExportKind::Braille, wxString::FromUTF8(path)), FileOutcome::UnableToExport);
    }
}

TEST(FileOutcomes, EachFailureHasItsTranslatedMessage)
{
    EXPECT_EQ(FileOutcomeMessage(FileOutcome::Done), wxString());
    EXPECT_EQ(FileOutcomeMessage(FileOutcome::UnableToOpen), wxS("Unable to open file."));
    EXPECT_EQ(FileOutcomeMessage(FileOutcome::UnableToExport), wxS("Unable to export file."));
    EXPECT_EQ(FileOutcomeMessage(FileOutcome::UnableToSave), wxS("Unable to save file."));
    EXPECT_EQ(FileOutcomeMessage(FileOutcome::UnableToImport), wxS("Unable to import file."));

    // The catalogue loader asks the application object for its name.
    wxInitializer toolkit;
    ASSERT_TRUE(toolkit.IsOk());
    kalto_test::StagedChineseCatalogue chinese;
    ASSERT_TRUE(chinese.Loaded());
    EXPECT_EQ(FileOutcomeMessage(FileOutcome::UnableToOpen), wxString::FromUTF8("無法開啟檔案。"));
    EXPECT_EQ(FileOutcomeMessage(FileOutcome::UnableToExport), wxString::FromUTF8("無法匯出檔案。"));
    EXPECT_EQ(FileOutcomeMessage(FileOutcome::UnableToSave), wxString::FromUTF8("無法儲存檔案。"));
    EXPECT_EQ(FileOutcomeMessage(FileOutcome::UnableToImport), wxString::FromUTF8("無法匯入檔案。"));
}

}  // namespace

#include "document/kalto_print.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <wx/translation.h>

#include <cerrno>
#include <clocale>
#include <cstring>
#include <string>
#include <sys/stat.h>

#include "doc_fixture.h"
#include "document/kalto_klt_file.h"
#include "io_fixture.h"
#include "print_server.h"

namespace {

// Three pages of a header line and two body lines, eight cells wide; the
// header numbers each page, so no two pages read alike.
void BuildThreePages(KltFile& doc)
{
    const int margins[4] = {0, 0, 0, 0};
    doc.SetPageSize(8, 3, margins);
    BuildDocument(doc, "S header=p||$page\nF\nP : a1\nP : a2\nP : b1\nP : b2\nP : c1\nP : c2");
}

// What the embosser must receive: each page's lines ended by CR LF but the
// last, then a form feed.
std::string ExpectedBytes(KltFile& doc)
{
    std::string bytes;
    for (int n = 1; n <= doc.Pages().Count(); ++n) {
        ByteString page;
        doc.RenderPage(page, n);
        for (int i = 0; i < page.Length(); ++i) {
            if (page.At(i) == '\n')
                bytes += '\r';
            bytes += static_cast<char>(page.At(i));
        }
        bytes += '\f';
    }
    return bytes;
}

bool Print(wxPrintout& printout, const wxString& queue, const wxString& file = wxString(), int copies = 1)
{
    wxPrintDialogData data;
    data.SetNoCopies(copies);
    data.GetPrintData().SetPrinterName(queue);
    if (!file.empty()) {
        data.GetPrintData().SetPrintMode(wxPRINT_MODE_FILE);
        data.GetPrintData().SetFilename(file);
    }
    wxPrinter printer(&data);
    return printer.Print(nullptr, &printout, false);
}

class Factory {
public:
    Factory() { wxPrintFactory::SetPrintFactory(NewPrintFactory()); }
    ~Factory() { wxPrintFactory::SetPrintFactory(nullptr); }
};

TEST(KaltoPrintout, HasExactlyTheDocumentsPages)
{
    KltFile doc;
    BuildThreePages(doc);
    ASSERT_EQ(doc.Pages().Count(), 3);
    KaltoPrintout printout(&doc, wxS("Printout"));
    for (int page : {1, 2, 3})
        EXPECT_TRUE(printout.HasPage(page)) << page;
    for (int page : {0, 4})
        EXPECT_FALSE(printout.HasPage(page)) << page;
}

TEST(KaltoPrintout, ShortWriteIsAnErrorThatNamesThePage)
{
    struct stat st;
    if (stat("/dev/full", &st) != 0 || !S_ISCHR(st.st_mode))
        GTEST_SKIP() << "/dev/full is not available here";
    Factory factory;
    KltFile doc;
    BuildThreePages(doc);
    KaltoPrintout printout(&doc, wxS("Printout"));
    EXPECT_FALSE(Print(printout, wxString(), wxS("/dev/full")));
    EXPECT_EQ(wxPrinter::GetLastError(), wxPRINTER_ERROR);
    EXPECT_THAT(printout.GetError().ToStdString(), testing::HasSubstr("page 1"));
}

TEST(KaltoPrintout, PrintToFileWritesEveryPageInOrder)
{
    Factory factory;
    KltFile doc;
    BuildThreePages(doc);
    TempFolder folder;
    std::string path = folder.Path("out.brl");
    KaltoPrintout printout(&doc, wxS("Printout"));
    EXPECT_TRUE(Print(printout, wxString(), wxString::FromUTF8(path))) << printout.GetError();
    EXPECT_TRUE(printout.GetError().empty());
    EXPECT_EQ(ReadFileBytes(path), ExpectedBytes(doc));

    // Every copy reaches the file, and a new print replaces the old one.
    EXPECT_TRUE(Print(printout, wxString(), wxString::FromUTF8(path), 2)) << printout.GetError();
    EXPECT_EQ(ReadFileBytes(path), ExpectedBytes(doc) + ExpectedBytes(doc));

    // A copy count far beyond what a print system takes (the print dialog
    // keeps only the low bits of a number too long for an int) sends
    // nothing, rather than copy after copy with no way to stop.
    EXPECT_FALSE(Print(printout, wxString(), wxString::FromUTF8(path), 1215752191));
    EXPECT_EQ(wxPrinter::GetLastError(), wxPRINTER_ERROR);
    EXPECT_THAT(printout.GetError().ToStdString(), testing::HasSubstr("9999"));
    EXPECT_EQ(ReadFileBytes(path), ExpectedBytes(doc) + ExpectedBytes(doc));
}

// Any printout may end a job early by answering false; only a page the
// printer did not take is an error.
TEST(KaltoPrinter, APrintoutThatStopsOnItsOwnIsACancelNotAnError)
{
    class StopAtTwo : public wxPrintout {
    public:
        bool HasPage(int page) override { return page <= 3; }
        bool OnPrintPage(int page) override
        {
            return page != 2 && KaltoPrinterDCImpl::Of(GetDC())->WritePage(ByteString("x"), page);
        }
    };
    Factory factory;
    TempFolder folder;
    std::string path = folder.Path("out.brl");
    StopAtTwo printout;
    EXPECT_FALSE(Print(printout, wxString(), wxString::FromUTF8(path)));
    EXPECT_EQ(wxPrinter::GetLastError(), wxPRINTER_CANCELLED);
    EXPECT_EQ(ReadFileBytes(path), "x\f");
}

// The staged Traditional Chinese catalogue as the interface language while
// the object lives, read straight from its file: this program starts no
// toolkit, whose own catalogue search needs a running application.
class StagedChineseMessages {
public:
    StagedChineseMessages()
    {
        wxTranslations* translations = new wxTranslations;
        wxTranslations::Set(translations);
        translations->SetLoader(new Loader);
        translations->SetLanguage(wxS("zh_TW"));
        loaded_ = translations->AddCatalog(wxS("kalto"));
    }
    ~StagedChineseMessages() { wxTranslations::Set(nullptr); }
    bool Loaded() const { return loaded_; }

private:
    class Loader : public wxTranslationsLoader {
    public:
        wxMsgCatalog* LoadCatalog(const wxString& domain, const wxString&) override
        {
            return wxMsgCatalog::CreateFromFile(wxS(KALTO_STAGE_DIR "/locale/zh_TW/LC_MESSAGES/") + domain + ".mo",
                                                domain);
        }
        wxArrayString GetAvailableTranslations(const wxString&) const override
        {
            wxArrayString languages;
            languages.Add(wxS("zh_TW"));
            return languages;
        }
    };

    bool loaded_;
};

// A print service that refuses every connection is said to be out of reach,
// with the system's reason (the C library's words, in the user's language),
// not as the print client puts it ("Host is down"); nothing is sent.
TEST(KaltoPrintout, AServiceThatRefusesTheConnectionIsSaidToBeOutOfReach)
{
    Factory factory;
    KltFile doc;
    BuildThreePages(doc);
    RefusingPrintServer server(RefusingPrintServer::TCP_PORT);
    ASSERT_TRUE(server.Ready());
    KaltoPrintout printout(&doc, wxS("Printout"));
    EXPECT_FALSE(Print(printout, wxS("capture")));
    EXPECT_EQ(wxPrinter::GetLastError(), wxPRINTER_ERROR);
    EXPECT_EQ(printout.GetError(),
              wxS("Unable to open \"capture\".\nThe print service cannot be reached: Connection refused."));

    StagedChineseMessages chinese;
    ASSERT_TRUE(chinese.Loaded());
    // The C library speaks the user's language as the program sets it up.
    const std::string locale = std::setlocale(LC_ALL, nullptr);
    std::setlocale(LC_ALL, "zh_TW.UTF-8");
    const wxString reason = wxString::FromUTF8(std::strerror(ECONNREFUSED));
    KaltoPrintout chinesePrintout(&doc, wxS("Printout"));
    EXPECT_FALSE(Print(chinesePrintout, wxS("capture")));
    std::setlocale(LC_ALL, locale.c_str());
    EXPECT_EQ(chinesePrintout.GetError(), wxS("無法開啟\"capture\"。\n無法連線到列印服務：") + reason + wxS("。"));
}

class KaltoPrintoutServerTest : public PrintServerTest {
protected:
    Factory factory_;
};

// The round trip through a real print server: three pages through the
// toolkit's printer, the installed factory, the raw queue and the backend.
TEST_F(KaltoPrintoutServerTest, AThreePageDocumentReachesTheQueueByteForByte)
{
    KltFile doc;
    BuildThreePages(doc);
    std::string expected = ExpectedBytes(doc);
    ASSERT_EQ(expected, "p      1\r\na1      \r\na2      \f"
                        "p      2\r\nb1      \r\nb2      \f"
                        "p      3\r\nc1      \r\nc2      \f");
    KaltoPrintout printout(&doc, wxS("Printout"));
    ASSERT_TRUE(Print(printout, TestPrintServer::QueueName())) << printout.GetError();
    std::string captured;
    ASSERT_TRUE(server_.WaitForCapture(captured));
    EXPECT_EQ(captured, expected);
}

TEST_F(KaltoPrintoutServerTest, AnUnknownQueueWritesNothingAndSaysWhichQueue)
{
    KltFile doc;
    BuildThreePages(doc);
    KaltoPrintout printout(&doc, wxS("Printout"));
    EXPECT_FALSE(Print(printout, wxS("no-such-queue")));
    EXPECT_EQ(wxPrinter::GetLastError(), wxPRINTER_ERROR);
    EXPECT_THAT(printout.GetError().ToStdString(), testing::HasSubstr("\"no-such-queue\""));
    EXPECT_EQ(OnlyJobTitle(), "(no job)");
    EXPECT_TRUE(server_.NothingCaptured());
}

}  // namespace

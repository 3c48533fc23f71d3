#include "document/kalto_print.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>
#include <vector>

#include "print_server.h"

namespace {

// Pages given as text, written through the raw device context; stops on its
// own at page stopAt, as any printout may.
class TextPrintout : public wxPrintout {
public:
    explicit TextPrintout(std::vector<std::string> pages, int stopAt = 0)
        : wxPrintout(wxS("Text")), pages_(std::move(pages)), stopAt_(stopAt)
    {
    }
    bool HasPage(int page) override { return page >= 1 && page <= static_cast<int>(pages_.size()); }
    bool OnPrintPage(int page) override
    {
        if (page == stopAt_)
            return false;
        KaltoPrinterDCImpl* raw = KaltoPrinterDCImpl::Of(GetDC());
        return raw && raw->WritePage(ByteString(pages_[static_cast<size_t>(page - 1)].c_str()), page);
    }

private:
    std::vector<std::string> pages_;
    int stopAt_;
};

// Prints through the toolkit's printer, as the print command does, with our
// factory installed and no dialog.
bool PrintTo(wxPrintout& printout, const wxString& printer, const wxString& file = wxString())
{
    wxPrintDialogData data;
    data.GetPrintData().SetPrinterName(printer);
    if (!file.empty()) {
        data.GetPrintData().SetPrintMode(wxPRINT_MODE_FILE);
        data.GetPrintData().SetFilename(file);
    }
    wxPrinter wxprinter(&data);
    return wxprinter.Print(nullptr, &printout, false);
}

class FactoryInstalled {
public:
    FactoryInstalled() { wxPrintFactory::SetPrintFactory(NewPrintFactory()); }
    ~FactoryInstalled() { wxPrintFactory::SetPrintFactory(nullptr); }
};

class PrintPathTest : public PrintServerTest {
protected:
    FactoryInstalled factory_;
};

TEST_F(PrintPathTest, ThePagesArriveRawInOneJobNamedAfterThePrintout)
{
    TextPrintout printout({"a1\na2", "b1", "c1\n\nc3"});
    ASSERT_TRUE(PrintTo(printout, TestPrintServer::QueueName()));
    EXPECT_EQ(wxPrinter::GetLastError(), wxPRINTER_NO_ERROR);
    std::string captured;
    ASSERT_TRUE(server_.WaitForCapture(captured));
    EXPECT_EQ(captured, "a1\r\na2\fb1\fc1\r\n\r\nc3\f");
    // The toolkit names the document after the printout's title.
    EXPECT_THAT(OnlyJobTitle(), testing::HasSubstr("Text"));
}

TEST_F(PrintPathTest, AnUnknownQueueIsAnErrorAndNothingIsSent)
{
    TextPrintout printout({"a"});
    EXPECT_FALSE(PrintTo(printout, wxS("no-such-queue")));
    EXPECT_EQ(wxPrinter::GetLastError(), wxPRINTER_ERROR);
    EXPECT_EQ(OnlyJobTitle(), "(no job)");
    EXPECT_TRUE(server_.NothingCaptured());
}

TEST_F(PrintPathTest, APrintoutThatStopsOnItsOwnIsACancelNotAnError)
{
    TextPrintout printout({"a", "b", "c"}, 2);
    EXPECT_FALSE(PrintTo(printout, TestPrintServer::QueueName()));
    EXPECT_EQ(wxPrinter::GetLastError(), wxPRINTER_CANCELLED);
}

TEST(PrintPath, PrintToFileWritesThePagesToTheFile)
{
    FactoryInstalled factory;
    char pattern[] = "/tmp/kalto-print-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    std::string path = std::string(pattern) + "/out.brl";
    TextPrintout printout({"x\ny", "z"});
    EXPECT_TRUE(PrintTo(printout, wxS("ignored"), wxString::FromUTF8(path)));
    FILE* f = std::fopen(path.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    char buffer[64] = {};
    size_t n = std::fread(buffer, 1, sizeof(buffer), f);
    std::fclose(f);
    EXPECT_EQ(std::string(buffer, n), "x\r\ny\fz\f");
    unlink(path.c_str());
    rmdir(pattern);
}

TEST(PrintPath, AShortWriteIsAnErrorNotACancel)
{
    struct stat st;
    if (stat("/dev/full", &st) != 0 || !S_ISCHR(st.st_mode))
        GTEST_SKIP() << "/dev/full is not available here";
    FactoryInstalled factory;
    TextPrintout printout({"a", "b"});
    EXPECT_FALSE(PrintTo(printout, wxString(), wxS("/dev/full")));
    EXPECT_EQ(wxPrinter::GetLastError(), wxPRINTER_ERROR);
}

}  // namespace

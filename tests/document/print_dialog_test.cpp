#include "document/kalto_print.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <wx/app.h>
#include <wx/generic/prntdlgg.h>
#include <wx/init.h>
#include <wx/testing.h>

#include "print_server.h"

namespace {

// The print dialog is a real window, so these tests need the toolkit running
// on a display (scripts/test.sh runs the tests under xvfb-run).
class PrintDialogTest : public PrintServerTest {
protected:
    void SetUp() override
    {
        if (!std::getenv("DISPLAY"))
            GTEST_SKIP() << "no display: the print dialog tests run under xvfb-run";
        wxApp::SetInstance(new wxApp);
        int argc = 1;
        char name[] = "print_tests";
        char* argv[] = {name, nullptr};
        ASSERT_TRUE(wxEntryStart(argc, argv));
        started_ = true;
        wxPrintFactory::SetPrintFactory(NewPrintFactory());
        PrintServerTest::SetUp();
    }
    void TearDown() override
    {
        PrintServerTest::TearDown();
        if (!started_)
            return;
        wxPrintFactory::SetPrintFactory(nullptr);
        wxEntryCleanup();
    }

    bool started_ = false;
};

TEST_F(PrintDialogTest, TheChosenQueueGetsARawContextNotAPostScriptOne)
{
    wxPrintDialogData data;
    data.GetPrintData().SetPrinterName(TestPrintServer::QueueName());
    KaltoPrinter printer(&data);
    wxDC* dc = nullptr;
    wxTEST_DIALOG(dc = printer.PrintDialog(nullptr), wxExpectDismissableModal<wxGenericPrintDialog>(wxID_OK));
    ASSERT_NE(dc, nullptr);
    KaltoPrinterDCImpl* raw = KaltoPrinterDCImpl::Of(dc);
    ASSERT_NE(raw, nullptr);
    ASSERT_TRUE(dc->StartDoc(wxS("dialog")));
    EXPECT_TRUE(raw->WritePage(ByteString("page"), 1));
    dc->EndDoc();
    EXPECT_FALSE(raw->HasFailed());
    delete dc;
    std::string captured;
    ASSERT_TRUE(server_.WaitForCapture(captured));
    EXPECT_EQ(captured, "page\f");
}

TEST_F(PrintDialogTest, CancellingTheDialogPrintsNothing)
{
    KaltoPrinter printer;
    wxDC* dc = nullptr;
    wxTEST_DIALOG(dc = printer.PrintDialog(nullptr), wxExpectDismissableModal<wxGenericPrintDialog>(wxID_CANCEL));
    EXPECT_EQ(dc, nullptr);
    EXPECT_EQ(wxPrinter::GetLastError(), wxPRINTER_CANCELLED);
}

}  // namespace

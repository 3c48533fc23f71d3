#include "document/kalto_print.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <wx/app.h>
#include <wx/init.h>
#include <wx/printdlg.h>
#include <wx/testing.h>

#include "print_server.h"

namespace {

// The least a print dialog is: it holds a copy of the data it is given and
// answers as the test says (the program's own dialog lives above this layer).
class DataOnlyDialog : public wxPrintDialogBase {
public:
    DataOnlyDialog(wxWindow* parent, wxPrintDialogData* data) : wxPrintDialogBase(parent), data_(*data) {}
    wxPrintDialogData& GetPrintDialogData() override { return data_; }
    wxPrintData& GetPrintData() override { return data_.GetPrintData(); }
    wxDC* GetPrintDC() override { return nullptr; }

private:
    wxPrintDialogData data_;
};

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
        wxPrintFactory::SetPrintFactory(NewPrintFactory(
            [](wxWindow* parent, wxPrintDialogData* data) { return new DataOnlyDialog(parent, data); }));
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
    wxTEST_DIALOG(dc = printer.PrintDialog(nullptr), wxExpectDismissableModal<DataOnlyDialog>(wxID_OK));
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
    wxTEST_DIALOG(dc = printer.PrintDialog(nullptr), wxExpectDismissableModal<DataOnlyDialog>(wxID_CANCEL));
    EXPECT_EQ(dc, nullptr);
    EXPECT_EQ(wxPrinter::GetLastError(), wxPRINTER_CANCELLED);
}

}  // namespace

namespace {

// Printing is raw: a factory without a dialog of the program's shows no
// toolkit dialog in its place (its PostScript settings mean nothing to an
// embosser), and fails without printing.
TEST(PrintFactory, OffersNoPostScriptDialogOrSetup)
{
    // Installed, so that the print data below take their parts from it.
    wxPrintFactory::SetPrintFactory(NewPrintFactory());
    wxPrintFactory* factory = wxPrintFactory::GetFactory();
    {
        wxPrintDialogData dialogData;
        wxPrintData data;
        EXPECT_EQ(factory->CreatePrintDialog(nullptr, &dialogData), nullptr);
        EXPECT_EQ(factory->CreatePrintDialog(nullptr, &data), nullptr);
        EXPECT_FALSE(factory->HasPrintSetupDialog());
        EXPECT_EQ(factory->CreatePrintSetupDialog(nullptr, &data), nullptr);
        KaltoPrinter printer;
        EXPECT_FALSE(printer.Setup(nullptr));
        EXPECT_EQ(printer.PrintDialog(nullptr), nullptr);
        EXPECT_EQ(wxPrinter::GetLastError(), wxPRINTER_ERROR);
    }
    wxPrintFactory::SetPrintFactory(nullptr);
}

}  // namespace

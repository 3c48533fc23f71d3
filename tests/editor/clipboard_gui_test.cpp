// The pane's clipboard and drags through the real toolkit under Xvfb: what a
// pane copies another program reads back, what another program offers under
// the pane's private format is pasted only when it reads as nodes, and a
// real drag moves text from one window to another.
#include <gtest/gtest.h>

#include <wx/clipbrd.h>
#include <wx/frame.h>
#include <wx/process.h>
#include <wx/stream.h>
#include <wx/uiaction.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "../document/doc_fixture.h"
#include "../translation/translator_fixture.h"
#include "document/kalto_clipboard.h"
#include "editor/cbe_editor_model.h"
#include "editor/kalto_data_object.h"
#include "editor/kalto_editor_names.h"
#include "fixed_width_view.h"
#include "framework_document/kalto_file.h"
#include "kalto_gui_test.h"
#include "translation/kalto_english.h"
#include "translation/kalto_punctuation.h"

namespace {

using kalto_test::WaitFor;

// A pane's view on a real window: clipboard, drags, capture and focus go to
// the toolkit; metrics stay those of the fixed-width fake.
class WindowView : public FixedWidthView {
public:
    WindowView(wxWindow* window, PaneKind pane) : window_(window), pane_(pane) {}
    bool SetClipboard(const ByteString&, const ByteString& payload, const ByteString& text) override
    {
        return PutPaneDataOnClipboard(pane_, payload, text);
    }
    bool GetClipboard(const ByteString&, PaneData& data) override { return ReadPaneDataFromClipboard(pane_, data); }
    PaneDragResult DoDragDrop(const ByteString&, const ByteString& payload, const ByteString& text) override
    {
        return RunPaneDrag(window_, pane_, payload, text);
    }
    void CaptureMouse() override { window_->CaptureMouse(); }
    void ReleaseMouse() override
    {
        if (window_->HasCapture())
            window_->ReleaseMouse();
    }
    bool HasCapture() const override { return window_->HasCapture(); }
    void SetFocus() override { window_->SetFocus(); }

private:
    wxWindow* window_;
    PaneKind pane_;
};

// A process whose output is collected until it ends.
class Collector : public wxProcess {
public:
    Collector() { Redirect(); }
    void OnTerminate(int, int status) override
    {
        Drain();
        exitStatus = status;
        done = true;
    }
    void Drain()
    {
        wxInputStream* in = GetInputStream();
        while (in && in->CanRead()) {
            char buffer[4096];
            in->Read(buffer, sizeof buffer);
            output.append(buffer, in->LastRead());
        }
    }
    std::string output;
    int exitStatus = -1;
    bool done = false;
};

class PaneClipboardTest : public kalto_test::GuiTest {
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        ASSERT_TRUE(StartFixtureTranslator(dictionaries));
        BrailleFormatName = "CBE_BRAILLE";
        TextFormatName = "CBE_TEXT";
        frame = new wxFrame(nullptr, wxID_ANY, wxS("panes"), wxPoint(50, 50), wxSize(600, 300));
        left = new wxWindow(frame, wxID_ANY, wxPoint(0, 0), wxSize(300, 300));
        right = new wxWindow(frame, wxID_ANY, wxPoint(300, 0), wxSize(300, 300));
        frame->Show();
        kalto_test::WaitUntilDrawn(frame);
        Build("S\nF\nP : abc.def{abc def} | .ghi{ ghi}\nP : jkl{jkl}");
    }
    void TearDown() override
    {
        // Taking the clipboard back ends any xclip still serving it.
        PutPaneDataOnClipboard(PaneKind::Braille, ByteString(), ByteString("done"));
        panes[0].reset();
        panes[1].reset();
        views[0].reset();
        views[1].reset();
        frame->Destroy();
        doc.ClearHistory();
        StopFixtureTranslator(dictionaries);
        BrailleFormatName = "KALTO_BRAILLE";
        TextFormatName = "KALTO_TEXT";
        GuiTest::TearDown();
    }
    void Build(const std::string& description)
    {
        doc.ClearHistory();
        BuildDocument(doc, description);
        for (DocNode* n : PhraseNodes(doc.Head()))
            n->AsPhrase()->mode = TranslationMode::UsGrade2;
        doc.SetNewTextMode(TranslationMode::UsGrade2);
        doc.SetActivePane(PaneKind::Braille);
        for (int i = 0; i < 2; ++i) {
            panes[i].reset();
            views[i].reset(new WindowView(i ? right : left, PaneKind::Braille));
            panes[i].reset(new CbeEditorModel(&doc, PaneKind::Braille, views[i].get()));
            panes[i]->Initialise();
            panes[i]->SetContextPhraseCount(2);
        }
    }
    std::string Serialized()
    {
        ByteString out;
        SerializeNodes(out, doc.Head());
        return Str(out);
    }
    // Runs a command line and returns what it printed.
    std::string Run(const wxString& command)
    {
        Collector* process = new Collector;
        long pid = wxExecute(command, wxEXEC_ASYNC, process);
        EXPECT_NE(pid, 0) << command;
        if (pid == 0) {
            delete process;
            return std::string();
        }
        EXPECT_TRUE(WaitFor(
            [&] {
                process->Drain();
                return process->done;
            },
            10000))
            << command;
        std::string out = process->output;
        if (process->done)
            delete process;
        else
            process->Detach();
        return out;
    }
    // Offers the bytes under the pane's format from another program.
    void OfferFromXclip(const std::string& bytes)
    {
        std::string path = "/tmp/kalto-offer-" + std::to_string(getpid());
        std::ofstream(path, std::ios::binary) << bytes;
        std::string command = "xclip -selection clipboard -t CBE_BRAILLE -i " + path;
        ASSERT_EQ(std::system(command.c_str()), 0);
        std::remove(path.c_str());
        // Asked from outside, so that no request of this program's is still
        // on its way when the pane reads the clipboard.
        EXPECT_TRUE(WaitFor(
            [&] { return Run("xclip -selection clipboard -t TARGETS -o").find("CBE_BRAILLE") != std::string::npos; }));
    }

    KaltoFile doc{ByteString("/tmp/")};
    std::unique_ptr<InstalledDictionaries> dictionaries;
    wxFrame* frame = nullptr;
    wxWindow* left = nullptr;
    wxWindow* right = nullptr;
    std::unique_ptr<WindowView> views[2];
    std::unique_ptr<KaltoEditorModel> panes[2];
};

bool HasXclip()
{
    return std::system("command -v xclip >/dev/null 2>&1") == 0;
}

TEST_F(PaneClipboardTest, WhatThePaneCopiesAnotherProgramReadsBack)
{
    if (!HasXclip())
        GTEST_SKIP() << "xclip is not installed (scripts/install-deps.sh)";
    panes[0]->DoSetCaretPosition(PhraseNodes(doc.Head())[0], 0);
    panes[0]->StartSelection();
    panes[0]->DoSetCaretPosition(PhraseNodes(doc.Head())[0], 3);
    ASSERT_TRUE(panes[0]->CopySelection());
    std::string xml = Run("xclip -selection clipboard -t CBE_BRAILLE -o");
    EXPECT_NE(xml.find("<serialize>"), std::string::npos) << xml;
    EXPECT_NE(xml.find("b='abc'"), std::string::npos) << xml;
    EXPECT_EQ(Run("xclip -selection clipboard -t UTF8_STRING -o"), "abc");
    std::string targets = Run("xclip -selection clipboard -t TARGETS -o");
    EXPECT_EQ(targets.find("CBE_TEXT"), std::string::npos) << targets;
}

TEST_F(PaneClipboardTest, HostilePayloadsFromAnotherProgramPasteNothing)
{
    if (!HasXclip())
        GTEST_SKIP() << "xclip is not installed (scripts/install-deps.sh)";
    panes[0]->DoSetCaretPosition(PhraseNodes(doc.Head())[2], 1);
    std::string before = Serialized();
    const std::string hostile[] = {
        "garbage",
        "<?xml version='1.0'?><serialize><column/><ph b='x'/></serialize>",
        "<serialize><ph b='x'",
        "<other><ph b='x'/></other>",
        std::string("<serialize>\xff\xfe\x01</serialize>"),
    };
    for (const std::string& payload : hostile) {
        OfferFromXclip(payload);
        panes[0]->PasteFromClipboard();
        EXPECT_EQ(Serialized(), before) << payload;
        EXPECT_FALSE(doc.CanUndo()) << payload;
    }
    // Nodes that read are pasted.
    OfferFromXclip("<serialize><ph b='xy' m='2'/></serialize>");
    panes[0]->PasteFromClipboard();
    EXPECT_NE(Serialized(), before);
    EXPECT_TRUE(doc.CanUndo());
}

// Each pane kind offers and takes its own private format and Unicode text,
// never the other kind's private format.
TEST_F(PaneClipboardTest, ADataObjectKeepsToItsPaneKind)
{
    KaltoDataObject braille(PaneKind::Braille);
    braille.Fill(ByteString("<serialize/>"), ByteString("abc"));
    wxDataFormat own(wxS("CBE_BRAILLE"));
    wxDataFormat other(wxS("CBE_TEXT"));
    EXPECT_EQ(braille.GetPreferredFormat(), own);
    wxDataFormat formats[2];
    braille.GetAllFormats(formats);
    EXPECT_EQ(formats[0], own);
    EXPECT_EQ(formats[1], braille.GetFormat());
    EXPECT_EQ(braille.GetDataSize(own), 12u);
    EXPECT_EQ(braille.GetDataSize(other), 0u);
    char buffer[64] = {};
    EXPECT_FALSE(braille.GetDataHere(other, buffer));
    EXPECT_FALSE(braille.SetData(other, 3, "xyz"));
    EXPECT_FALSE(braille.SetData(own, 3, nullptr));
    EXPECT_TRUE(braille.GetDataHere(own, buffer));
    EXPECT_EQ(std::string(buffer), "<serialize/>");
    // Filled with no nodes it keeps what it holds.
    EXPECT_FALSE(braille.SetNodes(nullptr));
    EXPECT_TRUE(braille.HasPayload());
    PaneData data;
    braille.GetPaneData(data);
    EXPECT_EQ(Str(data.payload), "<serialize/>");
    braille.Clear();
    EXPECT_FALSE(braille.HasPayload());
    braille.GetPaneData(data);
    EXPECT_EQ(data.text.Length(), 0);
    // Text alone, as another program offers it, comes back as UTF-8.
    const char words[] = "\xe4\xbd\xa2\xe8\xa1\x8c abc";
    braille.Fill(ByteString(), ByteString(words));
    braille.GetPaneData(data);
    EXPECT_EQ(data.payload.Length(), 0);
    EXPECT_EQ(Str(data.text), words);
}

// A real drag from one window to another: the text arrives at the drop
// point once the drop is completed, and the move deletes it at the source.
TEST_F(PaneClipboardTest, ARealDragMovesTextBetweenWindows)
{
    KALTO_REQUIRE_WINDOW_MANAGER();
    InstallDropTarget(right, panes[1].get());
    bool received = false;
    right->Bind(wxEVT_TEXT, [&](wxCommandEvent&) {});
    panes[0]->DoSetCaretPosition(PhraseNodes(doc.Head())[0], 0);
    panes[0]->StartSelection();
    panes[0]->DoSetCaretPosition(PhraseNodes(doc.Head())[0], 3);
    auto forward = [&](wxMouseEvent& event, PaneMouseKind kind) {
        panes[0]->OnMouse(PaneMouse{kind, event.GetX(), event.GetY()});
    };
    left->Bind(wxEVT_LEFT_DOWN, [&](wxMouseEvent& e) { forward(e, PANE_MOUSE_LEFT_DOWN); });
    left->Bind(wxEVT_LEFT_UP, [&](wxMouseEvent& e) { forward(e, PANE_MOUSE_LEFT_UP); });
    left->Bind(wxEVT_MOTION, [&](wxMouseEvent& e) { forward(e, PANE_MOUSE_MOTION); });
    // Inside the drag's own loop: over the other window, then release.
    wxTimer timer;
    int step = 0;
    wxPoint target = right->ClientToScreen(wxPoint(6 + 2 * 10, 25));
    timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        wxUIActionSimulator sim;
        if (step < 6)
            sim.MouseMove(target.x - 12 + 2 * step, target.y);
        else if (step == 6)
            sim.MouseUp();
        else
            timer.Stop();
        ++step;
    });
    wxUIActionSimulator sim;
    wxPoint start = left->ClientToScreen(wxPoint(6 + 15, 5));
    sim.MouseMove(start);
    WaitFor([] { return false; }, 100);
    sim.MouseDown();
    WaitFor([&] { return panes[0]->DragDrop().dragPending; }, 2000);
    ASSERT_TRUE(panes[0]->DragDrop().dragPending);
    timer.Start(100);
    sim.MouseMove(start.x + 30, start.y + 2);
    EXPECT_TRUE(WaitFor([&] { return step > 7 && !panes[0]->DragDrop().dragging; }, 10000));
    timer.Stop();
    // The drop from another window waits for the main window: complete it.
    received = panes[1]->DragDrop().dropData.payload.Length() > 0 || panes[1]->DragDrop().dropData.text.Length() > 0;
    EXPECT_TRUE(received);
    if (received)
        panes[1]->CompleteDrop();
    std::string joined;
    for (DocNode* n : PhraseNodes(doc.Head()))
        joined += Str(n->AsPhrase()->braille);
    EXPECT_EQ(joined.find("abc"), joined.rfind("abc")) << joined;
    EXPECT_NE(joined.find("abc"), std::string::npos) << joined;
    kalto_test::SaveScreenshot(frame, wxS("pane_drag"));
}

}  // namespace

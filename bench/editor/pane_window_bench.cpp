// The pane window's own costs at the end of a 1,000-page document, in each
// pane: painting a full pane of 40 rows into a memory bitmap (the first
// paint after a document change, and a repaint), and the screen reader's
// view of the text after one edit (a phrase retyped: only the rows around
// the edit are compared), against comparing every row (after an undo) and
// taking the text up when the pane gets the focus. Then the whole road of a
// typed key in the real window: 200 keys pressed through the X server, each
// timed from the press to the end of the repaint that shows it. Needs a
// display with a window manager (scripts/bench.sh runs it under Xvfb with
// openbox).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/evtloop.h>
#include <wx/frame.h>
#include <wx/init.h>
#include <wx/sizer.h>
#include <wx/stopwatch.h>

#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <gdk/gdkx.h>

#include "../../tests/editor/fixed_width_view.h"
#include "../document/bench_document.h"
#include "editor/kalto_editor.h"
#include "editor/kalto_editor_model.h"
#include "editor/kalto_pane_paint.h"
#include "editor/kalto_pane_painter.h"
#include "editor/kalto_pane_text.h"
#include "framework_document/kalto_file.h"
#include "translation/kalto_translator.h"

namespace {

const int kRows = 40;

// A window that measures text in the pane's font.
class MeasuringView : public FixedWidthView {
public:
    MeasuringView(PaneKind pane, const wxFont& font) : pane_(pane) { measure_.SetFont(font); }
    void MeasureCell(PaneKind pane, int* width, int* height) const override
    {
        measure_.MeasureCell(pane, width, height);
    }
    void GetPartialExtents(const ByteString& text, std::vector<int>& widths) const override
    {
        measure_.GetPartialExtents(text, pane_, widths);
    }
    // Forgets every remembered measurement, as a new font does.
    void Forget(const wxFont& font) { measure_.SetFont(font); }

private:
    mutable PaneMeasure measure_;
    PaneKind pane_;
};

// The text pane shows Chinese: each phrase gets a character for every two
// cells of its braille.
void GiveChineseTexts(KaltoFile& doc)
{
    static const char* const kCharacters[] = {"我", "們", "今", "天", "的", "天", "氣", "很", "好", "他", "說"};
    int next = 0;
    for (DocNode* node = doc.head; node; node = node->Next()) {
        Phrase* phrase = node->AsPhrase();
        if (!phrase)
            continue;
        phrase->text.Clear();
        for (int i = 0; i < std::max(phrase->braille.Length() / 2, 1); ++i)
            phrase->text.Insert(phrase->text.Length(), ByteString(kCharacters[next++ % 11]));
    }
}

// Milliseconds of the best of runs calls, each after setup.
template <typename Setup, typename Op>
double BestMs(int runs, Setup setup, Op op)
{
    double best = 1e30;
    for (int i = 0; i < runs; ++i) {
        setup();
        std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
        op();
        std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
        best = std::min(best, took.count());
    }
    return best;
}

// Replaces a phrase near the end by a copy one cell longer, as retyping it
// does; the edit's range is the new phrase.
bool RetypePhrase(KaltoFile& doc, int fromEnd)
{
    DocNode* old = doc.tail;
    for (int seen = 0; old && seen <= fromEnd; old = old->Prev())
        if (old->AsPhrase() && old->AsPhrase()->braille.Length() > 2 && seen++ == fromEnd)
            break;
    if (!old || !old->AsPhrase())
        return false;
    Phrase* copy = new Phrase(*old->AsPhrase());
    copy->braille.InsertChar(1, 'x');
    copy->lineBreaks.Clear();
    DocNode* chain = DocNode::InitPhrase(copy);
    chain->prev = old->prev;
    chain->next = old->next;
    return doc.RecordEdit(StepLabel(nullptr, StepRun::First), SelectionRange(old, 0, nullptr, 0),
                          SelectionRange(chain, 1, nullptr, 0), nullptr);
}

void Measure(KaltoFile& doc, PaneKind kind)
{
    wxFont font =
        wxFont(wxFontInfo(11).Family(kind == PaneKind::Braille ? wxFONTFAMILY_TELETYPE : wxFONTFAMILY_DEFAULT));
    MeasuringView view(kind, font);
    // A window of 40 rows, as wide as the page.
    view.MeasureCell(kind, &view.cellWidth, &view.cellHeight);
    view.clientWidth = doc.PageWidth() * view.cellWidth + 2 * kPaneMargin;
    view.clientHeight = kRows * view.cellHeight;
    KaltoEditorModel pane(&doc, kind, &view);
    pane.Initialise();
    pane.MoveToDocumentEnd();
    int last = doc.lineCount - 1;
    int first = std::max(last - kRows + 1, 0);
    int width = doc.PageWidth() * pane.Display().cellWidth + 2 * kPaneMargin;
    wxBitmap bitmap(width, kRows * pane.Display().cellHeight);
    wxMemoryDC dc(bitmap);
    dc.SetFont(font);
    dc.SetDeviceOrigin(0, -first * pane.Display().cellHeight);
    PaneColours colours;
    InitPaneColours(colours);
    PaintContext context;
    context.sameWindow = true;
    RowPaint row;
    auto paint = [&] {
        for (int r = first; r <= last; ++r) {
            wxDCClipper clip(dc, 0, r * pane.Display().cellHeight, width, pane.Display().cellHeight);
            PlanRow(pane, r, context, row);
            DrawPaneRow(dc, row, colours);
        }
    };
    double cold = BestMs(
        5,
        [&] {
            ++doc.generation;
            view.Forget(font);
        },
        paint);
    double warm = BestMs(
        20, [] {}, paint);

    KaltoPaneText text(pane);
    double takeUp = BestMs(
        3, [&] { text.StopTracking(); }, [&] { text.StartTracking(); });
    std::vector<TextChange> changes;
    double ranged = 1e30;
    double whole = 1e30;
    for (int i = 0; i < 10; ++i) {
        if (!RetypePhrase(doc, i * 7))
            break;
        ranged = std::min(ranged, BestMs(
                                      1, [] {},
                                      [&] {
                                          text.NoteEdit(doc.OpenRun().first, doc.OpenRun().last);
                                          text.TakeChanges(changes);
                                      }));
        doc.Undo();
        whole = std::min(whole, BestMs(
                                    1, [] {}, [&] { text.TakeChanges(changes); }));
    }
    std::printf("%s pane, %d rows, %d pages (ms)\n", kind == PaneKind::Braille ? "braille" : "text", doc.lineCount,
                doc.pages.Count());
    std::printf("  40 rows painted at the end, first paint after a change  %8.3f\n", cold);
    std::printf("  40 rows painted at the end, repainted                   %8.3f\n", warm);
    std::printf("  reader's text after one edit (rows around it)           %8.3f\n", ranged);
    std::printf("  reader's text after an undo (every row compared)        %8.3f\n", whole);
    std::printf("  reader's text taken up when the pane gets the focus     %8.3f\n", takeUp);
}

// Runs the toolkit's events until done() holds or five seconds have passed.
bool RunUntil(const std::function<bool()>& done)
{
    wxEventLoopBase* loop = wxEventLoopBase::GetActive();
    wxStopWatch watch;
    while (!done()) {
        if (watch.Time() > 5000)
            return false;
        if (loop->Pending())
            loop->Dispatch();
        else
            loop->DispatchTimeout(5);
    }
    return true;
}

void TypedKeys(KaltoFile& doc, PaneKind kind)
{
    wxGUIEventLoop loop;
    wxEventLoopActivator active(&loop);
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, wxS("typing"), wxDefaultPosition, wxSize(900, 700));
    KaltoEditor* braille = NewEditor(&doc, PaneKind::Braille, frame, wxID_ANY, wxS("braille"));
    KaltoEditor* text = NewEditor(&doc, PaneKind::Text, frame, wxID_ANY, wxS("text"));
    wxBoxSizer* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(braille, 1, wxEXPAND);
    sizer->Add(text, 1, wxEXPAND);
    frame->SetSizer(sizer);
    frame->Show();
    KaltoEditor* pane = kind == PaneKind::Braille ? braille : text;
    pane->Model().SetContextPhraseCount(2);
    pane->SetFocus();
    RunUntil([&] { return pane->Model().Display().hasFocus; });
    pane->Model().MoveToDocumentEnd();
    pane->Update();
    // The key goes to the X server as a user's would; the toolkit's own key
    // simulation waits a fixed time after each key, which would be timed too.
    Display* display = GDK_DISPLAY_XDISPLAY(gdk_display_get_default());
    KeyCode key = XKeysymToKeycode(display, XK_a);
    std::vector<double> samples;
    for (int i = 0; i < 200; ++i) {
        int generation = doc.GetGeneration();
        std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
        XTestFakeKeyEvent(display, key, True, CurrentTime);
        XTestFakeKeyEvent(display, key, False, CurrentTime);
        XFlush(display);
        if (!RunUntil([&] { return doc.GetGeneration() != generation; }))
            break;
        pane->Update();
        samples.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    delete frame;
    std::sort(samples.begin(), samples.end());
    if (samples.size() < 200) {
        std::printf("%s pane: only %zu of 200 typed keys arrived (no focus?)\n",
                    kind == PaneKind::Braille ? "braille" : "text", samples.size());
        return;
    }
    std::printf("%s pane, a typed key to the end of its repaint (ms)\n",
                kind == PaneKind::Braille ? "braille" : "text");
    std::printf("  median %8.3f   90th percentile %8.3f   worst %8.3f\n", samples[100], samples[180], samples.back());
}

}  // namespace

int main(int argc, char** argv)
{
    if (!std::getenv("DISPLAY")) {
        std::printf("bench_pane_window needs a display: run it under xvfb-run\n");
        return 0;
    }
    wxApp::SetInstance(new wxApp);
    if (!wxEntryStart(argc, argv))
        return 1;
    {
        KaltoFile doc(ByteString("/tmp/"));
        BuildDocument(doc, ParagraphsFor(1000));
        GiveChineseTexts(doc);
        Measure(doc, PaneKind::Braille);
        Measure(doc, PaneKind::Text);
    }
    ByteString dictionaries((std::string(KALTO_STAGE_DIR) + "/dict/").c_str());
    if (InitTranslator(dictionaries, ByteString("/nonexistent/"))) {
        KaltoFile doc(ByteString("/tmp/"));
        BuildDocument(doc, ParagraphsFor(1000));
        // Grade 2 in both panes, so that a typed letter translates either way.
        for (DocNode* n = doc.head; n; n = n->Next()) {
            if (Phrase* p = n->AsPhrase()) {
                p->text = p->braille;
                p->mode = '2';
            }
        }
        doc.mode = '2';
        doc.Relayout();
        TypedKeys(doc, PaneKind::Braille);
        TypedKeys(doc, PaneKind::Text);
        CloseTranslator();
    } else {
        std::printf("the translator does not start over %s: no typing figures\n", dictionaries.Data());
    }
    wxEntryCleanup();
    return 0;
}

// The pane window's own costs at the end of a 1,000-page document, in each
// pane: painting a full pane of 40 rows into a memory bitmap (the first
// paint after a document change, and a repaint), and the screen reader's
// view of the text: after one edit (a phrase retyped) and after its undo,
// each comparing only the rows around what the change put in; kept up
// without the focus after an edit in the other pane; taken up when the pane
// gets the focus back; and taken up whole, every row rendered, as the first
// focus or a new document needs. Then the whole road of a
// typed key in the real window: 200 keys pressed through the X server, each
// timed from the press to the end of the repaint that shows it, with the
// median, the 90th percentile and the worst (with and without the first
// key, which loads the braille table), and what the five slowest keys spent
// their time on: each event handler's own time by kind of event, the time
// outside every handler (the toolkit and the X server), and whether the key
// added a row or a page. Needs a display with a window manager
// (scripts/bench.sh runs it under Xvfb with openbox).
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

#include <wx/event.h>

#include "../../tests/editor/fixed_width_view.h"
#include "../document/bench_document.h"
#include "editor/kalto_editor.h"
#include "editor/kalto_editor_model.h"
#include "editor/kalto_pane_paint.h"
#include "editor/kalto_pane_painter.h"
#include "editor/kalto_pane_text.h"
#include "framework_document/kalto_file.h"
#include "translation/kalto_translator.h"

// Last: X11 defines None and other bare names as macros.
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <gdk/gdkx.h>

namespace {

const int kRows = 40;

// Where a typed key's time went: each event handler's own time (less the
// handlers it ran inside it), by kind of event.
enum HandlerKind { KIND_KEY_DOWN, KIND_CHAR, KIND_CALL_AFTER, KIND_PAINT_BRAILLE, KIND_PAINT_TEXT, KIND_OTHER, KINDS };
const char* const kKindNames[KINDS] = {"key down", "char", "call after", "paint braille", "paint text", "other"};

struct KeyRecord {
    int index = 0;
    std::chrono::steady_clock::time_point start;
    double total = 0;
    double arrival = -1;  // from the press to the first handler
    double handlers[KINDS] = {};
    int rowsBefore = 0;
    int rowsAfter = 0;
    int pagesBefore = 0;
    int pagesAfter = 0;
};

// An application that times every event handler it calls into the key
// being typed, when there is one.
class TimingApp : public wxApp {
public:
    void Watch(KeyRecord* key, const wxWindow* braille, const wxWindow* text)
    {
        key_ = key;
        braille_ = braille;
        text_ = text;
    }
    void CallEventHandler(wxEvtHandler* handler, wxEventFunctor& functor, wxEvent& event) const override
    {
        if (!key_) {
            wxApp::CallEventHandler(handler, functor, event);
            return;
        }
        HandlerKind kind = KindOf(event);
        double outer = inner_;
        inner_ = 0;
        std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
        if (key_->arrival < 0)
            key_->arrival = std::chrono::duration<double, std::milli>(start - key_->start).count();
        wxApp::CallEventHandler(handler, functor, event);
        double took = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        if (key_)
            key_->handlers[kind] += took - inner_;
        inner_ = outer + took;
    }

private:
    HandlerKind KindOf(const wxEvent& event) const
    {
        wxEventType type = event.GetEventType();
        if (type == wxEVT_KEY_DOWN)
            return KIND_KEY_DOWN;
        if (type == wxEVT_CHAR)
            return KIND_CHAR;
        if (type == wxEVT_ASYNC_METHOD_CALL)
            return KIND_CALL_AFTER;
        if (type == wxEVT_PAINT && event.GetEventObject() == braille_)
            return KIND_PAINT_BRAILLE;
        if (type == wxEVT_PAINT && event.GetEventObject() == text_)
            return KIND_PAINT_TEXT;
        return KIND_OTHER;
    }

    KeyRecord* key_ = nullptr;
    const wxWindow* braille_ = nullptr;
    const wxWindow* text_ = nullptr;
    mutable double inner_ = 0;  // handlers' time inside the one running
};

TimingApp& Timing()
{
    return static_cast<TimingApp&>(*wxTheApp);
}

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
    for (DocNode* node = doc.Head(); node; node = node->Next()) {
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
// does; the history tells the watchers the edit's span, the new phrase.
bool RetypePhrase(KaltoFile& doc, int fromEnd)
{
    DocNode* old = doc.Tail();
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

// Passes the span of every change to the reader, as the pane window does,
// and keeps the time it took.
class SpanWatch : public DocumentWatcher {
public:
    SpanWatch(KaltoFile& doc, KaltoPaneText& reader) : doc_(doc), reader_(reader) { doc_.AddWatcher(this); }
    ~SpanWatch() { doc_.RemoveWatcher(this); }
    void OnDocumentChanged(const DocumentChange& change) override
    {
        if (!(change.what & DOCUMENT_CONTENT))
            return;
        std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
        reader_.NoteChange(change.span);
        took = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
    double took = 0;

private:
    KaltoFile& doc_;
    KaltoPaneText& reader_;
};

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
    int last = doc.LineCount() - 1;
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
            GenerationBump{doc};
            view.Forget(font);
        },
        paint);
    double warm = BestMs(
        20, [] {}, paint);

    KaltoPaneText text(pane);
    double takeUp = BestMs(
        3, [&] { text.StopTracking(); }, [&] { text.StartTracking(); });
    SpanWatch watch(doc, text);
    std::vector<TextChange> changes;
    double ranged = 1e30;
    double undone = 1e30;
    double kept = 1e30;
    double focus = 1e30;
    for (int i = 0; i < 10; ++i) {
        if (!RetypePhrase(doc, i * 7))
            break;
        ranged = std::min(ranged, watch.took + BestMs(
                                                   1, [] {}, [&] { text.TakeChanges(changes); }));
        doc.Undo();
        undone = std::min(undone, watch.took + BestMs(
                                                   1, [] {}, [&] { text.TakeChanges(changes); }));
        // An edit in the other pane, then the focus comes back.
        text.SetDescribing(false);
        if (!RetypePhrase(doc, i * 7))
            break;
        kept = std::min(kept, watch.took);
        focus = std::min(focus, BestMs(
                                    1, [] {}, [&] { text.SetDescribing(true); }));
        doc.Undo();
        text.TakeChanges(changes);
    }
    std::printf("%s pane, %d rows, %d pages (ms)\n", kind == PaneKind::Braille ? "braille" : "text", doc.LineCount(),
                doc.Pages().Count());
    std::printf("  40 rows painted at the end, first paint after a change  %8.3f\n", cold);
    std::printf("  40 rows painted at the end, repainted                   %8.3f\n", warm);
    std::printf("  reader's text after one edit (rows around it)           %8.3f\n", ranged);
    std::printf("  reader's text after an undo (rows around it)            %8.3f\n", undone);
    std::printf("  reader's text kept without the focus, after one edit    %8.3f\n", kept);
    std::printf("  reader's text taken up when the pane gets the focus     %8.3f\n", focus);
    std::printf("  reader's text taken up whole (first focus, new document)%8.3f\n", takeUp);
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

// The keys' median, 90th percentile and worst, the worst but for the first
// key, and the five slowest keys' breakdown.
void ReportKeys(PaneKind kind, std::vector<KeyRecord> keys)
{
    const char* name = kind == PaneKind::Braille ? "braille" : "text";
    if (keys.size() < 200) {
        std::printf("%s pane: only %zu of 200 typed keys arrived (no focus?)\n", name, keys.size());
        return;
    }
    double firstKey = keys.front().total;
    std::sort(keys.begin(), keys.end(), [](const KeyRecord& a, const KeyRecord& b) { return a.total < b.total; });
    double laterWorst = 0;
    for (const KeyRecord& k : keys)
        if (k.index > 0)
            laterWorst = std::max(laterWorst, k.total);
    std::printf("%s pane, a typed key to the end of its repaint (ms)\n", name);
    std::printf("  median %8.3f   90th percentile %8.3f   worst %8.3f\n", keys[100].total, keys[180].total,
                keys.back().total);
    std::printf("  first key %8.3f   worst of the others %8.3f\n", firstKey, laterWorst);
    std::printf("  every key, each handler's own time by event, on average (ms):");
    for (int kind = 0; kind < KINDS; ++kind) {
        double sum = 0;
        for (const KeyRecord& k : keys)
            sum += k.handlers[kind];
        std::printf(" %s %.2f%s", kKindNames[kind], sum / static_cast<double>(keys.size()),
                    kind + 1 < KINDS ? "," : "\n");
    }
    std::printf("  the five slowest keys, each handler's own time by event (ms):\n");
    for (size_t i = keys.size(); i-- > keys.size() - 5;) {
        const KeyRecord& k = keys[i];
        double inside = 0;
        std::printf("    key %3d %8.3f:", k.index + 1, k.total);
        for (int kind = 0; kind < KINDS; ++kind) {
            inside += k.handlers[kind];
            if (k.handlers[kind] >= 0.05)
                std::printf(" %s %.1f,", kKindNames[kind], k.handlers[kind]);
        }
        std::printf(" outside handlers %.1f (%.1f before the first); rows %+d, pages %+d%s\n", k.total - inside,
                    k.arrival, k.rowsAfter - k.rowsBefore, k.pagesAfter - k.pagesBefore,
                    k.index == 0 ? " (first key)" : "");
    }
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
    std::vector<KeyRecord> keys;
    for (int i = 0; i < 200; ++i) {
        int generation = doc.GetGeneration();
        KeyRecord record;
        record.index = i;
        record.rowsBefore = doc.LineCount();
        record.pagesBefore = doc.Pages().Count();
        record.start = std::chrono::steady_clock::now();
        Timing().Watch(&record, braille, text);
        XTestFakeKeyEvent(display, key, True, CurrentTime);
        XTestFakeKeyEvent(display, key, False, CurrentTime);
        XFlush(display);
        bool arrived = RunUntil([&] { return doc.GetGeneration() != generation; });
        if (arrived)
            pane->Update();
        record.total =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - record.start).count();
        Timing().Watch(nullptr, nullptr, nullptr);
        if (!arrived)
            break;
        record.rowsAfter = doc.LineCount();
        record.pagesAfter = doc.Pages().Count();
        keys.push_back(record);
    }
    delete frame;
    ReportKeys(kind, keys);
}
}  // namespace

int main(int argc, char** argv)
{
    if (!std::getenv("DISPLAY")) {
        std::printf("bench_pane_window needs a display: run it under xvfb-run\n");
        return 0;
    }
    wxApp::SetInstance(new TimingApp);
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
        for (DocNode* n = doc.Head(); n; n = n->Next()) {
            if (Phrase* p = n->AsPhrase()) {
                p->text = p->braille;
                p->mode = TranslationMode::UsGrade2;
            }
        }
        doc.SetNewTextMode(TranslationMode::UsGrade2);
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

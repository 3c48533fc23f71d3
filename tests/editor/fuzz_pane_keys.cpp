// Fuzz target: keys pressed in the panes as the windows deliver them, over
// the documents of the edit scripts (edit_script.h) and the translator as the
// program runs it. The pane window hands the active pane's model a key press
// (OnKeyDown), the character of a press it did not take (OnChar: typed
// Chinese, as the input method sends it, and braille ASCII) and the release
// (OnKeyUp, and Shift's own); the keys it does not take go to the main
// window, which undoes (Ctrl+Z), redoes (Ctrl+Y) and switches panes (F6) as
// its commands do: the document's undo and redo, and the switch through the
// pane that takes the caret where the document noted it (TakeNotedCaret),
// the focus moving over, the other pane dropping its selection and
// following the new note. After every key both
// panes catch up as the windows do, and edit_checks.h checks the step:
// what it may change, every undo and redo against the document before and
// after it, every caret and selection end on a node of the list. A key that
// breaks a check aborts; each key is traced on stderr when KALTO_TRACE_EDITS
// is set.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "../translation/fuzz_translator_setup.h"
#include "edit_checks.h"
#include "edit_script.h"
#include "editor/cbe_editor_model.h"
#include "editor/kalto_editor_names.h"
#include "fixed_width_view.h"
#include "foundation/kalto_text.h"
#include "fuzz_input.h"
#include "whole_list.h"

namespace {

// What a key byte chooses: its low five bits the key, the three high ones
// Shift, Ctrl and Alt where the key takes them.
enum KeyChoice {
    KEY_LEFT,
    KEY_RIGHT,
    KEY_UP,
    KEY_DOWN,
    KEY_HOME,
    KEY_END,
    KEY_PAGE_UP,
    KEY_PAGE_DOWN,
    KEY_BACKSPACE,
    KEY_DELETE,
    KEY_ENTER,
    KEY_TAB,
    KEY_ESCAPE,
    KEY_F6,
    KEY_UNDO,
    KEY_REDO,
    KEY_TYPED,  // and every choice after it: a character (the next byte)
};

const PaneKeyCode kCodes[] = {PANE_KEY_LEFT,  PANE_KEY_RIGHT,   PANE_KEY_UP,        PANE_KEY_DOWN,      PANE_KEY_HOME,
                              PANE_KEY_END,   PANE_KEY_PAGE_UP, PANE_KEY_PAGE_DOWN, PANE_KEY_BACKSPACE, PANE_KEY_DELETE,
                              PANE_KEY_ENTER, PANE_KEY_TAB,     PANE_KEY_ESCAPE};

// Characters typed: Chinese with punctuation, two characters no dictionary
// knows, braille ASCII cells and the blank.
const uint32_t kTyped[] = {0x9999, 0x6E2F, 0x662F, 0x4E2D, 0x884C, 0x5927, 0x5BB6, 0x4E00, 0x1F600, 0x3002, 'h',
                           '3',    'k',    ';',    'a',    's',    'i',    '1',    'c',    '8',     '?',    '!',
                           ',',    '(',    ')',    ' ',    'x',    'j',    '9',    '\'',   0x1F601};

struct Panes {
    Panes(KaltoFile& doc)
        : text(&doc, PaneKind::Text, &views[0]), braille(&doc, PaneKind::Braille, &views[1]), document(doc)
    {
        for (KaltoEditorModel* pane : all) {
            pane->Initialise();
            pane->SetContextPhraseCount(2);
        }
        Active().OnSetFocus();
    }
    KaltoEditorModel& Active() { return *all[PaneCode(document.ActivePane())]; }
    KaltoEditorModel& Inactive() { return *all[PaneCode(OtherPane(document.ActivePane()))]; }
    // The windows catching up with the document: the active pane where the
    // document's selection is, noting its caret; the other one following the
    // note.
    void CatchUp()
    {
        Active().SyncWithDocument();
        Active().NoteCaret();
        Inactive().SyncWithDocument();
        Inactive().Follow();
    }
    // F6, as the main window switches: the other pane takes the caret and
    // the focus, and the one left drops its selection and follows.
    void Switch()
    {
        document.EndTypingRun();
        KaltoEditorModel& from = Active();
        KaltoEditorModel& to = Inactive();
        to.TakeNotedCaret();
        from.OnKillFocus();
        to.OnSetFocus();
        from.Follow();
    }

    FixedWidthView views[2];
    CbeEditorModel text;
    CbeEditorModel braille;
    KaltoEditorModel* all[2] = {&text, &braille};
    KaltoFile& document;
};

std::string Utf8(uint32_t c)
{
    ByteString out;
    AppendUtf8(out, c);
    return std::string(out.Data(), static_cast<size_t>(out.Length()));
}

// One key as the windows deliver it; the span of the document it may change.
std::string Press(Panes& panes, KaltoFile& doc, FuzzInput& in, HistoryCheck& history, bool trace, int step)
{
    int byte = in.Byte();
    int choice = byte & 31;
    bool shift = (byte & 32) != 0;
    bool ctrl = (byte & 64) != 0;
    bool alt = (byte & 128) != 0;
    KaltoEditorModel& pane = panes.Active();
    DocumentState before = CaptureDocument(doc);
    RunStretch run = TakeRun(doc, before);
    Span span{STEP_NOTHING, pane.Kind(), 0, 0};
    enum { EDIT, UNDO, REDO } kind = EDIT;
    std::string what;
    if (choice == KEY_F6) {
        what = "F6";
        if (!pane.OnKeyDown(PaneKey{PANE_KEY_FUNCTION, false, false, false}))
            panes.Switch();
    } else if (choice == KEY_UNDO || choice == KEY_REDO) {
        bool undo = choice == KEY_UNDO;
        what = undo ? "Ctrl+Z" : "Ctrl+Y";
        kind = undo ? UNDO : REDO;
        PaneKey key{PaneLetter(undo ? 'Z' : 'Y'), true, false, false};
        if (!pane.OnKeyDown(key)) {
            undo ? doc.Undo() : doc.Redo();
        }
        pane.OnKeyUp(key);
    } else if (choice >= KEY_TYPED) {
        uint32_t c = kTyped[static_cast<size_t>(in.Byte()) % (sizeof kTyped / sizeof kTyped[0])];
        what = "type " + Utf8(c);
        span = TypedSpan(pane, before, false);  // the panes type in insert mode
        PaneKey key{c >= 'a' && c <= 'z' ? PaneLetter(static_cast<char>(c - 'a' + 'A')) : PANE_KEY_OTHER, false, false,
                    false};
        if (!pane.OnKeyDown(key))
            pane.OnChar(key, c);
        pane.OnKeyUp(key);
    } else {
        // Tab with Ctrl is the main window's pane switch.
        PaneKey key{kCodes[choice], ctrl && choice != KEY_TAB, shift, alt};
        what = std::string(key.ctrl ? "Ctrl+" : "") + (key.shift ? "Shift+" : "") + (key.alt ? "Alt+" : "") + "key " +
               std::to_string(choice);
        span = KeySpan(pane, before, key);
        pane.OnKeyDown(key);
        pane.OnKeyUp(key);
        if (key.shift)
            pane.OnKeyUp(PaneKey{PANE_KEY_SHIFT, false, false, false});
    }
    panes.CatchUp();
    DocumentState after = CaptureDocument(doc);
    if (trace) {
        std::string list;
        for (const PhraseState& p : after.phrases)
            list += p.Describe();
        std::fprintf(stderr, "key %d pane %d %s: %s\n", step, int(PaneCode(pane.Kind())), what.c_str(), list.c_str());
    }
    std::string failure = WholeListFault(doc);
    if (failure.empty()) {
        failure = kind == UNDO   ? history.AfterUndo(doc, before.serialized, after.serialized)
                  : kind == REDO ? history.AfterRedo(doc, before.serialized, after.serialized)
                                 : history.AfterEdit(doc, before.serialized, after.serialized);
    }
    if (failure.empty() && kind == EDIT)
        failure = CheckStep(before, after, WithRun(span, run, doc));
    if (failure.empty())
        failure = CaretsOnTheList(doc, panes.all, 2);
    if (!failure.empty())
        failure = "key " + std::to_string(step) + " (" + what + ", pane " + std::to_string(PaneCode(pane.Kind())) +
                  "): " + failure;
    return failure;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static ProgramTranslator translator;
    static bool trace = std::getenv("KALTO_TRACE_EDITS") != nullptr;
    FuzzInput in{data, size, 0};
    std::unique_ptr<KaltoFile> doc = StartingDocument(in, nullptr);
    doc->SetActivePane(PaneOfCode(in.Byte() & 1));
    std::string failure;
    {
        Panes panes(*doc);
        const std::string start = CaptureDocument(*doc).serialized;
        HistoryCheck history;
        for (int step = 0; failure.empty() && in.More() && step < 80; ++step)
            failure = Press(panes, *doc, in, history, trace, step);
        if (failure.empty()) {
            while (doc->CanUndo())
                doc->Undo();
            if (CaptureDocument(*doc).serialized != start)
                failure = "undoing every key did not give the document back";
        }
    }
    doc->ClearHistory();
    if (!failure.empty()) {
        std::fprintf(stderr, "%s\n", failure.c_str());
        std::abort();
    }
    return 0;
}

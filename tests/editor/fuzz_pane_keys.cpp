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
// following the new note. After every key both panes catch up.
//
// An input that opens with kWiderInput (fuzz_input.h) drives the panes as
// their windows do (pane_windows.h): the inactive pane follows every note of
// the active pane's caret, and catches up with a change once the key is
// over; and the user goes further: Ctrl with a letter (Cut, Copy and Paste
// through the commands the menus run, over one clipboard both panes share;
// a line break with M or J; Select All; keys nothing takes), typing in
// overwrite mode (Insert, as the main window sets it on both panes), Page
// Setup to one of a few pages, and Save, with the file it writes read
// back.
//
// Every key is checked (edit_checks.h): what it may change, every undo and
// redo against the document before and after it (on the page it has now),
// the modified flag against the steps between the document and the file as
// saved, every caret and selection end on a node of the list. A key that
// breaks a check aborts; each key is traced on stderr when KALTO_TRACE_EDITS
// is set.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "../translation/fuzz_translator_setup.h"
#include "document/kalto_clipboard.h"
#include "document/kalto_page_geometry.h"
#include "edit_checks.h"
#include "edit_script.h"
#include "editor/kalto_editor_names.h"
#include "editor/kalto_pane_commands.h"
#include "foundation/kalto_text.h"
#include "fuzz_input.h"
#include "pane_windows.h"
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
    // Wider inputs only; Ctrl with a typed character is a letter (the next
    // byte) with Ctrl.
    KEY_INSERT = 28,
    KEY_PAGE_SETUP,  // the page: the next byte
    KEY_SAVE,
};

const PaneKeyCode kCodes[] = {PANE_KEY_LEFT,  PANE_KEY_RIGHT,   PANE_KEY_UP,        PANE_KEY_DOWN,      PANE_KEY_HOME,
                              PANE_KEY_END,   PANE_KEY_PAGE_UP, PANE_KEY_PAGE_DOWN, PANE_KEY_BACKSPACE, PANE_KEY_DELETE,
                              PANE_KEY_ENTER, PANE_KEY_TAB,     PANE_KEY_ESCAPE};

// Characters typed: Chinese with punctuation, two characters no dictionary
// knows, braille ASCII cells and the blank.
const uint32_t kTyped[] = {0x9999, 0x6E2F, 0x662F, 0x4E2D, 0x884C, 0x5927, 0x5BB6, 0x4E00, 0x1F600, 0x3002, 'h',
                           '3',    'k',    ';',    'a',    's',    'i',    '1',    'c',    '8',     '?',    '!',
                           ',',    '(',    ')',    ' ',    'x',    'j',    '9',    '\'',   0x1F601};

// Letters pressed with Ctrl: Copy, Cut, Paste, two line breaks, Select All
// (the menus' accelerator), Ctrl+I (which the pane swallows) and one nothing
// takes.
const char kCtrlLetters[] = {'C', 'X', 'V', 'M', 'J', 'A', 'I', 'B'};

// Pages Page Setup sets: the default, narrower and wider, with margins, and
// other indent steps alone.
const PageGeometry kPages[] = {
    PageGeometry(),
    {20, 26, {0, 0, 0, 0}, 2},
    {32, 25, {1, 1, 1, 1}, 2},
    {12, 10, {0, 2, 0, 1}, 4},
    {60, 30, {0, 0, 0, 0}, 3},
    {40, 26, {0, 0, 0, 0}, 4},
};

std::string Utf8(uint32_t c)
{
    ByteString out;
    AppendUtf8(out, c);
    return std::string(out.Data(), static_cast<size_t>(out.Length()));
}

std::string Serialized(const KltFile& doc)
{
    ByteString out;
    SerializeNodes(out, doc.Head());
    return std::string(out.Data(), static_cast<size_t>(out.Length()));
}

// Where Save writes: a file of this process's own.
const std::string& SavePath()
{
    static const std::string path = "/tmp/fuzz_pane_keys_" + std::to_string(getpid()) + ".klt";
    return path;
}

// What the run of keys knows beside the document.
struct Session {
    PaneWindows& panes;
    KaltoFile& doc;
    FuzzInput& in;
    HistoryCheck& history;
    bool wider;
    bool overwrite = false;
    // The document undoing every step gives back: as it started, or as it
    // was saved, on the page it has now.
    std::string bottom;
};

// A letter with Ctrl: the pane's key map, else the menus' accelerators (Select
// All), else the character, which the pane does not take with Ctrl.
void CtrlLetter(KaltoEditorModel& pane, const PaneKey& key)
{
    if (pane.OnKeyDown(key))
        return;
    if (key.code == PaneLetter('A')) {
        if (IsPaneCommandEnabled(pane, PaneCommand::SelectAll))
            RunPaneCommand(pane, PaneCommand::SelectAll);
        return;
    }
    pane.OnChar(key, static_cast<uint32_t>(key.code - PaneLetter('A') + 'a'));
}

// Page Setup as the main window runs it: the dialog takes the focus, the
// page changes and the active pane's caret goes back to its place.
std::string PageSetup(Session& s, const PageGeometry& page)
{
    KaltoEditorModel& pane = s.panes.Active();
    const std::string before = Serialized(s.doc);
    const PageGeometry from = GeometryOf(s.doc);
    s.panes.DialogShown();
    DocNode* caret = nullptr;
    int offset = 0;
    pane.GetCaretPosition(&caret, &offset);
    if (s.doc.ApplyPageSetup(page))
        pane.SetCaretPosition(caret, offset);
    s.panes.DialogClosed();
    const PageGeometry to = GeometryOf(s.doc);
    if (to == from)
        return Serialized(s.doc) == before ? std::string() : "a page setup that changed no page changed the document";
    s.bottom = OnPage(s.bottom, from, to);
    return s.history.AfterPageSetup(s.doc, before, from, to);
}

// Save as the main window runs it, behind its progress dialog; the file
// opens to the same document on the same page.
std::string Save(Session& s)
{
    s.panes.DialogShown();
    const bool saved = s.doc.SaveFile(SavePath().c_str());
    s.panes.DialogClosed();
    if (!saved)
        return "the document could not be saved";
    std::string failure = s.history.AfterSave(s.doc);
    s.bottom = Serialized(s.doc);
    KaltoFile reread(ByteString("/tmp/"));
    if (!reread.Open(SavePath().c_str()))
        failure = "the saved file does not open";
    else if (Serialized(reread) != s.bottom || GeometryOf(reread) != GeometryOf(s.doc))
        failure = "the saved file opens to another document";
    reread.ClearHistory();
    unlink(SavePath().c_str());
    return failure;
}

// One key as the windows deliver it; what it broke, if anything.
std::string Press(Session& s, bool trace, int step)
{
    FuzzInput& in = s.in;
    KaltoFile& doc = s.doc;
    int byte = in.Byte();
    int choice = byte & 31;
    bool shift = (byte & 32) != 0;
    bool ctrl = (byte & 64) != 0;
    bool alt = (byte & 128) != 0;
    KaltoEditorModel& pane = s.panes.Active();
    DocumentState before = CaptureDocument(doc);
    RunStretch run = TakeRun(doc, before);
    Span span{STEP_NOTHING, pane.Kind(), 0, 0};
    enum { EDIT, UNDO, REDO, CHECKED } kind = EDIT;
    std::string what;
    std::string failure;
    bool typed = choice >= KEY_TYPED;
    if (s.wider && (choice == KEY_INSERT || choice == KEY_PAGE_SETUP || choice == KEY_SAVE))
        typed = false;
    if (choice == KEY_F6) {
        what = "F6";
        if (!pane.OnKeyDown(PaneKey{PANE_KEY_FUNCTION, false, false, false}))
            s.panes.Switch();
    } else if (choice == KEY_UNDO || choice == KEY_REDO) {
        bool undo = choice == KEY_UNDO;
        what = undo ? "Ctrl+Z" : "Ctrl+Y";
        kind = undo ? UNDO : REDO;
        PaneKey key{PaneLetter(undo ? 'Z' : 'Y'), true, false, false};
        if (!pane.OnKeyDown(key)) {
            undo ? doc.Undo() : doc.Redo();
        }
        pane.OnKeyUp(key);
    } else if (typed && s.wider && ctrl) {
        PaneKey key{PaneLetter(kCtrlLetters[static_cast<size_t>(in.Byte()) % sizeof kCtrlLetters]), true, shift, alt};
        what = std::string("Ctrl+") + static_cast<char>(key.code);
        span = KeySpan(pane, before, key);
        CtrlLetter(pane, key);
        pane.OnKeyUp(key);
    } else if (typed) {
        uint32_t c = kTyped[static_cast<size_t>(in.Byte()) % (sizeof kTyped / sizeof kTyped[0])];
        what = (s.overwrite ? "overwrite " : "type ") + Utf8(c);
        span = TypedSpan(pane, before, s.overwrite);
        PaneKey key{c >= 'a' && c <= 'z' ? PaneLetter(static_cast<char>(c - 'a' + 'A')) : PANE_KEY_OTHER, false, false,
                    false};
        if (!pane.OnKeyDown(key))
            pane.OnChar(key, c);
        pane.OnKeyUp(key);
    } else if (choice == KEY_INSERT) {
        // The main window's command sets both panes, and tells the user in a
        // message that takes the focus for a moment.
        what = "Insert";
        s.overwrite = !s.overwrite;
        for (KaltoEditorModel* each : s.panes.all)
            each->SetOverwrite(s.overwrite);
        s.panes.DialogShown();
        s.panes.DialogClosed();
    } else if (choice == KEY_PAGE_SETUP) {
        const PageGeometry& page = kPages[static_cast<size_t>(in.Byte()) % (sizeof kPages / sizeof kPages[0])];
        what = "Page Setup " + std::to_string(page.width) + "x" + std::to_string(page.height) + " indent " +
               std::to_string(page.indent);
        kind = CHECKED;
        failure = PageSetup(s, page);
    } else if (choice == KEY_SAVE) {
        what = "Save";
        kind = CHECKED;
        failure = Save(s);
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
    if (s.wider) {
        s.panes.Idle();
    } else {
        // Once a key, not on every note: the active pane where the
        // document's selection is, noting its caret, the other one
        // following the note.
        for (KaltoEditorModel* each : {&s.panes.Active(), &s.panes.Inactive()}) {
            each->SyncWithDocument();
            if (each->IsActivePane())
                each->NoteCaret();
            else
                each->Follow();
        }
    }
    DocumentState after = CaptureDocument(doc);
    if (trace) {
        std::string list;
        for (const PhraseState& p : after.phrases)
            list += p.Describe();
        std::fprintf(stderr, "key %d pane %d %s: %s\n", step, int(PaneCode(pane.Kind())), what.c_str(), list.c_str());
    }
    if (failure.empty())
        failure = WholeListFault(doc);
    if (failure.empty() && kind != CHECKED) {
        failure = kind == UNDO   ? s.history.AfterUndo(doc, before.serialized, after.serialized)
                  : kind == REDO ? s.history.AfterRedo(doc, before.serialized, after.serialized)
                                 : s.history.AfterEdit(doc, before.serialized, after.serialized);
    }
    if (failure.empty() && kind == EDIT)
        failure = CheckStep(before, after, WithRun(span, run, doc));
    if (failure.empty())
        failure = CaretsOnTheList(doc, s.panes.all, 2);
    if (failure.empty())
        failure = s.history.ModifiedFault(doc);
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
    const bool wider = in.TakeWiderMark();
    std::unique_ptr<KaltoFile> doc = StartingDocument(in, nullptr);
    doc->SetActivePane(PaneOfCode(in.Byte() & 1));
    std::string failure;
    {
        PaneWindows panes(*doc, wider);
        panes.Focus(doc->ActivePane());
        HistoryCheck history(*doc);
        Session session{panes, *doc, in, history, wider, false, CaptureDocument(*doc).serialized};
        for (int step = 0; failure.empty() && in.More() && step < 80; ++step)
            failure = Press(session, trace, step);
        if (failure.empty()) {
            while (doc->CanUndo())
                doc->Undo();
            if (CaptureDocument(*doc).serialized != session.bottom)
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

/*
 * Turns a string of bytes into editing steps on a document with two panes and checks the document
 * after each one. StartingDocument uses up the first bytes; RunEditScript then works out, for each
 * step, the span of text it may change, performs it and compares the states before and after. The
 * result is an empty string, or a description of the first fault, which ends the run. If no step
 * fails, undoing everything must give the starting document back. The bytes have no framing, so
 * adding, dropping or reordering a read changes what the rest of an existing script means.
 */
#include "edit_script.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <sstream>
#include <vector>

#include "../document/doc_fixture.h"
#include "document/kalto_clipboard.h"
#include "edit_checks.h"
#include "editor/cbe_editor_model.h"
#include "editor/kalto_editor_names.h"
#include "framework_document/cbe_file.h"
#include "framework_document/kalto_file.h"
#include "fuzz_input.h"
#include "pane_windows.h"
#include "whole_list.h"

namespace {

// The first script byte chooses the document's mode (bit 0) and whether the
// script runs on the wider edition document with a narrow page and the
// section, field and key-by-key steps (bit 1); the scripts of the committed
// corpus were written before, with bit 1 clear.
const char kDocument[] =
    "S\nF\nP : k_)4{\xE4\xBB\x8A\xE5\xA4\xA9} | h3k;a{\xE9\xA6\x99\xE6\xB8\xAF} | .!.qk{ the quick}\n"
    "P indent=2,0,0 : jump..{jump  } | ov{over}\n"
    "S\nF width=8\nP : c8{\xE4\xB8\xAD} | fox{fox}\nF pad=1\nP : dog{dog}\n";

// Hand-chosen readings (c8 as 宗, m!' as 門) that reading the cells again
// would give otherwise, a locked 是 and bookmarks.
const char kWideDocument[] =
    "S\nF\nP : k_)4{\xE4\xBB\x8A\xE5\xA4\xA9} | c8{\xE5\xAE\x97} | h3k;a{\xE9\xA6\x99\xE6\xB8\xAF} | "
    "si1{\xE6\x98\xAF} | m!'{\xE9\x96\x80} | .!.qk{ the quick}\n"
    "P indent=2,0,0 : jump..{jump  } | ov{over} | go,{\xE6\x88\x91}\n"
    "S\nF width=8\nP : c8{\xE4\xB8\xAD} | fox{fox}\nF pad=1\nP : dog{dog} | t+1kb{\xE5\xA4\xA7\xE5\xAE\xB6}\n";

// The step of following panes that switches them (F6): their last choice,
// after every step of the wider document.
const int kSwitchStep = 18;

// Cells and characters typed one key at a time.
const char* const kBrailleKeys[] = {"h3", "k;a", "si1", "c8", "m!'", "t+1", "kb", "j9", "go,", "i1", " ", "x"};
// Twelve entries, as in kBrailleKeys: the key-by-key step picks from either table with the same %
// 12. It also splits these strings itself and takes any byte from 0x80 up as the start of a
// three-byte UTF-8 character, so a two- or four-byte character here would be cut wrongly.
const char* const kTextKeys[] = {"\xE9\xA6\x99",
                                 "\xE6\xB8\xAF",
                                 "\xE6\x98\xAF",
                                 "\xE4\xB8\xAD",
                                 "\xE6\x96\x87",
                                 "\xE5\xA4\xA7",
                                 "\xE5\xAE\xB6",
                                 "a",
                                 "b",
                                 " ",
                                 "(",
                                 ")"};

// Pieces to paste that start, end or break with a section, a field or a
// paragraph.
const char* const kPieces[] = {
    "S\nF\nP : ab{ab}",
    ": ab{ab}\nS\nF\nP : cd{cd}",
    ": ab{ab}\nS\nF\nP : {}",
    "S\nF width=6\nP : ab{ab}\nF pad=1\nP : cd{cd}",
    ": ab{ab}\nS\nF width=6\nP : cd{cd}\nF pad=1\nP : {}",
    "F\nP : ab{ab}",
    ": ab{ab}\nF\nP : cd{cd}",
    ": ab{ab}\nP : cd{cd}",
};

std::string Str(const ByteString& s)
{
    return std::string(s.Data(), static_cast<size_t>(s.Length()));
}

// Whether typed text (a pasted payload) brings sections or fields.
bool BringsStructure(const std::string& s, bool payload)
{
    // Typed text is taken to bring structure only through a form feed, whereas a payload is XML
    // and is searched for its section and column tags.
    if (!payload)
        return s.find('\f') != std::string::npos;
    return s.find("<section") != std::string::npos || s.find("<column") != std::string::npos;
}

}  // namespace

// Builds the document that the first byte asks for; the wider one reads a second byte for its page
// width. The caller owns the result, and wideOut may be null.
std::unique_ptr<KaltoFile> StartingDocument(FuzzInput& in, bool* wideOut)
{
    int setup = in.Byte();
    bool wide = (setup & 2) != 0;
    std::unique_ptr<KaltoFile> owned(wide ? new CbeFile(ByteString("/tmp/")) : new KaltoFile(ByteString("/tmp/")));
    KaltoFile& doc = *owned;
    BuildDocument(doc, wide ? kWideDocument : kDocument);
    std::vector<DocNode*> phrases = PhraseNodes(doc.Head());
    for (size_t i = 0; i < phrases.size(); ++i) {
        Phrase& p = *phrases[i]->AsPhrase();
        if (wide) {
            // Any text starting with a byte outside ASCII is Chinese here, so it takes the
            // Cantonese mode. Reading the first byte relies on every phrase of kWideDocument
            // having text.
            p.mode = static_cast<unsigned char>(p.text.Data()[0]) >= 0x80 ? TranslationMode::Cantonese
                                                                          : TranslationMode::UsGrade2;
            // The indexes count phrases through the whole document from 0, so inserting a phrase
            // into the description shifts which ones are locked or bookmarked. In the wider
            // document, 3 is si1 and 7 is "over".
            p.locked = i == 3 || i == 7 ? 1 : 0;
            if (i == 1 || i == 4)
                p.bookmark = ByteString("mark");
        } else {
            // In the narrower document, 0, 1 and 5 are the Chinese phrases, and the locked 4 is
            // "over".
            p.mode = i < 2 || i == 5 ? TranslationMode::Cantonese : TranslationMode::UsGrade2;
            p.locked = i == 4 ? 1 : 0;
            if (i == 1 || i == 6)
                p.bookmark = ByteString("mark");
        }
    }
    doc.SetNewTextMode(setup & 1 ? TranslationMode::UsGrade2 : TranslationMode::Cantonese);
    if (wide) {
        int margins[4] = {0, 0, 0, 0};
        // The width comes out between 10 and 33 cells, narrow enough for the rows to wrap.
        doc.SetPageSize(10 + in.Byte() % 24, 26, margins);
    }
    if (wideOut)
        *wideOut = wide;
    return owned;
}

std::string RunEditScript(const uint8_t* data, size_t size, const EditScriptOptions& options)
{
    FuzzInput in{data, size, 0};
    // Read ahead of StartingDocument, because the mark comes before the setup byte in the script.
    const bool following = in.TakeWiderMark();
    bool wide = false;
    std::unique_ptr<KaltoFile> owned = StartingDocument(in, &wide);
    KaltoFile& doc = *owned;
    // Declared after the document, so the windows are destroyed before it.
    PaneWindows windows(doc, following);
    KaltoEditorModel* const* panes = windows.all;
    const std::string start = CaptureDocument(doc).serialized;
    // A faulty starting document is reported at once, since the loop below runs only while failure
    // is empty.
    std::string failure = WholeListFault(doc);
    HistoryCheck history(doc);
    ByteString clipboard;
    // Following panes add F6.
    int ops = (wide ? 18 : 14) + (following ? 1 : 0);
    for (int steps = 0; failure.empty() && in.More() && steps < 40; ++steps) {
        // Bit 0 picks the pane and the remaining bits pick the step. With 14 steps, a byte of 7
        // means pane code 1 and step 3, a paste.
        int op = in.Byte();
        PaneKind kind = PaneOfCode(op & 1);
        KaltoEditorModel& pane = *panes[PaneCode(kind)];
        // Following panes are reached as the user reaches them, by giving
        // the pane the focus.
        if (!following) {
            doc.SetActivePane(kind);
        } else if (!pane.Display().hasFocus) {
            windows.Focus(kind);
            windows.Idle();
        }
        // Taken once the focus has settled, so that nothing the focus change does is put down to
        // the step.
        DocumentState before = CaptureDocument(doc);
        RunStretch run = TakeRun(doc, before);
        // A step that sets no span of its own keeps STEP_ANY, as does one whose selection could
        // not be located.
        Span span{STEP_ANY, kind, 0, 0};
        size_t sAt = 0;
        size_t eAt = 0;
        bool located = SelectionSpan(pane, before, &sAt, &eAt);
        if (options.trace)
            std::fprintf(
                stderr, "  selection %zu..%zu%s%s%s\n", sAt, eAt, pane.Selection().anchorSection ? " anchored" : "",
                pane.Selection().anchorSection && pane.Selection().selStart.wholeSection ? " start widened" : "",
                pane.Selection().anchorSection && pane.Selection().selEnd.wholeSection ? " end widened" : "");
        // Widens the selection by lead and trail. The offsets are unsigned, so a lead larger than
        // the start is cut to 0: a start of 2 with a lead of 4 must not wrap round to a huge
        // value.
        auto replace = [&](StepKind stepKind, size_t lead, size_t trail) {
            if (located)
                span = Span{stepKind, kind, sAt >= lead ? sAt - lead : 0, eAt + trail};
        };
        // The place by reference: it is read once the lookup that fills it
        // ran, whichever argument the compiler works out first.
        auto at = [&](StepKind stepKind, bool found, const size_t& spot) {
            span = found ? Span{stepKind, kind, spot, spot} : Span{STEP_ANY, kind, 0, 0};
        };
        auto insert = [&](const std::string& material, bool payload, size_t lead, size_t trail) {
            span = InsertionSpan(pane, before, BringsStructure(material, payload), lead, trail);
        };
        // In the text pane a bracket and the wide character beside it are
        // read together: typed text takes the character on each side along.
        size_t bracket = kind == PaneKind::Braille ? 0 : 4;
        std::string what;
        // Says which checks follow the step. EDIT goes through both the history check and
        // CheckStep, UNDO and REDO through the history check alone, and CHECKED through neither,
        // as that step has already run them itself.
        enum { EDIT, UNDO, REDO, CHECKED } stepKind = EDIT;
        int choice = (op >> 1) % ops;
        // F6 is the last choice in both documents but has one case label. On the narrower document
        // ops is 15, so choice 14 must become 18, or it would run the key-by-key step that belongs
        // to the wider one.
        if (following && choice == ops - 1)
            choice = kSwitchStep;
        switch (choice) {
        case 0:
        case 1: {
            std::string typed = in.Text(12);
            what = "type " + typed;
            // The span is worked out before the pane acts, because it depends on where the caret
            // and selection stand and the edit moves them. The other editing steps keep this
            // order.
            insert(typed, false, bracket, bracket);
            pane.InsertTextAtCaret(&UndoNames[UNDO_TYPING], typed.c_str());
            break;
        }
        case 2: {
            bool backspace = in.Byte() % 2 != 0;
            what = backspace ? "Backspace" : "Delete";
            const PaneKey key{backspace ? PANE_KEY_BACKSPACE : PANE_KEY_DELETE, false, false, false};
            span = KeySpan(pane, before, key);
            pane.OnKeyDown(key);
            break;
        }
        case 3: {
            PaneData pasted;
            // An odd byte pastes what the last copy step left, which is empty if there was none.
            // An even one pastes raw script bytes, so the payload need not be XML at all.
            if (in.Byte() % 2) {
                pasted.payload = clipboard;
            } else {
                std::string s = in.Text(200);
                pasted.payload = ByteString(s.data(), static_cast<int>(s.size()));
            }
            what = "paste " + Str(pasted.payload);
            insert(Str(pasted.payload), true, 0, 0);
            pane.InsertDataObject(&UndoNames[UNDO_PASTE], pasted);
            break;
        }
        case 4: {
            what = "copy";
            ByteString t;
            pane.FillDataObject(clipboard, t);
            // Copying must leave the document as it was, and the span says so to the check.
            span.kind = STEP_NOTHING;
            break;
        }
        case 5:
            what = "start a selection";
            pane.StartSelection();
            span.kind = STEP_NOTHING;
            break;
        case 6: {
            static const PaneKeyCode moves[] = {PANE_KEY_LEFT, PANE_KEY_RIGHT, PANE_KEY_UP,
                                                PANE_KEY_DOWN, PANE_KEY_HOME,  PANE_KEY_END};
            int m = in.Byte();
            what = "move " + std::to_string(m);
            // The key is m % 6, bit 3 is Ctrl and bit 4 is Shift. For example, 25 gives 25 % 6 = 1
            // with both bits set, which is Ctrl+Shift+Right.
            const PaneKey key{moves[m % 6], (m & 8) != 0, (m & 16) != 0, (m & 32) != 0};
            span = KeySpan(pane, before, key);
            pane.OnKeyDown(key);
            break;
        }
        case 7:
            what = "undo";
            stepKind = UNDO;
            // Called without asking CanUndo, so an undo with nothing left to undo is exercised as
            // well.
            doc.Undo();
            break;
        case 8:
            what = "redo";
            stepKind = REDO;
            doc.Redo();
            break;
        case 9:
            what = "lock";
            pane.LockTranslation();
            span.kind = STEP_LOCK;
            break;
        case 10:
            what = "translate automatically";
            replace(STEP_REPLACE, 0, 0);
            pane.AutoTranslateSelection();
            break;
        case 11: {
            std::string typed = in.Text(4);
            what = "overwrite " + typed;
            // Overwriting also takes what stands after the caret, so the span reaches 4 further to
            // the right than for plain typing.
            insert(typed, false, bracket, 4 + bracket);
            pane.OverwriteText(typed.c_str());
            break;
        }
        case 12: {
            bool enter = in.Byte() % 2 != 0;
            bool ctrl = in.Byte() % 2 != 0;
            what = std::string(ctrl ? "Ctrl+" : "") + (enter ? "Enter" : "Tab");
            const PaneKey key{enter ? PANE_KEY_ENTER : PANE_KEY_TAB, ctrl, false, false};
            span = KeySpan(pane, before, key);
            pane.OnKeyDown(key);
            break;
        }
        case 13:
            what = "click";
            // Braces fix the order of the two reads, which call parentheses would not. The release
            // reads a point of its own, so the click may turn out to be a drag.
            pane.OnMouse(PaneMouse{PANE_MOUSE_LEFT_DOWN, in.Byte() * 3, in.Byte()});
            pane.OnMouse(PaneMouse{PANE_MOUSE_LEFT_UP, in.Byte() * 3, in.Byte()});
            span.kind = STEP_NOTHING;
            break;
        case 14: {
            // Keys typed one at a time where the caret stands, each checked.
            int n = 1 + in.Byte() % 5;
            what = "keys";
            for (int i = 0; i < n && failure.empty(); ++i) {
                const char* key = kind == PaneKind::Braille ? kBrailleKeys[in.Byte() % 12] : kTextKeys[in.Byte() % 12];
                std::string typed(key);
                for (size_t next = 0; next < typed.size() && failure.empty();) {
                    // One braille cell is one byte. In the text pane an ASCII character is one
                    // byte and the others in the table are three, so each pass types one whole
                    // character.
                    size_t length = kind == PaneKind::Braille || static_cast<unsigned char>(typed[next]) < 0x80 ? 1 : 3;
                    std::string one = typed.substr(next, length);
                    next += length;
                    what += " " + one;
                    // Each key gets its own states, run and span. Checking the keys as a single
                    // edit would hide a fault that a later key covers up.
                    DocumentState keyBefore = CaptureDocument(doc);
                    RunStretch keyRun = TakeRun(doc, keyBefore);
                    size_t ksAt = 0;
                    size_t keAt = 0;
                    bool keyLocated = SelectionSpan(pane, keyBefore, &ksAt, &keAt);
                    pane.InsertTextAtCaret(&UndoNames[UNDO_TYPING], one.c_str());
                    windows.Idle();
                    DocumentState keyAfter = CaptureDocument(doc);
                    failure = WholeListFault(doc);
                    if (failure.empty())
                        failure = history.AfterEdit(doc, keyBefore.serialized, keyAfter.serialized);
                    // Without a located selection there is no span to hold the key to, so only the
                    // list and history checks apply.
                    if (failure.empty() && keyLocated)
                        failure = CheckStep(
                            keyBefore, keyAfter,
                            WithRun(Span{STEP_REPLACE, kind, ksAt >= bracket ? ksAt - bracket : 0, keAt + bracket},
                                    keyRun, doc));
                }
            }
            // Keeps the checks after the switch from judging the whole group of keys as one more
            // edit.
            stepKind = CHECKED;
            break;
        }
        case 15: {
            int c = in.Byte() % 4;
            static const char* const names[] = {"Insert Section", "Insert Field", "Tab", "Ctrl+Enter"};
            what = names[c];
            if (c == 0) {
                size_t caret = 0;
                at(STEP_STRUCTURE, CaretSpot(pane, before, &caret), caret);
                pane.InsertSection(false);
            } else if (c == 1) {
                size_t caret = 0;
                at(STEP_STRUCTURE, CaretSpot(pane, before, &caret), caret);
                DocNode* node = nullptr;
                int offset = 0;
                pane.GetCaretPosition(&node, &offset);
                // Adding a field can resize the column that the caret is in. It has to be looked
                // up now, since the insertion may move the caret out of it.
                span.resized = node ? AtOrBefore(node, NODE_COLUMN) : nullptr;
                pane.InsertField();
            } else {
                const PaneKey key{c == 2 ? PANE_KEY_TAB : PANE_KEY_ENTER, c == 3, false, false};
                span = KeySpan(pane, before, key);
                pane.OnKeyDown(key);
            }
            break;
        }
        case 16: {
            // A selection made across wrapped rows, which may hold nothing.
            bool down = in.Byte() % 2 != 0;
            what = down ? "End, Shift+Down, Shift+Home" : "Home, Shift+Up, Shift+End";
            // The plain key sets the starting point and the two shifted ones extend from it. Going
            // down, that runs from the end of one row to the start of the next, which in wrapped
            // text can be the same place.
            pane.OnKeyDown(PaneKey{down ? PANE_KEY_END : PANE_KEY_HOME, false, false, false});
            pane.OnKeyDown(PaneKey{down ? PANE_KEY_DOWN : PANE_KEY_UP, false, true, false});
            pane.OnKeyDown(PaneKey{down ? PANE_KEY_HOME : PANE_KEY_END, false, true, false});
            span.kind = STEP_NOTHING;
            break;
        }
        case kSwitchStep:
            what = "F6";
            windows.Switch();
            span.kind = STEP_NOTHING;
            break;
        // Only choice 17 comes here, so structured pieces are pasted on the wider document alone.
        // The piece goes through its XML form, as a real paste would, and its nodes are freed once
        // they are written out.
        default: {
            DocNode* piece = DetachedChain(kPieces[in.Byte() % 8]);
            ByteString xml;
            SerializeNodes(xml, piece);
            FreeNodeList(piece);
            PaneData pasted;
            pasted.payload = xml;
            what = "paste " + Str(xml);
            insert(Str(xml), true, 0, 0);
            pane.InsertDataObject(&UndoNames[UNDO_PASTE], pasted);
            break;
        }
        }
        // The idle work runs before the second capture, so whatever it changes counts as part of
        // the step.
        windows.Idle();
        DocumentState after = CaptureDocument(doc);
        if (options.trace) {
            std::string kinds;
            // The node type is an index into the letters, so their order has to follow the
            // numbering of the types. The walk ends after the tail without reading its next link.
            for (DocNode* n = doc.Head(); n; n = n == doc.Tail() ? nullptr : n->Next())
                kinds += "<>pPFS"[n->type];
            std::fprintf(stderr, "step %d pane %d %s: %s\n", steps, int(PaneCode(kind)), what.c_str(), kinds.c_str());
        }
        if (failure.empty())
            failure = WholeListFault(doc);
        if (failure.empty() && stepKind != CHECKED) {
            failure = stepKind == UNDO   ? history.AfterUndo(doc, before.serialized, after.serialized)
                      : stepKind == REDO ? history.AfterRedo(doc, before.serialized, after.serialized)
                                         : history.AfterEdit(doc, before.serialized, after.serialized);
        }
        // Joined with the typing run only now, because WithRun reads the document as the step left
        // it. The run itself had to be taken before the step.
        Span effective = WithRun(span, run, doc);
        if (failure.empty() && stepKind == EDIT)
            failure = CheckStep(before, after, effective);
        if (failure.empty())
            failure = CaretsOnTheList(doc, panes, 2);
        if (failure.empty())
            failure = history.ModifiedFault(doc);
        if (!failure.empty() && options.trace) {
            for (const DocumentState* state : {&before, &after}) {
                std::string list;
                for (const PhraseState& p : state->phrases)
                    list += p.Describe();
                std::fprintf(stderr, "%s %s\n", state == &before ? "before" : "after", list.c_str());
            }
            std::fprintf(stderr, "span %zu..%zu, with the run %zu..%zu (run %s %zu..%zu)\n", span.s, span.e,
                         effective.s, effective.e, run.set ? "set" : "not set", run.start[PaneCode(kind)],
                         run.end[PaneCode(kind)]);
        }
        // Names the step, its input and the pane, so a failing script can be followed without a
        // trace.
        if (!failure.empty())
            failure = "step " + std::to_string(steps) + " (" + what + ", pane " + std::to_string(PaneCode(kind)) +
                      "): " + failure;
    }
    if (failure.empty()) {
        // Steps that failed to record a change, or recorded it wrongly, show up here even if each
        // one passed its own check.
        while (doc.CanUndo())
            doc.Undo();
        failure = WholeListFault(doc);
        if (failure.empty() && CaptureDocument(doc).serialized != start)
            failure = "undoing every step did not give the document back";
    }
    // Runs after a failure too, and while the document is still alive.
    doc.ClearHistory();
    return failure;
}

#include "edit_script.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <sstream>
#include <vector>

#include "../document/doc_fixture.h"
#include "document/kalto_clipboard.h"
#include "editor/cbe_editor_model.h"
#include "editor/kalto_editor_names.h"
#include "fixed_width_view.h"
#include "framework_document/cbe_file.h"
#include "framework_document/kalto_file.h"
#include "fuzz_input.h"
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

// Cells and characters typed one key at a time.
const char* const kBrailleKeys[] = {"h3", "k;a", "si1", "c8", "m!'", "t+1", "kb", "j9", "go,", "i1", " ", "x"};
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

std::string Serialized(KaltoFile& doc)
{
    ByteString out;
    SerializeNodes(out, doc.head);
    return std::string(out.Data(), static_cast<size_t>(out.Length()));
}

std::string Str(const ByteString& s)
{
    return std::string(s.Data(), static_cast<size_t>(s.Length()));
}

struct PhraseState {
    const DocNode* node;
    std::string braille;
    std::string text;
    std::string bookmark;
    unsigned char locked;
    TranslationMode mode;
    size_t start[2];  // in the text (0) and braille (1) streams, bytes
    size_t end[2];

    bool SameAs(const PhraseState& o) const
    {
        return braille == o.braille && text == o.text && bookmark == o.bookmark && locked == o.locked && mode == o.mode;
    }
    std::string Describe() const
    {
        return "[" + braille + "{" + text + "}" + (locked ? " locked" : "") +
               (bookmark.empty() ? "" : " mark " + bookmark) + " " + std::string(1, ModeByte(mode)) + "]";
    }
};

struct State {
    std::vector<PhraseState> phrases;
    std::string stream[2];  // every phrase's text (0) or braille (1), joined
};

State Capture(KaltoFile& doc)
{
    State state;
    for (DocNode* n = doc.head; n; n = n == doc.tail ? nullptr : n->Next()) {
        const Phrase* p = n->AsPhrase();
        if (!p)
            continue;
        PhraseState s{n, Str(p->braille), Str(p->text), Str(p->bookmark), p->locked, p->mode, {0, 0}, {0, 0}};
        for (PaneKind kind : {PaneKind::Text, PaneKind::Braille}) {
            s.start[PaneCode(kind)] = state.stream[PaneCode(kind)].size();
            state.stream[PaneCode(kind)] += kind == PaneKind::Braille ? s.braille : s.text;
            s.end[PaneCode(kind)] = state.stream[PaneCode(kind)].size();
        }
        state.phrases.push_back(s);
    }
    return state;
}

// What a step may change: the bytes [s, e) of the edited pane's stream, and
// how it may change them.
enum StepKind {
    STEP_NOTHING,    // moves, selections, copies: the document stays
    STEP_REPLACE,    // the span becomes any text
    STEP_DELETE,     // some of the span goes, nothing comes
    STEP_STRUCTURE,  // sections, fields, paragraphs and indents only
    STEP_LOCK,       // lock flags only
    STEP_ANY,        // undo, redo, and edits that may move their material
};

struct Span {
    StepKind kind;
    PaneKind pane;
    size_t s;
    size_t e;
};

// The stream offset of a document position.
bool StreamOffset(const State& state, const DocNode* node, int offset, PaneKind kind, size_t* out)
{
    for (const PhraseState& p : state.phrases) {
        if (p.node != node)
            continue;
        const std::string& own = kind == PaneKind::Braille ? p.braille : p.text;
        ByteString s(own.data(), static_cast<int>(own.size()));
        *out = p.start[PaneCode(kind)] + static_cast<size_t>(PaneBytes(s, offset, kind));
        return true;
    }
    return false;
}

// The checks of a step that changed the document.
std::string CheckStep(KaltoFile& doc, const State& before, const State& after, const Span& span)
{
    if (span.kind == STEP_ANY)
        return std::string();
    int k = PaneCode(span.pane);
    const std::string& old = before.stream[k];
    const std::string& now = after.stream[k];
    size_t s = std::min(span.s, old.size());
    size_t e = std::min(std::max(span.e, s), old.size());
    if (span.kind == STEP_LOCK) {
        s = old.size();
        e = old.size();
    }
    // The pane's text outside the span stays.
    if (now.compare(0, s, old, 0, s) != 0 || now.size() < s + (old.size() - e) ||
        now.compare(now.size() - (old.size() - e), old.size() - e, old, e, old.size() - e) != 0)
        return "the pane's text changed outside the edit";
    if ((span.kind == STEP_STRUCTURE || span.kind == STEP_LOCK) && now != old)
        return "the pane's text changed";
    if (span.kind == STEP_DELETE && now.size() > old.size())
        return "a deletion inserted text";
    if (span.kind == STEP_LOCK)
        return std::string();
    long delta = static_cast<long>(now.size()) - static_cast<long>(old.size());
    // Where an old phrase stands after the step when it lies outside the span.
    // Where an old phrase with text stands after the step when it lies
    // outside the span.
    auto find = [&](const PhraseState& p) -> const PhraseState* {
        bool ahead = p.end[k] <= s;
        bool behind = !ahead && p.start[k] >= e;
        if (!ahead && !behind)
            return nullptr;
        size_t from = ahead ? p.start[k] : static_cast<size_t>(static_cast<long>(p.start[k]) + delta);
        size_t to = ahead ? p.end[k] : static_cast<size_t>(static_cast<long>(p.end[k]) + delta);
        const PhraseState* there = nullptr;
        for (const PhraseState& q : after.phrases) {
            if (q.start[k] != from || q.end[k] != to)
                continue;
            if (q.SameAs(p))
                return &q;
            there = &q;
        }
        return there;
    };
    // The phrases the step touched, and the neighbours it may read again
    // with them (two pulled on each side, one more for the blanks between).
    size_t count = before.phrases.size();
    size_t first = count;
    size_t last = 0;
    for (size_t i = 0; i < count; ++i) {
        const PhraseState& p = before.phrases[i];
        if (p.end[k] >= s && p.start[k] <= e) {
            first = std::min(first, i);
            last = i;
        }
    }
    for (size_t i = 0; i < count; ++i) {
        const PhraseState& p = before.phrases[i];
        if (p.start[k] == p.end[k])
            continue;
        // A structural step may read again the phrases next to its spot in
        // the text pane, and in the braille pane keeps them as checked below.
        bool far = span.kind != STEP_STRUCTURE && (first == count || i + 3 < first || i > last + 3);
        bool outside = p.end[k] <= s || p.start[k] >= e;
        if (!far && !(outside && p.locked))
            continue;
        const PhraseState* q = find(p);
        if (!q)
            return "the phrase " + p.Describe() + " went, though the edit did not reach it";
        // Text-pane edits may trim the surplus blanks of a locked
        // neighbour's braille.
        bool same =
            k == 0 && !far ? q->text == p.text && q->locked == p.locked && q->bookmark == p.bookmark : q->SameAs(p);
        if (!same)
            return "the phrase " + p.Describe() + " became " + q->Describe() + " though the edit did not reach it";
    }
    // In the braille pane of a Cantonese document, cells the step did not
    // touch keep what they say, unless they are read in another mode now.
    if (k == 1 && doc.mode == TranslationMode::Cantonese) {
        for (const PhraseState& p : before.phrases) {
            if (p.start[k] == p.end[k])
                continue;
            const PhraseState* q = find(p);
            if (q && q->mode == p.mode && !q->SameAs(p))
                return "the unchanged cells " + p.Describe() + " now read " + q->Describe();
        }
    }
    return std::string();
}

// The stretch of both streams that the run of typing going on has put in,
// which a step that continues the run may read again as a whole.
struct RunStretch {
    bool set = false;
    size_t start[2] = {0, 0};
    size_t end[2] = {0, 0};
    int steps = 0;  // records on the undo stack when it was taken
};

RunStretch TakeRun(KaltoFile& doc, const State& state)
{
    RunStretch run;
    run.steps = doc.undoStack.Count();
    DocNode* first = doc.GetChangedFirst();
    DocNode* last = doc.GetChangedLast();
    for (DocNode* n = first; n; n = n == last ? nullptr : n->Next()) {
        for (const PhraseState& p : state.phrases) {
            if (p.node != n)
                continue;
            for (PaneKind kind : {PaneKind::Text, PaneKind::Braille}) {
                run.start[PaneCode(kind)] =
                    run.set ? std::min(run.start[PaneCode(kind)], p.start[PaneCode(kind)]) : p.start[PaneCode(kind)];
                run.end[PaneCode(kind)] =
                    run.set ? std::max(run.end[PaneCode(kind)], p.end[PaneCode(kind)]) : p.end[PaneCode(kind)];
            }
            run.set = true;
        }
    }
    return run;
}

// A step that continued the run (it pushed no step of its own) touched all of
// it.
Span WithRun(Span span, const RunStretch& run, KaltoFile& doc)
{
    if (run.set && doc.undoStack.Count() == run.steps && (span.kind == STEP_REPLACE || span.kind == STEP_DELETE)) {
        span.s = std::min(span.s, run.start[PaneCode(span.pane)]);
        span.e = std::max(span.e, run.end[PaneCode(span.pane)]);
    }
    return span;
}

// Whether a pasted payload or a typed text brings sections or fields.
bool BringsStructure(const std::string& s)
{
    return s.find("<section") != std::string::npos || s.find("<column") != std::string::npos ||
           s.find('\f') != std::string::npos;
}

}  // namespace

std::string RunEditScript(const uint8_t* data, size_t size, const EditScriptOptions& options)
{
    FuzzInput in{data, size, 0};
    int setup = in.Byte();
    bool wide = (setup & 2) != 0;
    std::unique_ptr<KaltoFile> owned(wide ? new CbeFile(ByteString("/tmp/")) : new KaltoFile(ByteString("/tmp/")));
    KaltoFile& doc = *owned;
    BuildDocument(doc, wide ? kWideDocument : kDocument);
    std::vector<DocNode*> phrases = PhraseNodes(doc.head);
    for (size_t i = 0; i < phrases.size(); ++i) {
        Phrase& p = *phrases[i]->AsPhrase();
        if (wide) {
            p.mode = static_cast<unsigned char>(p.text.Data()[0]) >= 0x80 ? TranslationMode::Cantonese
                                                                          : TranslationMode::UsGrade2;
            p.locked = i == 3 || i == 7 ? 1 : 0;
            if (i == 1 || i == 4)
                p.bookmark = ByteString("mark");
        } else {
            p.mode = i < 2 || i == 5 ? TranslationMode::Cantonese : TranslationMode::UsGrade2;
            p.locked = i == 4 ? 1 : 0;
        }
    }
    doc.mode = setup & 1 ? TranslationMode::UsGrade2 : TranslationMode::Cantonese;
    if (wide) {
        int margins[4] = {0, 0, 0, 0};
        doc.SetPageSize(10 + in.Byte() % 24, 26, margins);
    }
    FixedWidthView views[2];
    CbeEditorModel braille(&doc, PaneKind::Braille, &views[0]);
    CbeEditorModel text(&doc, PaneKind::Text, &views[1]);
    KaltoEditorModel* panes[2] = {&text, &braille};
    for (KaltoEditorModel* pane : panes) {
        pane->Initialise();
        pane->SetContextPhraseCount(2);
    }
    const std::string start = Serialized(doc);
    std::string failure = WholeListFault(doc);
    ByteString clipboard;
    int ops = wide ? 18 : 14;
    for (int steps = 0; failure.empty() && in.More() && steps < 40; ++steps) {
        int op = in.Byte();
        PaneKind kind = PaneOfCode(op & 1);
        KaltoEditorModel& pane = *panes[PaneCode(kind)];
        doc.activePane = PaneCode(kind);
        State before = Capture(doc);
        RunStretch run = TakeRun(doc, before);
        std::string serializedBefore = Serialized(doc);
        auto [s, so, e, eo] = pane.GetSelectedRange();
        Span span{STEP_ANY, kind, 0, 0};
        size_t sAt = 0;
        size_t eAt = 0;
        bool located = StreamOffset(before, s, so, kind, &sAt) && StreamOffset(before, e, eo, kind, &eAt);
        if (options.trace)
            std::fprintf(
                stderr, "  selection %zu..%zu%s%s%s\n", sAt, eAt, pane.Selection().anchorSection ? " anchored" : "",
                pane.Selection().anchorSection && pane.Selection().selStart.wholeSection ? " start widened" : "",
                pane.Selection().anchorSection && pane.Selection().selEnd.wholeSection ? " end widened" : "");
        // Material with sections or fields that lands in a multi-field
        // section goes in front of that section.
        bool inFields = s && CountSectionColumns(s) >= 2;
        auto replace = [&](StepKind stepKind, size_t before, size_t after) {
            if (located)
                span = Span{stepKind, kind, sAt >= before ? sAt - before : 0, eAt + after};
        };
        // In the text pane a bracket and the wide character beside it are
        // read together: typed text takes the character on each side along.
        size_t bracket = kind == PaneKind::Braille ? 0 : 4;
        std::string what;
        int choice = (op >> 1) % ops;
        switch (choice) {
        case 0:
        case 1: {
            std::string typed = in.Text(12);
            what = "type " + typed;
            if (!(inFields && BringsStructure(typed)))
                replace(STEP_REPLACE, bracket, bracket);
            pane.InsertTextAtCaret(&UndoNames[UNDO_TYPING], typed.c_str());
            break;
        }
        case 2: {
            bool backspace = in.Byte() % 2 != 0;
            what = backspace ? "Backspace" : "Delete";
            replace(STEP_DELETE, backspace ? 4 : 0, backspace ? 0 : 4);
            pane.OnKeyDown(PaneKey{backspace ? PANE_KEY_BACKSPACE : PANE_KEY_DELETE, false, false, false});
            break;
        }
        case 3: {
            PaneData pasted;
            if (in.Byte() % 2) {
                pasted.payload = clipboard;
            } else {
                std::string s = in.Text(200);
                pasted.payload = ByteString(s.data(), static_cast<int>(s.size()));
            }
            what = "paste " + Str(pasted.payload);
            if (!(inFields && BringsStructure(Str(pasted.payload))))
                replace(STEP_REPLACE, 0, 0);
            pane.InsertDataObject(&UndoNames[UNDO_PASTE], pasted);
            break;
        }
        case 4: {
            what = "copy";
            ByteString t;
            pane.FillDataObject(clipboard, t);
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
            pane.OnKeyDown(PaneKey{moves[m % 6], (m & 8) != 0, (m & 16) != 0, (m & 32) != 0});
            // Alt+Right past the last field of a table adds a row of fields.
            span.kind = m % 6 == 1 && (m & 32) ? STEP_ANY : STEP_NOTHING;
            if (span.kind == STEP_ANY)
                replace(STEP_STRUCTURE, 0, 0);
            break;
        }
        case 7:
            what = "undo";
            doc.Undo();
            break;
        case 8:
            what = "redo";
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
            if (!(inFields && BringsStructure(typed)))
                replace(STEP_REPLACE, bracket, 4 + bracket);
            pane.OverwriteText(typed.c_str());
            break;
        }
        case 12: {
            bool enter = in.Byte() % 2 != 0;
            bool ctrl = in.Byte() % 2 != 0;
            what = std::string(ctrl ? "Ctrl+" : "") + (enter ? "Enter" : "Tab");
            // Enter replaces the selection by a paragraph break; with
            // nothing selected it, Ctrl+Enter and Tab change structure only
            // (Tab may delete a selection at a paragraph's start).
            if (enter && !ctrl)
                replace(STEP_REPLACE, 0, 0);
            else if (s == e && so == eo)
                replace(STEP_STRUCTURE, 0, 0);
            else
                replace(STEP_DELETE, 0, 0);
            pane.OnKeyDown(PaneKey{enter ? PANE_KEY_ENTER : PANE_KEY_TAB, ctrl, false, false});
            break;
        }
        case 13:
            what = "click";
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
                for (size_t at = 0; at < typed.size() && failure.empty();) {
                    size_t length = kind == PaneKind::Braille || static_cast<unsigned char>(typed[at]) < 0x80 ? 1 : 3;
                    std::string one = typed.substr(at, length);
                    at += length;
                    what += " " + one;
                    State keyBefore = Capture(doc);
                    RunStretch keyRun = TakeRun(doc, keyBefore);
                    auto [ks, kso, ke, keo] = pane.GetSelectedRange();
                    size_t ksAt = 0;
                    size_t keAt = 0;
                    bool keyLocated =
                        StreamOffset(keyBefore, ks, kso, kind, &ksAt) && StreamOffset(keyBefore, ke, keo, kind, &keAt);
                    pane.InsertTextAtCaret(&UndoNames[UNDO_TYPING], one.c_str());
                    for (KaltoEditorModel* p : panes)
                        p->SyncWithDocument();
                    failure = WholeListFault(doc);
                    if (failure.empty() && keyLocated)
                        failure = CheckStep(
                            doc, keyBefore, Capture(doc),
                            WithRun(Span{STEP_REPLACE, kind, ksAt >= bracket ? ksAt - bracket : 0, keAt + bracket},
                                    keyRun, doc));
                }
            }
            span.kind = STEP_ANY;
            break;
        }
        case 15: {
            int c = in.Byte() % 4;
            static const char* const names[] = {"Insert Section", "Insert Field", "Tab", "Ctrl+Enter"};
            what = names[c];
            replace(STEP_STRUCTURE, 0, 0);
            if (c == 0)
                pane.InsertSection(false);
            else if (c == 1)
                pane.InsertField();
            else
                pane.OnKeyDown(PaneKey{c == 2 ? PANE_KEY_TAB : PANE_KEY_ENTER, c == 3, false, false});
            if (c >= 2 && !(s == e && so == eo))
                span.kind = STEP_ANY;
            break;
        }
        case 16: {
            // A selection made across wrapped rows, which may hold nothing.
            bool down = in.Byte() % 2 != 0;
            what = down ? "End, Shift+Down, Shift+Home" : "Home, Shift+Up, Shift+End";
            pane.OnKeyDown(PaneKey{down ? PANE_KEY_END : PANE_KEY_HOME, false, false, false});
            pane.OnKeyDown(PaneKey{down ? PANE_KEY_DOWN : PANE_KEY_UP, false, true, false});
            pane.OnKeyDown(PaneKey{down ? PANE_KEY_HOME : PANE_KEY_END, false, true, false});
            span.kind = STEP_NOTHING;
            break;
        }
        default: {
            DocNode* piece = DetachedChain(kPieces[in.Byte() % 8]);
            ByteString xml;
            SerializeNodes(xml, piece);
            FreeNodeList(piece);
            PaneData pasted;
            pasted.payload = xml;
            what = "paste " + Str(xml);
            if (!(inFields && BringsStructure(Str(xml))))
                replace(STEP_REPLACE, 0, 0);
            pane.InsertDataObject(&UndoNames[UNDO_PASTE], pasted);
            break;
        }
        }
        for (KaltoEditorModel* p : panes)
            p->SyncWithDocument();
        if (options.trace) {
            std::string kinds;
            for (DocNode* n = doc.head; n; n = n == doc.tail ? nullptr : n->Next())
                kinds += "<>pPFS"[n->type];
            std::fprintf(stderr, "step %d pane %d %s: %s\n", steps, int(PaneCode(kind)), what.c_str(), kinds.c_str());
        }
        if (failure.empty())
            failure = WholeListFault(doc);
        if (failure.empty() && span.kind == STEP_NOTHING && Serialized(doc) != serializedBefore)
            failure = "the document changed";
        if (failure.empty() && span.kind != STEP_NOTHING)
            failure = CheckStep(doc, before, Capture(doc), WithRun(span, run, doc));
        if (!failure.empty() && options.trace) {
            for (const State* state : {static_cast<const State*>(&before), static_cast<const State*>(nullptr)}) {
                State now = state ? *state : Capture(doc);
                std::string list;
                for (const PhraseState& p : now.phrases)
                    list += p.Describe();
                std::fprintf(stderr, "%s %s\n", state ? "before" : "after", list.c_str());
            }
            Span effective = WithRun(span, run, doc);
            std::fprintf(stderr, "span %zu..%zu, with the run %zu..%zu (run %s %zu..%zu)\n", span.s, span.e,
                         effective.s, effective.e, run.set ? "set" : "not set", run.start[PaneCode(kind)],
                         run.end[PaneCode(kind)]);
        }
        if (!failure.empty())
            failure = "step " + std::to_string(steps) + " (" + what + ", pane " + std::to_string(PaneCode(kind)) +
                      "): " + failure;
    }
    if (failure.empty()) {
        while (doc.CanUndo())
            doc.Undo();
        failure = WholeListFault(doc);
        if (failure.empty() && Serialized(doc) != start)
            failure = "undoing every step did not give the document back";
    }
    doc.undoStack.Clear();
    doc.redoStack.Clear();
    return failure;
}

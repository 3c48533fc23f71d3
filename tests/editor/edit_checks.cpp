/*
 * Turns a document into two byte streams, one per pane, noting where phrases and structure nodes
 * stand in them, and compares the captures from before and after an edit. The span functions work
 * out from a pane's caret and selection which bytes an edit may touch, and CheckStep holds what
 * lies outside to its old state. Spans and the open run are taken before the edit, because they
 * look up live nodes by address in the capture. HistoryCheck keeps its own undo and redo stacks of
 * serialized documents beside the file's. A check returns an empty string when it finds no fault,
 * otherwise a message.
 */
#include "edit_checks.h"

#include <algorithm>
#include <set>

#include "../document/doc_fixture.h"
#include "document/kalto_clipboard.h"

namespace {

std::string Str(const ByteString& s)
{
    // Copies by length rather than up to a terminator, so a zero byte inside the string is kept.
    return std::string(s.Data(), static_cast<size_t>(s.Length()));
}

std::string Serialized(DocNode* first)
{
    ByteString out;
    SerializeNodes(out, first);
    return Str(out);
}

// The settings of one structure node, as the clipboard writes them.
std::string Settings(const DocNode* node)
{
    // SerializeNodes gets a first node and no end, so the node is cloned to be written apart from
    // the list it stands in. The clone belongs to this function and is freed below.
    DocNode* copy = node->Clone();
    std::string settings = Serialized(copy);
    FreeNodeList(copy);
    return settings;
}

// The new phrases whose bytes of stream k overlap [from, to).
std::vector<const PhraseState*> Covering(const DocumentState& state, int k, size_t from, size_t to)
{
    // The pointers lead into state.phrases and hold as long as that vector is left alone.
    std::vector<const PhraseState*> found;
    for (const PhraseState& q : state.phrases) {
        // Both ranges are half-open, so touching is not overlapping: for [4, 8) a phrase at [8,
        // 10) is left out. A phrase without bytes at 5 is found, since 5 < 8 and 5 > 4.
        if (q.start[k] < to && q.end[k] > from)
            found.push_back(&q);
    }
    return found;
}

size_t LeadingBlanks(const std::string& s)
{
    // For a string of nothing but blanks this is the whole length, and the substr calls that use
    // it then yield an empty string.
    size_t n = 0;
    while (n < s.size() && s[n] == ' ')
        ++n;
    return n;
}

size_t TrailingBlanks(const std::string& s)
{
    size_t n = 0;
    while (n < s.size() && s[s.size() - 1 - n] == ' ')
        ++n;
    return n;
}

// In the text pane an edit may move the word space between the braille of
// the phrases at its seam: a phrase right before the edit's own stretch may
// gain or lose blanks at the end of its braille, one right after it at the
// start.
bool SameButSeamBlanks(const PhraseState& p, const PhraseState& q, bool before)
{
    // The tolerance is for blanks in the braille alone; a difference in any of these fields is a
    // real change.
    if (p.text != q.text || p.mode != q.mode || p.locked != q.locked || p.bookmark != q.bookmark)
        return false;
    // With before set, "abc  " and "abc" agree, but " abc" and "abc" do not: blanks at the far end
    // from the seam still count.
    if (before)
        return p.braille.substr(0, p.braille.size() - TrailingBlanks(p.braille)) ==
               q.braille.substr(0, q.braille.size() - TrailingBlanks(q.braille));
    return p.braille.substr(LeadingBlanks(p.braille)) == q.braille.substr(LeadingBlanks(q.braille));
}

std::string CheckLock(const DocumentState& before, const DocumentState& after)
{
    // Phrases are paired by index below, so the counts have to agree first.
    if (before.phrases.size() != after.phrases.size())
        return "locking cut the phrases otherwise";
    for (size_t i = 0; i < before.phrases.size(); ++i) {
        const PhraseState& p = before.phrases[i];
        const PhraseState& q = after.phrases[i];
        // The lock flag may go from off to on, or stay as it was, but a locked phrase must not
        // come out unlocked.
        if (p.braille != q.braille || p.text != q.text || p.mode != q.mode || p.bookmark != q.bookmark ||
            (p.locked && !q.locked))
            return "locking changed the phrase " + p.Describe() + " into " + q.Describe();
    }
    return std::string();
}

// The structure nodes outside [s, e] of stream k keep their places and
// settings: those before s, and those after e, which now stand after the
// new span's end.
std::string CheckStructure(const DocumentState& before, const DocumentState& after, int k, size_t s, size_t e,
                           size_t newEnd, const DocNode* resized)
{
    // Both comparisons are strict, so nodes right at s or at the end of the span belong to neither
    // side and may come, go or change. With s = 3 and end = 5, a node at 2 is ahead, one at 6 is
    // after, and those at 3 to 5 are not looked at.
    auto side = [&](const DocumentState& state, bool ahead, size_t end) {
        std::vector<const StructureState*> out;
        for (const StructureState& x : state.structure) {
            if (ahead ? x.at[k] < s : x.at[k] > end)
                out.push_back(&x);
        }
        return out;
    };
    // The bytes before s do not move, so s serves both captures. What follows the span shifts with
    // the edit, so the old capture is cut at e and the new one at newEnd.
    for (bool ahead : {true, false}) {
        std::vector<const StructureState*> old = side(before, ahead, e);
        std::vector<const StructureState*> now = side(after, ahead, newEnd);
        if (old.size() != now.size())
            return std::string("the sections, fields and paragraphs ") + (ahead ? "before" : "after") +
                   " the edit are not the ones that were there";
        for (size_t i = 0; i < old.size(); ++i) {
            // Nodes are paired by order, not by address, so an equal node that was created anew
            // passes. The resized node may change its settings but still has to be there, as it
            // counts in the sizes above.
            if (old[i]->settings != now[i]->settings && old[i]->node != resized)
                return "the settings " + old[i]->settings + " outside the edit became " + now[i]->settings;
        }
    }
    return std::string();
}

}  // namespace

bool PhraseState::SameAs(const PhraseState& o) const
{
    // The node address and the stream offsets are left out on purpose of the comparison: a phrase
    // that was rebuilt or pushed along by an edit elsewhere is still the same phrase.
    return braille == o.braille && text == o.text && bookmark == o.bookmark && locked == o.locked && mode == o.mode;
}

std::string PhraseState::Describe() const
{
    return "[" + braille + "{" + text + "}" + (locked ? " locked" : "") + (bookmark.empty() ? "" : " #" + bookmark) +
           " " + std::string(1, ModeByte(mode)) + "]";
}

DocumentState CaptureDocument(KaltoFile& doc)
{
    DocumentState state;
    // The walk takes in the tail and stops there, whatever the tail's Next gives.
    for (DocNode* n = doc.Head(); n; n = n == doc.Tail() ? nullptr : n->Next()) {
        if (n->type == NODE_SECTION || n->type == NODE_COLUMN || n->type == NODE_PARAGRAPH) {
            // The node's place is the length of both streams so far, which is where the next
            // phrase will start. A paragraph met after 2 bytes of stream 0 and 3 bytes of stream 1
            // is stored at {2, 3}. Nodes without a payload have no settings to compare and are
            // passed over.
            if (n->payload)
                state.structure.push_back(
                    StructureState{n, Settings(n), {state.stream[0].size(), state.stream[1].size()}});
            continue;
        }
        const Phrase* p = n->AsPhrase();
        if (!p)
            continue;
        // The offsets start as zeros and are filled in by the loop below, before the copy goes
        // into the list.
        PhraseState s{n, Str(p->braille), Str(p->text), Str(p->bookmark), p->locked, p->mode, {0, 0}, {0, 0}};
        // A phrase advances both streams, each by its own string. One with empty text therefore
        // gets start == end in the text stream while it still has a stretch in the braille stream.
        for (PaneKind kind : {PaneKind::Text, PaneKind::Braille}) {
            s.start[PaneCode(kind)] = state.stream[PaneCode(kind)].size();
            state.stream[PaneCode(kind)] += kind == PaneKind::Braille ? s.braille : s.text;
            s.end[PaneCode(kind)] = state.stream[PaneCode(kind)].size();
        }
        state.phrases.push_back(s);
    }
    state.serialized = Serialized(doc.Head());
    return state;
}

bool StreamOffset(const DocumentState& state, const DocNode* node, int offset, PaneKind kind, size_t* out)
{
    // The node is matched by address, so it must come from the same document state that was
    // captured. A null node, or one that is not a phrase, matches nothing; the result is then
    // false and *out keeps its value.
    for (const PhraseState& p : state.phrases) {
        if (p.node != node)
            continue;
        const std::string& own = kind == PaneKind::Braille ? p.braille : p.text;
        // The offset counts in the pane's own units, while streams are measured in bytes.
        // PaneBytes does the conversion on a ByteString, so the captured string is wrapped again.
        ByteString s(own.data(), static_cast<int>(own.size()));
        *out = p.start[PaneCode(kind)] + static_cast<size_t>(PaneBytes(s, offset, kind));
        return true;
    }
    return false;
}

std::string CheckStep(const DocumentState& before, const DocumentState& after, const Span& span)
{
    // STEP_ANY is also what the span functions fall back to when they cannot locate the caret or
    // selection, so such a step passes without being compared.
    if (span.kind == STEP_ANY)
        return std::string();
    // The serialized form is compared here, so a change of settings that leaves both streams alone
    // is noticed too.
    if (span.kind == STEP_NOTHING)
        return after.serialized == before.serialized ? std::string() : "the document changed";
    if (span.kind == STEP_LOCK)
        return CheckLock(before, after);
    const int k = PaneCode(span.pane);
    const std::string& old = before.stream[k];
    const std::string& now = after.stream[k];
    // Spans may reach past the stream, because the callers widen them by whole characters without
    // looking at its length. With 10 old bytes, a span of 8 to 14 becomes [8, 10); an end before
    // the start is raised to the start.
    size_t s = std::min(span.s, old.size());
    size_t e = std::min(std::max(span.e, s), old.size());
    // The pane's text outside the span stays.
    if (now.compare(0, s, old, 0, s) != 0 || now.size() < s + (old.size() - e) ||
        now.compare(now.size() - (old.size() - e), old.size() - e, old, e, old.size() - e) != 0)
        return "the pane's text changed outside the edit";
    // The test above leaves the bytes inside the span free; a structure step has to keep those as
    // well.
    if (span.kind == STEP_STRUCTURE && now != old)
        return "the pane's text changed";
    if (span.kind == STEP_DELETE && now.size() > old.size())
        return "a deletion inserted text";
    // The bytes behind the span are unchanged, so the new end is found by counting back from the
    // end of the stream. With 10 old bytes, a span of [3, 5) and 12 new bytes, newEnd is 12 - 5 =
    // 7, and [3, 7) is the new material. The size test above keeps this from falling below s.
    const size_t newEnd = now.size() - (old.size() - e);
    // The edit's own stretch: the span and the phrases it cuts into, whose
    // remainders are read again with the new material.
    size_t ownStart = s;
    size_t ownEnd = e;
    for (const PhraseState& p : before.phrases) {
        // An empty span would overlap nothing that starts at it, so its limit is taken as s + 1.
        // With s = e = 5, a phrase at [5, 9) counts as cut into and one at [2, 5) does not.
        if (p.start[k] < std::max(e, s + 1) && p.end[k] > s && p.start[k] < p.end[k]) {
            ownStart = std::min(ownStart, p.start[k]);
            ownEnd = std::max(ownEnd, p.end[k]);
        }
    }
    // The end of the stretch moves by as much as the span's end did: with ownEnd 9, e 5 and newEnd
    // 7 it is 11. Adding after the subtraction is sound because ownEnd starts at e and can only
    // grow.
    const size_t newOwnEnd = ownEnd - e + newEnd;
    // Every phrase outside the span stands where it stood, as it was, or
    // was joined whole with the edit's own material.
    for (const PhraseState& p : before.phrases) {
        // A phrase with no bytes in this pane has no stretch to look for in the new stream.
        if (p.start[k] == p.end[k])
            continue;
        // Phrases that overlap the span are neither ahead nor behind and may change freely. For an
        // empty span, a phrase starting right at it is behind, and so is still compared.
        bool ahead = p.end[k] <= s;
        bool behind = !ahead && p.start[k] >= e;
        if (!ahead && !behind)
            continue;
        // Subtracting e first cannot wrap, since a phrase behind the span starts at e or later.
        size_t from = ahead ? p.start[k] : p.start[k] - e + newEnd;
        size_t to = ahead ? p.end[k] : p.end[k] - e + newEnd;
        std::vector<const PhraseState*> covering = Covering(after, k, from, to);
        // The plain case: one new phrase with exactly the old bounds. Anything else means that the
        // phrase was split, merged or lost, and the test for a join decides.
        if (covering.size() == 1 && covering[0]->start[k] == from && covering[0]->end[k] == to) {
            const PhraseState& q = *covering[0];
            // A seam is an edge of the span itself or of the wider stretch that takes in the cut
            // phrases. Blanks may differ there only in stream 0; in the braille stream they are
            // part of the compared text.
            bool atSeam = ahead ? p.end[k] == s || p.end[k] == ownStart : p.start[k] == e || p.start[k] == ownEnd;
            if (q.SameAs(p) || (k == 0 && atSeam && SameButSeamBlanks(p, q, ahead)))
                continue;
            return "the phrase " + p.Describe() + " became " + q.Describe() + " though the edit did not reach it";
        }
        // A join is accepted when one of the phrases now covering the old bytes reaches or touches
        // the edit's own stretch. A locked phrase must not be merged, so for it any new bounds are
        // a fault.
        bool joined = !p.locked && std::any_of(covering.begin(), covering.end(), [&](const PhraseState* q) {
            return q->start[k] <= newOwnEnd && q->end[k] >= ownStart;
        });
        if (joined)
            continue;
        std::string now;
        for (const PhraseState* q : covering)
            now += q->Describe();
        return "the phrase " + p.Describe() + " became " + (now.empty() ? std::string("nothing") : now) +
               " though the edit did not reach it";
    }
    return CheckStructure(before, after, k, s, e, newEnd, span.resized);
}

bool SelectionSpan(KaltoEditorModel& pane, const DocumentState& state, size_t* s, size_t* e)
{
    PaneRange range = pane.GetSelectedRange();
    // Both ends must lie on captured phrases and be in order. After a failure *s may already be
    // written, so the values count only when the result is true.
    return StreamOffset(state, range.start, range.startOffset, pane.Kind(), s) &&
           StreamOffset(state, range.end, range.endOffset, pane.Kind(), e) && *s <= *e;
}

bool CaretSpot(KaltoEditorModel& pane, const DocumentState& state, size_t* at)
{
    DocNode* node = nullptr;
    int offset = 0;
    pane.GetCaretPosition(&node, &offset);
    return StreamOffset(state, node, offset, pane.Kind(), at);
}

Span InsertionSpan(KaltoEditorModel& pane, const DocumentState& state, bool bringsFields, size_t lead, size_t trail)
{
    PaneRange range = pane.GetSelectedRange();
    // Meeting a column node on the way from the start to the end means that the selection crosses
    // into another field. The end node itself is not tested.
    bool withinField = range.start != nullptr;
    for (const DocNode* n = range.start; n && n != range.end && withinField; n = n->Next())
        withinField = n->type != NODE_COLUMN;
    size_t s = 0;
    size_t e = 0;
    // Material with fields, put into one field of a section that has two or more, is expected at
    // the section's first phrase and not at the caret. The span there is empty, so the pane's
    // existing text, selection included, has to survive.
    if (bringsFields && withinField && CountSectionFields(range.start) >= 2) {
        DocNode* section = AtOrBefore(range.start, NODE_SECTION);
        DocNode* first = section ? section->FindNext(NODE_PHRASE, NODE_END) : nullptr;
        if (!StreamOffset(state, first, 0, pane.Kind(), &s))
            return Span{STEP_ANY, pane.Kind(), 0, 0};
        return Span{STEP_REPLACE, pane.Kind(), s, s};
    }
    if (!SelectionSpan(pane, state, &s, &e))
        return Span{STEP_ANY, pane.Kind(), 0, 0};
    // The start stops at zero because size_t would wrap; the end may overshoot, as CheckStep cuts
    // it to the stream.
    return Span{STEP_REPLACE, pane.Kind(), s >= lead ? s - lead : 0, e + trail};
}

bool SectionEdge(KaltoEditorModel& pane, const DocumentState& state, bool end, size_t* at)
{
    DocNode* node = nullptr;
    int offset = 0;
    pane.GetCaretPosition(&node, &offset);
    // A caret without a node, or with no section at or before it, gives false, and KeySpan turns
    // that into STEP_ANY.
    DocNode* section = node ? AtOrBefore(node, NODE_SECTION) : nullptr;
    if (!section)
        return false;
    if (!end)
        return StreamOffset(state, section->FindNext(NODE_PHRASE, NODE_END), 0, pane.Kind(), at);
    DocNode* last = nullptr;
    // The section runs to the next section node or the end marker. Its last phrase is kept, and
    // the edge is that phrase's full length in the pane's units, which StreamOffset turns into
    // bytes.
    for (DocNode* n = section->Next(); n && n->type != NODE_SECTION && n->type != NODE_END; n = n->Next()) {
        if (n->AsPhrase())
            last = n;
    }
    return last && StreamOffset(state, last, PaneLength(last->AsPhrase()->GetString(pane.Kind()), pane.Kind()),
                                pane.Kind(), at);
}

Span KeySpan(KaltoEditorModel& pane, const DocumentState& state, const PaneKey& key)
{
    const PaneKind kind = pane.Kind();
    // Keys that no case below picks up keep this span, so they must leave the document exactly as
    // it was.
    Span span{STEP_NOTHING, kind, 0, 0};
    size_t s = 0;
    size_t e = 0;
    bool located = SelectionSpan(pane, state, &s, &e);
    // Widens the selection by bytes on either side, stopping at zero. With the caret at 10 and
    // before = 4 the result is [6, 10); with the caret at 2 it is [0, 2).
    auto stretch = [&](StepKind stepKind, size_t before, size_t after) {
        span = located ? Span{stepKind, kind, s >= before ? s - before : 0, e + after} : Span{STEP_ANY, kind, 0, 0};
    };
    // The place by reference: it is read once the lookup that fills it ran,
    // whichever argument the compiler works out first.
    auto spot = [&](bool found, const size_t& at) {
        span = found ? Span{STEP_STRUCTURE, kind, at, at} : Span{STEP_ANY, kind, 0, 0};
    };
    DocNode* caret = nullptr;
    int offset = 0;
    pane.GetCaretPosition(&caret, &offset);
    // Two or more fields in the caret's section make it a table row for Tab, which then acts on
    // the section and not on the indent.
    bool inFields = caret && CountSectionFields(caret) >= 2;
    bool selected = !pane.IsSelectionEmpty();
    size_t at = 0;
    switch (key.code) {
    case PANE_KEY_RIGHT:
        // Past the last field of a table Alt+Right adds a row of fields.
        if (key.alt)
            spot(SectionEdge(pane, state, true, &at), at);
        break;
    case PANE_KEY_BACKSPACE:
    case PANE_KEY_DELETE:
        // One character (of at most four bytes) on the key's side, or the
        // selection; at a paragraph's or a field's start the indent or the
        // section break there.
        if (!key.alt)
            stretch(STEP_DELETE, selected || key.code == PANE_KEY_DELETE ? 0 : 4,
                    selected || key.code == PANE_KEY_BACKSPACE ? 0 : 4);
        break;
    case PANE_KEY_ENTER:
        if (key.alt)
            break;
        // Ctrl+Enter may change structure at the caret but no text in this pane, while plain Enter
        // may replace the selection.
        if (key.ctrl)
            spot(CaretSpot(pane, state, &at), at);
        else
            stretch(STEP_REPLACE, 0, 0);
        break;
    case PANE_KEY_TAB:
        if (key.alt)
            break;
        // Tab among fields may add structure at the section's end. Shift+Tab there keeps
        // STEP_NOTHING, so it may move the caret but not change the document.
        if (inFields) {
            if (!key.shift)
                spot(SectionEdge(pane, state, true, &at), at);
        } else if (selected) {
            // The selection at a paragraph's start goes, and the paragraph
            // takes an indent step.
            stretch(STEP_DELETE, 0, 0);
        } else {
            spot(CaretSpot(pane, state, &at), at);
        }
        break;
    default:
        // Ctrl+M and Ctrl+J are judged like Enter and Ctrl+X like a deletion of the selection.
        // What Ctrl+V brings is not known from the key, so it gets STEP_ANY; InsertionSpan can
        // describe such a step more closely.
        if (key.ctrl && (key.code == PaneLetter('M') || key.code == PaneLetter('J')))
            stretch(STEP_REPLACE, 0, 0);
        else if (key.ctrl && key.code == PaneLetter('X'))
            stretch(STEP_DELETE, 0, 0);
        else if (key.ctrl && key.code == PaneLetter('V'))
            span.kind = STEP_ANY;
        break;
    }
    return span;
}

Span TypedSpan(KaltoEditorModel& pane, const DocumentState& state, bool overwrite)
{
    // In the text pane a bracket and the wide character beside it are read
    // together: typed text takes the character on each side along.
    size_t bracket = pane.IsBraillePane() ? 0 : 4;
    size_t s = 0;
    size_t e = 0;
    if (!SelectionSpan(pane, state, &s, &e))
        return Span{STEP_ANY, pane.Kind(), 0, 0};
    // Overwriting also takes the character after the caret, at most four bytes. In the text pane
    // with the caret at 10 the span is [6, 18) when overwriting and [6, 14) otherwise; in the
    // braille pane it is [10, 14) or [10, 10).
    return Span{STEP_REPLACE, pane.Kind(), s >= bracket ? s - bracket : 0, e + bracket + (overwrite ? 4 : 0)};
}

RunStretch TakeRun(KaltoFile& doc, const DocumentState& state)
{
    RunStretch run;
    // WithRun compares this count with the one after the edit, so TakeRun has to come before the
    // edit.
    run.steps = doc.UndoStepCount();
    DocNode* first = doc.OpenRun().first;
    DocNode* last = doc.OpenRun().last;
    for (DocNode* n = first; n; n = n == last ? nullptr : n->Next()) {
        for (const PhraseState& p : state.phrases) {
            if (p.node != n)
                continue;
            for (PaneKind kind : {PaneKind::Text, PaneKind::Braille}) {
                int k = PaneCode(kind);
                // The first phrase sets the bounds and later ones stretch them: [2, 5) and [5, 9)
                // give [2, 9).
                run.start[k] = run.set ? std::min(run.start[k], p.start[k]) : p.start[k];
                run.end[k] = run.set ? std::max(run.end[k], p.end[k]) : p.end[k];
            }
            // Set after both panes are done; setting it inside the inner loop would make the
            // second pane's first bounds a minimum against a value not yet taken from a phrase.
            run.set = true;
        }
    }
    return run;
}

Span WithRun(Span span, const RunStretch& run, KaltoFile& doc)
{
    // An unchanged step count means that the edit went into the open run without a step of its
    // own, so the whole run may be read again and the span grows to hold it. Structure and lock
    // steps are not widened.
    if (run.set && doc.UndoStepCount() == run.steps && (span.kind == STEP_REPLACE || span.kind == STEP_DELETE)) {
        span.s = std::min(span.s, run.start[PaneCode(span.pane)]);
        span.e = std::max(span.e, run.end[PaneCode(span.pane)]);
    }
    return span;
}

std::string HistoryCheck::AfterEdit(KaltoFile& doc, const std::string& before, const std::string& after)
{
    const UndoRecord* top = doc.TopStep();
    // The top group is recognised by its id, which tells an extended group from a new one even
    // when the number of groups is the same.
    if (top && !undone_.empty() && undone_.back().id == top->groupId) {
        // The step went on with the top group: typing extended it, or a
        // command joined its steps to it.
        if (after != before) {
            // The group's before stays, so one undo is still expected to go back to where the
            // group began. An edit that changed nothing leaves the redo stack and the modified
            // mark alone.
            undone_.back().after = after;
            redone_.clear();
            modified_ = true;
        }
    } else if (top) {
        // The group takes the modified mark as it was before this edit, so it has to be built
        // before the mark is set below. Across gives that value back on undo.
        undone_.push_back(Group{top->groupId, before, after, modified_});
        redone_.clear();
        modified_ = true;
    }
    if (doc.UndoGroupCount() != static_cast<int>(undone_.size()))
        return "the step left more than one undo step, or took one away";
    if (!top && after != before)
        return "the step changed the document without an undo step";
    return std::string();
}

std::string HistoryCheck::AfterSave(KaltoFile& doc)
{
    // A save is expected to drop the undo steps but to keep the redo steps, so redone_ stays and
    // both counts are compared.
    undone_.clear();
    modified_ = false;
    if (doc.UndoGroupCount() != 0 || doc.RedoGroupCount() != static_cast<int>(redone_.size()))
        return "the save kept an undo step, or took a redo step away";
    return std::string();
}

std::string HistoryCheck::AfterPageSetup(KaltoFile& doc, const std::string& before, const PageGeometry& from,
                                         const PageGeometry& to)
{
    modified_ = true;
    // Page setup is not an undo step, yet it alters the field widths inside the kept documents.
    // They are carried over to the new page, or a later undo would be compared with a document for
    // the old one.
    AfterChangeOutsideHistory([&](const std::string& kept) { return OnPage(kept, from, to); });
    // Undoing a step does not take the page change back, so from here on no group may return the
    // document to unmodified.
    for (std::vector<Group>* groups : {&undone_, &redone_})
        for (Group& group : *groups)
            group.modifiedBefore = true;
    if (doc.UndoGroupCount() != static_cast<int>(undone_.size()) ||
        doc.RedoGroupCount() != static_cast<int>(redone_.size()))
        return "the page setup took an undo or redo step";
    if (Serialized(doc.Head()) != OnPage(before, from, to))
        return "the page setup changed more than the fields' share of the page";
    return std::string();
}

std::string HistoryCheck::ModifiedFault(const KaltoFile& doc) const
{
    if (doc.IsModified() == modified_)
        return std::string();
    return modified_ ? "the document is not marked modified, though a change since the save is not undone"
                     : "the document is marked modified, though the steps since the save are undone";
}

std::string OnPage(const std::string& serialized, const PageGeometry& from, const PageGeometry& to)
{
    DocNode* chain = DeserializeNodes(ByteString(serialized.data(), static_cast<int>(serialized.size())));
    // Where no nodes come out of the string there is nothing to refit, and it is returned as it
    // is.
    if (!chain)
        return serialized;
    KltFile scratch;
    // The old page is written straight into the fields, so that the SetPageSize call below is the
    // one change of size and starts from the geometry the nodes were made for.
    RawPageFields page(scratch);
    page.width = from.width;
    page.height = from.height;
    std::copy(from.margins, from.margins + 4, page.margins);
    // The new step, as Page Setup sets it before the page.
    page.indent = to.indent;
    RawContentFields list(scratch);
    // The scratch file's own nodes are freed and replaced by bare head and end markers, so that
    // its list holds just the given chain.
    FreeNodeList(list.head);
    list.head = DocNode::InitMarker(false);
    list.tail = DocNode::InitMarker(true);
    // InsertAfter takes a first and a last node, so the chain's end is looked up before it is
    // linked in; the end marker then goes behind it.
    DocNode* last = chain;
    while (last->Next())
        last = last->Next();
    DocNode::InsertAfter(list.head, chain, last);
    DocNode::InsertAfter(last, list.tail, list.tail);
    scratch.SetPageSize(to.width, to.height, to.margins);
    return Serialized(scratch.Head());
}

std::string HistoryCheck::AfterUndo(KaltoFile& doc, const std::string& before, const std::string& after)
{
    return Across(doc, before, after, true);
}

std::string HistoryCheck::AfterRedo(KaltoFile& doc, const std::string& before, const std::string& after)
{
    return Across(doc, before, after, false);
}

void HistoryCheck::AfterChangeOutsideHistory(const std::function<std::string(const std::string&)>& change)
{
    // Redo groups are changed too, since redoing them later must also match the document with the
    // outside change in it.
    for (std::vector<Group>* groups : {&undone_, &redone_}) {
        for (Group& group : *groups) {
            group.before = change(group.before);
            group.after = change(group.after);
        }
    }
}

std::string HistoryCheck::Across(KaltoFile& doc, const std::string& before, const std::string& after, bool undoing)
{
    // Undo and redo are the same move in opposite directions; swapping the two stacks lets one
    // body serve both.
    std::vector<Group>& from = undoing ? undone_ : redone_;
    std::vector<Group>& to = undoing ? redone_ : undone_;
    const std::string what = undoing ? "undo" : "redo";
    // With an empty stack the call may be made but must do nothing to the document.
    if (from.empty())
        return after == before ? std::string() : "a " + what + " with nothing to take across changed the document";
    // Copied before pop_back, which destroys the element in the stack.
    Group group = from.back();
    from.pop_back();
    if (after != (undoing ? group.before : group.after))
        return "the " + what + " did not give back the document as it stood " + (undoing ? "before" : "after") +
               " the step";
    to.push_back(group);
    // Undo returns the mark the document had before the step, so undoing the first edit after a
    // save makes it unmodified again. Redo brings a change back and sets the mark.
    modified_ = undoing ? group.modifiedBefore : true;
    if (doc.UndoGroupCount() != static_cast<int>(undone_.size()) ||
        doc.RedoGroupCount() != static_cast<int>(redone_.size()))
        return "the " + what + " took more or less than one step across";
    return std::string();
}

std::string CaretsOnTheList(KaltoFile& doc, KaltoEditorModel* const* panes, int count)
{
    // Addresses are collected from the list first, so a pane's pointer can be looked up without
    // following it; a node already freed would not be safe to read.
    std::set<const DocNode*> nodes;
    std::set<const Phrase*> phrases;
    for (DocNode* n = doc.Head(); n; n = n == doc.Tail() ? nullptr : n->Next()) {
        nodes.insert(n);
        if (const Phrase* p = n->AsPhrase())
            phrases.insert(p);
    }
    for (int i = 0; i < count; ++i) {
        KaltoEditorModel& pane = *panes[i];
        std::string which = pane.IsBraillePane() ? "braille pane" : "text pane";
        DocNode* node = nullptr;
        int offset = 0;
        pane.GetCaretPosition(&node, &offset);
        // The order matters: AsPhrase is called only once the node is known to be on the list.
        if (!node || !nodes.count(node) || !node->AsPhrase())
            return "the " + which + "'s caret is on no phrase of the list";
        // An offset equal to the length is allowed: the caret then stands behind the last
        // character.
        if (offset < 0 || offset > PaneLength(node->AsPhrase()->GetString(pane.Kind()), pane.Kind()))
            return "the " + which + "'s caret is outside its phrase";
        PaneRange range = pane.GetSelectedRange();
        // A null end is accepted, since a pane may have no selected range; one that is set must be
        // on the list.
        if ((range.start && !nodes.count(range.start)) || (range.end && !nodes.count(range.end)))
            return "the " + which + "'s selection ends on a node that is not in the list";
        const Phrase* follow = pane.Display().followPhrase;
        if (follow && !phrases.count(follow))
            return "the " + which + " outlines a phrase that is not in the list";
    }
    return std::string();
}

// What an edit of a pane may change, as the pane fuzz targets and the
// random-edit property check it after every step: a step touches a stretch
// of the edited pane's text (the selection it replaces, the run of typing it
// continues) and may change only that, in the way its kind allows:
// - the pane's text outside the stretch stays;
// - every phrase outside the stretch stays where it stood in both panes'
//   texts with its braille, text, mode, lock and bookmark, unless it was
//   joined whole with the edit's own material (the new text and what is
//   left of the phrases the stretch cuts into) into a phrase that reaches
//   it; no margin of neighbours is exempt;
// - every section, field and paragraph outside the stretch keeps its place
//   and its settings;
// - a step that only moves, selects or copies changes nothing at all;
// and every undo and redo step gives back the document exactly as it stood
// before (after) the steps it takes back (does again).
#ifndef KALTO_TESTS_EDITOR_EDIT_CHECKS_H
#define KALTO_TESTS_EDITOR_EDIT_CHECKS_H

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "document/kalto_page_geometry.h"
#include "editor/kalto_editor_model.h"
#include "foundation/kalto_translation_mode.h"
#include "framework_document/kalto_file.h"

struct PhraseState {
    const DocNode* node;
    std::string braille;
    std::string text;
    std::string bookmark;
    unsigned char locked;
    TranslationMode mode;
    size_t start[2];  // in the text (0) and braille (1) streams, bytes
    size_t end[2];

    bool SameAs(const PhraseState& o) const;
    std::string Describe() const;
};

// A section, field or paragraph node: its settings as the clipboard writes
// them, and where it stands in the two streams.
struct StructureState {
    const DocNode* node;
    std::string settings;
    size_t at[2];
};

struct DocumentState {
    std::vector<PhraseState> phrases;
    std::vector<StructureState> structure;
    std::string stream[2];  // every phrase's text (0) or braille (1), joined
    std::string serialized;
};

DocumentState CaptureDocument(KaltoFile& doc);

// The stream offset of a document position; false when node is no phrase
// of the state.
bool StreamOffset(const DocumentState& state, const DocNode* node, int offset, PaneKind kind, size_t* out);

// What a step may change: the bytes [s, e) of the edited pane's stream, and
// how it may change them.
enum StepKind {
    STEP_NOTHING,    // moves, selections, copies: the document stays
    STEP_REPLACE,    // the span becomes any text
    STEP_DELETE,     // some of the span goes, nothing comes
    STEP_STRUCTURE,  // sections, fields, paragraphs and indents only
    STEP_LOCK,       // lock flags only
    STEP_ANY,        // edits that may move their material: not checked here
};

struct Span {
    StepKind kind;
    PaneKind pane;
    size_t s;
    size_t e;
    // A field outside the span whose settings the step may change (Insert
    // Field narrows the field it splits), or null.
    const DocNode* resized = nullptr;
};

// Empty when the step kept to its span; otherwise what it broke.
std::string CheckStep(const DocumentState& before, const DocumentState& after, const Span& span);

// Where a step of the pane acts, in its stream; false when the place is on
// no phrase of the state:
// the selection (the caret twice when nothing is selected);
bool SelectionSpan(KaltoEditorModel& pane, const DocumentState& state, size_t* s, size_t* e);
// the caret;
bool CaretSpot(KaltoEditorModel& pane, const DocumentState& state, size_t* at);
// the start of the caret's section or the end of its last phrase (Tab past
// a table's last field adds a row of fields there);
bool SectionEdge(KaltoEditorModel& pane, const DocumentState& state, bool end, size_t* at);
// new material in place of the selection, lead bytes before it and trail
// after it read again with it; material that brings fields into one field
// of a multi-field section goes in front of that section, the selection
// left as it is.
Span InsertionSpan(KaltoEditorModel& pane, const DocumentState& state, bool bringsFields, size_t lead, size_t trail);

// What a key the pane's key map acts on may change, worked out before it is
// pressed; and a character typed there (in overwrite mode it takes the cell
// after the selection as well).
Span KeySpan(KaltoEditorModel& pane, const DocumentState& state, const PaneKey& key);
Span TypedSpan(KaltoEditorModel& pane, const DocumentState& state, bool overwrite);

// The stretch of both streams that the run of typing going on has put in,
// which a step that continues the run may read again as a whole.
struct RunStretch {
    bool set = false;
    size_t start[2] = {0, 0};
    size_t end[2] = {0, 0};
    int steps = 0;  // records on the undo stack when it was taken
};

RunStretch TakeRun(KaltoFile& doc, const DocumentState& state);
// A step that continued the run (it pushed no step of its own) touched all of
// it.
Span WithRun(Span span, const RunStretch& run, KaltoFile& doc);

// The clipboard XML of a whole document (serialized) that stood on one page,
// as it stands on another: every field keeps its share of the page, as the
// document's own page change gives it.
std::string OnPage(const std::string& serialized, const PageGeometry& from, const PageGeometry& to);

// The document before and after each group of undo steps, kept beside the
// history, so that every undo and redo is checked against what it must give
// back; and the modified flag as the history's rules have it: every step
// sets it, a save clears it, undoing a step brings back what it was before
// the step, and a change outside the history (the page) sets it for good,
// since no step leads back to the file as saved.
class HistoryCheck {
public:
    // From a document not modified, or one as it stands.
    HistoryCheck() : modified_(false) {}
    explicit HistoryCheck(const KaltoFile& doc) : modified_(doc.IsModified()) {}

    // After any step that was not an undo or a redo.
    std::string AfterEdit(KaltoFile& doc, const std::string& before, const std::string& after);
    std::string AfterUndo(KaltoFile& doc, const std::string& before, const std::string& after);
    std::string AfterRedo(KaltoFile& doc, const std::string& before, const std::string& after);
    // A change that no step records: every document kept becomes what the
    // same change makes of it, since undo and redo must give back the
    // documents as they stand after it.
    void AfterChangeOutsideHistory(const std::function<std::string(const std::string&)>& change);
    // After a save: the undo steps are gone and the redo steps stay.
    std::string AfterSave(KaltoFile& doc);
    // After the page changed outside the history (Page Setup) from one
    // geometry to another: the document is what it was (before) on the new
    // page, and every state an undo or a redo gives back is what it was on
    // the new page.
    std::string AfterPageSetup(KaltoFile& doc, const std::string& before, const PageGeometry& from,
                               const PageGeometry& to);
    // Empty when the document's modified flag is what the steps make it;
    // else what it says wrongly.
    std::string ModifiedFault(const KaltoFile& doc) const;

private:
    std::string Across(KaltoFile& doc, const std::string& before, const std::string& after, bool undoing);

    struct Group {
        int id;
        std::string before;
        std::string after;
        bool modifiedBefore;  // the flag before the group's first step
    };
    std::vector<Group> undone_;  // the undo stack's groups, the top last
    std::vector<Group> redone_;  // the redo stack's groups, the top last
    bool modified_;
};

// Every pane's caret, and the ends of its selection, on a phrase of the
// document's list; empty when they are, else which is not.
std::string CaretsOnTheList(KaltoFile& doc, KaltoEditorModel* const* panes, int count);

#endif

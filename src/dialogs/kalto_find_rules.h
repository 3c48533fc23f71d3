// Find and replace without a window: the escapes of the search fields, the
// search that lives for the whole run, and the steps of Find, Replace and
// Replace All over a pane seen through SearchPane.
#ifndef KALTO_DIALOGS_KALTO_FIND_RULES_H
#define KALTO_DIALOGS_KALTO_FIND_RULES_H

#include "dialogs/kalto_rule_message.h"
#include "foundation/kalto_string.h"

// The bytes searched for or inserted for a field's UTF-8 text: "<<" stands
// for "<", and "<p>" or "<P>" for the paragraph mark (a line feed). Any
// other '<', an unfinished mark included, stays as typed.
ByteString UnescapeSearchText(const ByteString& typed);

// The last search, kept for Find Next and Replace All without the dialog.
struct StoredSearch {
    StoredSearch();

    ByteString target;       // UTF-8, as typed (escapes unresolved)
    ByteString replacement;  // UTF-8, as typed
    bool backwards;
    int command;  // wxID_FIND, wxID_REPLACE or wxID_REPLACE_ALL
};

// The program's one stored search.
StoredSearch& GetStoredSearch();

// What a press of Find (wxID_FIND), Replace or Replace All does with the
// fields: an empty target gives "Target string cannot be blank." and leaves
// search alone; otherwise all four fields are stored and no message results.
RuleMessage StoreSearch(StoredSearch& search, const ByteString& target, const ByteString& replacement, int command,
                        bool backwards);

// The label of the Find Next menu item, untranslated, without its
// accelerator: "Find &Next" after a find, "Replace &Next" otherwise.
const char* FindNextLabel(const StoredSearch& search);

// The pane the search runs in, with its document's undo history. Positions
// are character offsets into the pane's searchable text (the phrases'
// strings of the pane's script in document order, with the break
// characters between them): 0 is the document start and TextLength() its
// end. They stay meaningful across a replacement, unlike node pointers.
class SearchPane {
public:
    virtual ~SearchPane();

    // The selection anchor (-1 when nothing is selected) and the caret.
    virtual void GetSelection(long long& anchor, long long& caret) = 0;
    // Anchor -1 clears the selection. Offsets are clamped to the text.
    virtual void SetSelection(long long anchor, long long caret) = 0;
    virtual long long TextLength() = 0;
    // Search forward from the selection's end (backward: for a match that
    // ends at or before its start) for the bytes; select a match (anchor at
    // its start, caret at its end) and return true, or change nothing.
    virtual bool FindNext(const ByteString& target) = 0;
    virtual bool FindPrevious(const ByteString& target) = 0;
    // Replaces the selection with text as typed input, one undo record.
    // undoLabel is the untranslated catalogue id ("replace", "replace all");
    // the pane stores it translated, like every undo label.
    virtual void ReplaceSelection(const char* undoLabel, const ByteString& text) = 0;
    // Asks the question (an untranslated catalogue id); true for Yes.
    virtual bool AskContinue(const char* question) = 0;
    // Brackets each step so that it repaints once; always paired.
    virtual void Freeze() {}
    virtual void Thaw() {}
    // The document's undo history: a search starts a new record, and a
    // Replace All joins its records into one step.
    virtual void EndTypingRun() {}
    virtual int NextUndoGroup() { return 0; }
    virtual void JoinUndoGroup(int group) { (void)group; }
};

struct SearchOutcome {
    int count;            // matches found or replaced; a declined wrap counts one
    RuleMessage message;  // to show once the run is over, or none
};

// The whole run of the stored command: one step, or for Replace All every
// match from the document start (end, backwards) as one undo step. A step
// that runs off the end asks (outside Replace All) whether to go on from the
// other end; declining counts as a step and leaves the caret. A replacement
// is selected by its position, so the next step continues after it whatever
// the input filter made of it. Replace
// All stops as well when a step brings it no nearer the end, so a
// replacement that contains the target or that the pane changes ends. A
// fruitless Replace All gives the pane back its own selection. Afterwards a
// Replace All is stored as Replace.
SearchOutcome RunSearch(SearchPane& pane, StoredSearch& search);

#endif

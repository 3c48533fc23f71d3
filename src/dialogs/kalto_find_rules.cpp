/*
 * Turns the stored search into steps over a SearchPane. RunSearch sets the starting point and the
 * undo group, then repeats RunSearchStep, which resolves the escapes, finds a match, offers to
 * wrap and replaces. State passes from step to step through the pane's selection: each search
 * starts from what the step before left selected. Positions are measured from the end of the text
 * where a replacement may change its length.
 */
#include "dialogs/kalto_find_rules.h"

#include <wx/defs.h>
#include <wx/translation.h>

ByteString UnescapeSearchText(const ByteString& typed)
{
    ByteString out;
    const char* bytes = typed.Data();
    int length = typed.Length();
    for (int i = 0; i < length;) {
        // The pair "<<" is tested before the paragraph mark, so "<<p>" gives the literal text
        // "<p>": the first two bytes become "<", then "p" and ">" are copied. The length tests
        // keep a "<" at the very end from reading past the text.
        if (bytes[i] == '<' && i + 1 < length && bytes[i + 1] == '<') {
            out.AppendChar('<');
            i += 2;
        } else if (bytes[i] == '<' && i + 2 < length && (bytes[i + 1] == 'p' || bytes[i + 1] == 'P') &&
                   bytes[i + 2] == '>') {
            out.AppendChar('\n');
            i += 3;
        } else {
            out.AppendChar(bytes[i]);
            ++i;
        }
    }
    return out;
}

StoredSearch::StoredSearch() : backwards(false), command(wxID_FIND) {}

StoredSearch& GetStoredSearch()
{
    static StoredSearch search;
    return search;
}

RuleMessage StoreSearch(StoredSearch& search, const ByteString& target, const ByteString& replacement, int command,
                        bool backwards)
{
    // The check comes before any assignment, so a refused search leaves the previous one whole for
    // Find Next.
    if (target.Length() == 0)
        return RuleMessage(wxTRANSLATE("Target string cannot be blank."));
    search.target = target;
    search.replacement = replacement;
    search.command = command;
    search.backwards = backwards;
    return RuleMessage();
}

const char* FindNextLabel(const StoredSearch& search)
{
    // RunSearch turns a stored Replace All into Replace, and both give the same label.
    return search.command == wxID_FIND ? wxTRANSLATE("Find &Next") : wxTRANSLATE("Replace &Next");
}

SearchPane::~SearchPane() = default;

namespace {

struct Span {
    long long start;
    long long end;
};

Span SelectionSpan(SearchPane& pane)
{
    long long anchor = 0;
    long long caret = 0;
    pane.GetSelection(anchor, caret);
    // No anchor means an empty span at the caret: anchor -1 and caret 7 give 7 to 7. A selection
    // made backwards is put in order, so anchor 9 and caret 4 give 4 to 9.
    if (anchor < 0)
        anchor = caret;
    return anchor < caret ? Span{anchor, caret} : Span{caret, anchor};
}

// Moves the caret, keeping whatever anchor the pane now has.
void RestoreCaret(SearchPane& pane, long long caret)
{
    long long anchor = 0;
    long long current = 0;
    pane.GetSelection(anchor, current);
    pane.SetSelection(anchor, caret);
}

// How far the search still has to go: what lies beyond the selection in the
// direction of the search. Each Replace All step must make it smaller.
long long DistanceToGo(SearchPane& pane, bool backwards)
{
    Span span = SelectionSpan(pane);
    // In a text of 100 with 10 to 15 selected, 85 characters are left going forwards and 10 going
    // backwards.
    return backwards ? span.start : pane.TextLength() - span.end;
}

// Replaces the selected match and selects what went in by its position: the
// text after the match is the pane's own script and stays as it was, so the
// insertion ends where that text now begins.
void ReplaceMatch(SearchPane& pane, const StoredSearch& search, bool replaceAll)
{
    Span match = SelectionSpan(pane);
    // Has to be measured before the replacement. With a length of 100 and a match from 10 to 13,
    // 87 characters follow; if the text is then 102 long, the insertion ends at 15, whatever the
    // length of the replacement typed.
    long long after = pane.TextLength() - match.end;
    ByteString replacement = UnescapeSearchText(search.replacement);
    pane.ReplaceSelection(replaceAll ? wxTRANSLATE("replace all") : wxTRANSLATE("replace"), replacement);
    long long length = pane.TextLength();
    long long end = length - after;
    if (end > length)
        end = length;
    // When nothing was inserted there is nothing to select, so the caret is left alone where the
    // match began and the next step goes on from there.
    if (end > match.start && replacement.Length() > 0)
        pane.SetSelection(match.start, end);
    else
        pane.SetSelection(-1, match.start);
}

bool Find(SearchPane& pane, const ByteString& target, bool backwards)
{
    return backwards ? pane.FindPrevious(target) : pane.FindNext(target);
}

// One step: true when it found (and, unless finding, replaced) a match or
// the user declined to go on from the other end; false when nothing was found.
bool RunSearchStep(SearchPane& pane, const StoredSearch& search, bool replace, bool replaceAll)
{
    bool backwards = search.backwards;
    pane.Freeze();
    ByteString target = UnescapeSearchText(search.target);
    long long anchor = 0;
    long long caret = 0;
    pane.GetSelection(anchor, caret);
    // A search that began at its own starting edge has covered the whole text, so wrapping round
    // could find nothing more.
    bool atEdge = backwards ? caret == pane.TextLength() : caret == 0;
    bool found = Find(pane, target, backwards);
    if (!found && !atEdge) {
        // The pane is thawed before the question, so that it can repaint while the user decides.
        // Each return below has to leave Freeze and Thaw paired.
        pane.Thaw();
        // Replace All began at the edge, so running off the other end means it is done, and no
        // question is asked.
        if (replaceAll)
            return false;
        const char* question = backwards ? wxTRANSLATE("Reached start of file.  Continue from end of file?")
                                         : wxTRANSLATE("Reached end of file.  Continue from start of file?");
        if (!pane.AskContinue(question)) {
            RestoreCaret(pane, caret);
            // Returning true makes RunSearch count the step, which keeps "Unable to find target
            // string." from showing after the user says No.
            return true;
        }
        pane.Freeze();
        // The second try starts from the opposite end with no selection and covers the whole text,
        // the part already searched included.
        pane.SetSelection(-1, backwards ? pane.TextLength() : 0);
        found = Find(pane, target, backwards);
    }
    if (!found) {
        RestoreCaret(pane, caret);
        pane.Thaw();
        return false;
    }
    if (replace)
        ReplaceMatch(pane, search, replaceAll);
    pane.Thaw();
    return true;
}

}  // namespace

SearchOutcome RunSearch(SearchPane& pane, StoredSearch& search)
{
    // Closes the current typing record before anything is replaced, so that earlier typing stays a
    // separate undo step.
    pane.EndTypingRun();
    long long savedAnchor = 0;
    long long savedCaret = 0;
    pane.GetSelection(savedAnchor, savedCaret);
    bool replaceAll = search.command == wxID_REPLACE_ALL;
    bool replace = search.command != wxID_FIND;
    if (replaceAll)
        pane.SetSelection(-1, search.backwards ? pane.TextLength() : 0);
    // Taken before the first replacement, so that JoinUndoGroup can later gather every record made
    // from here on.
    int group = pane.NextUndoGroup();
    int count = 0;
    long long toGo = DistanceToGo(pane, search.backwards);
    while (RunSearchStep(pane, search, replace, replaceAll)) {
        ++count;
        if (!replaceAll)
            break;
        long long next = DistanceToGo(pane, search.backwards);
        // Replacing "a" by "aa" in "aba" brings toGo from 3 to 2 and then to 0, and the next step
        // finds nothing, so the count is 2. A step that fails to lower it has already been counted
        // but ends the run.
        if (next >= toGo)
            break;
        toGo = next;
    }
    // Find Next after a Replace All then replaces one match at a time. The local replaceAll keeps
    // the original command for the code below.
    if (search.command == wxID_REPLACE_ALL)
        search.command = wxID_REPLACE;

    SearchOutcome outcome{count, RuleMessage()};
    if (count == 0) {
        outcome.message = RuleMessage(wxTRANSLATE("Unable to find target string."));
        // Only Replace All moved the selection to the edge before searching, so only it has to put
        // the saved one back.
        if (replaceAll)
            pane.SetSelection(savedAnchor, savedCaret);
    } else if (replaceAll) {
        pane.JoinUndoGroup(group);
        outcome.message = RuleMessage(wxTRANSLATE("A total of %d target strings were replaced."), count);
    }
    return outcome;
}

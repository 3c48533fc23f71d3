// Keeping what an edit does not touch. An edit replaces a run of old nodes
// by a new chain; of the run's pane text it changes only the edited stretch
// (the selection it replaces). What lies before and after that stretch, as
// far as the new chain still has it where it stood, holds the old phrases
// again: with their strings, mode, lock and bookmark, and cut as they were,
// so that new material joins whole old phrases, never part of one. Offsets
// count characters of pane strings.
#ifndef KALTO_EDITOR_KALTO_EDITOR_KEEP_H
#define KALTO_EDITOR_KALTO_EDITOR_KEEP_H

#include <functional>
#include <vector>

#include "document/kalto_node.h"
#include "editor/kalto_editor_nodes.h"
#include "foundation/kalto_string.h"

// The pane characters of the nodes from first on, up to before stop.
long PaneChars(PaneStringGetter getter, DocNode* first, const DocNode* stop);
// The ends with more characters on either side (clamped to an int).
UnchangedEnds Widened(const UnchangedEnds& ends, long before, long after);

// Of the pane strings of first..last put together, what lies before and
// after the stretch edited (a position next to the run, as where an
// insertion goes in front of a section, counts as its edge). Both 0 when the
// stretch is not given or lies elsewhere.
UnchangedEnds UnchangedAround(PaneStringGetter getter, DocNode* first, DocNode* last, const PaneRange& edited);

// Whether the stretch edited starts in the first phrase of first..last that
// has pane text (or before it), and whether it ends in the last one (or
// after it): only then does the neighbour before (after) the run border what
// the edit cuts into; past a whole phrase of the run it lies beyond the
// edit's reach. Both when the stretch is not given or lies elsewhere.
struct EditedEdges {
    bool first = true;
    bool last = true;
};
EditedEdges EditedEdgesOf(PaneStringGetter getter, DocNode* first, DocNode* last, const PaneRange& edited);

// The unchanged ends an edit claims, cut down to the pane text that the new
// chain from newFirst still has where it stood in oldFirst..oldLast.
UnchangedEnds ConfirmUnchangedEnds(PaneStringGetter getter, DocNode* newFirst, DocNode* oldFirst, DocNode* oldLast,
                                   const UnchangedEnds& unchanged);
// Every new phrase whose pane string stands in the unchanged ends exactly
// where an old phrase's stood becomes a copy of that old phrase (strings,
// mode, lock, bookmark): the edit did not touch it. With recut, so do new
// phrases cut otherwise than the old ones between two places where both
// cuts part phrases (a blank read into a phrase of its own, neighbours read
// as one word): the old phrases come back there, the chain's first node
// staying its first. Ends confirmed. kept (when given) receives each node
// that holds an old phrase.
void KeepPhrasesInPlace(PaneStringGetter getter, DocNode* newFirst, DocNode* oldFirst, DocNode* oldLast,
                        const UnchangedEnds& unchanged, bool recut, std::vector<const DocNode*>* kept);

// Reads a pane string again as new phrases, given whether a blank (or
// nothing) stands before and after it.
typedef std::function<DocNode*(const ByteString& paneString, bool blankBefore, bool blankAfter)> PaneReader;
// New material may take whole old phrases of the unchanged ends into its
// phrases, never part of one: an old phrase there that the new cut parts
// comes back whole, with the old phrases beyond it (on the side away from
// the edit), and what the new phrase across its edge took on the edit's side
// is read again alone. The chain's first node stays its first. Ends
// confirmed; kept (when given) receives each node that holds an old phrase.
void KeepUntouchedWhole(PaneStringGetter getter, DocNode* newFirst, DocNode* oldFirst, DocNode* oldLast,
                        const UnchangedEnds& unchanged, const PaneReader& reread, std::vector<const DocNode*>* kept);

#endif

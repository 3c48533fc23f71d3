// The find rules' view of a pane (SearchPane): its searchable text, the
// phrases' strings of the pane's script with a mark for every paragraph,
// field and section, counted in characters from the start of the document's
// first phrase to the end of its last.
//
// Replace All asks for positions thousands of times in a long document, and
// every replacement swaps nodes in and out of the list, so a position is
// never counted from the document's start: the search keeps a bookmark, a
// node whose offset it knows, and walks from there. Before an edit the
// bookmark steps back behind what the edit can reach, and the nodes after
// the selection note their offsets; after it the node that follows the new
// material (which the edit does not touch) gives the change in length. When
// the edit reached further than that, the search counts again from the
// document's start, so results never depend on the shortcut.
#ifndef KALTO_APP_KALTO_PANE_SEARCH_H
#define KALTO_APP_KALTO_PANE_SEARCH_H

#include <utility>
#include <vector>

#include "dialogs/kalto_find_rules.h"
#include "editor/kalto_editor_nodes.h"

class KaltoEditorModel;

class PaneSearch : public SearchPane {
public:
    // The pane is not owned and outlives the search.
    explicit PaneSearch(KaltoEditorModel& pane);

    void GetSelection(long long& anchor, long long& caret) override;
    void SetSelection(long long anchor, long long caret) override;
    long long TextLength() override;
    bool FindNext(const ByteString& target) override;
    bool FindPrevious(const ByteString& target) override;
    // undoLabel: "replace" or "replace all"; the step carries the pane's
    // translated name for it.
    void ReplaceSelection(const char* undoLabel, const ByteString& text) override;
    void EndTypingRun() override;
    int NextUndoGroup() override;
    void JoinUndoGroup(int group) override;

    // The offset of a document position (a node of the list and a character
    // offset into its pane string), clamped into the text; 0 for a node that
    // is not in the document.
    long long OffsetOf(DocNode* node, int offset);
    // How many times the search had to count from the document's start.
    int FullCounts() const { return fullCounts_; }

private:
    struct Place {
        DocNode* node;
        int offset;
    };

    long long Length(const DocNode* node) const;
    // Forgets the bookmark when the document changed behind the search's back.
    void Validate();
    void Reset();
    // The absolute offset (characters before it from the list's head) of a
    // node of the list, found by walking from the bookmark both ways; the
    // bookmark moves there. -1 when the node is not in the list.
    long long AbsoluteOf(DocNode* node);
    // The tail's absolute offset, counted when unknown; the bookmark stays.
    long long Total();
    // The absolute offsets of the first phrase's start and the last one's end.
    long long Origin();
    long long End();
    // The phrase position at an absolute offset. At a boundary of phrases the
    // later one's start (preferLater) or the earlier one's end; inside marks
    // that no phrase covers, the next phrase's start or the previous one's end.
    Place PlaceAt(long long at, bool preferLater);
    // After the edit that the history recorded as its changed range.
    void AfterEdit(const std::vector<std::pair<DocNode*, long long>>& following, long long total);

    KaltoEditorModel& pane_;
    PaneKind kind_;
    PaneStringGetter marks_;
    DocNode* mark_;  // a node of the document's list
    long long markAt_;
    long long total_;  // the tail's absolute offset; -1 until counted
    int generation_;   // of the document when the three were right
    int fullCounts_;
};

#endif

#include "app/kalto_pane_search.h"

#include <algorithm>
#include <cstring>

#include "editor/kalto_editor_model.h"
#include "editor/kalto_editor_names.h"
#include "framework_document/kalto_file.h"

namespace {

// How far before the selection the bookmark stands while an edit runs, and
// how far after it the nodes note their offsets: well beyond the phrases an
// edit re-translates around the selection.
const int kEditReach = 64;
// How far back from the edit the bookmark is looked for afterwards.
const int kBookmarkSearch = 4096;

}  // namespace

PaneSearch::PaneSearch(KaltoEditorModel& pane)
    : pane_(pane), kind_(pane.Kind()), marks_(PaneStringWithMarksOf(pane.Kind())), mark_(nullptr), markAt_(0),
      total_(-1), generation_(0), fullCounts_(0)
{
    Reset();
}

long long PaneSearch::Length(const DocNode* node) const
{
    return PaneLength(marks_(node), kind_);
}

void PaneSearch::Reset()
{
    mark_ = pane_.Document()->Head();
    markAt_ = 0;
    total_ = -1;
    generation_ = pane_.Document()->GetGeneration();
}

void PaneSearch::Validate()
{
    if (!mark_ || generation_ != pane_.Document()->GetGeneration())
        Reset();
}

long long PaneSearch::AbsoluteOf(DocNode* node)
{
    Validate();
    if (!node || !mark_)
        return -1;
    DocNode* ahead = mark_;
    long long aheadAt = markAt_;
    DocNode* behind = mark_;
    long long behindAt = markAt_;
    if (mark_ == pane_.Document()->Head())
        ++fullCounts_;
    while (ahead || behind) {
        if (ahead == node || behind == node) {
            mark_ = node;
            markAt_ = ahead == node ? aheadAt : behindAt;
            return markAt_;
        }
        if (ahead) {
            aheadAt += Length(ahead);
            ahead = ahead->Next();
        }
        if (behind) {
            behind = behind->Prev();
            if (behind)
                behindAt -= Length(behind);
        }
    }
    return -1;
}

long long PaneSearch::Origin()
{
    const KaltoFile& doc = *pane_.Document();
    DocNode* first = doc.Head() ? doc.Head()->FindNext(NODE_PHRASE, NODE_END) : nullptr;
    long long at = 0;
    for (DocNode* n = doc.Head(); n && n != first; n = n->Next())
        at += Length(n);
    return at;
}

long long PaneSearch::Total()
{
    Validate();
    if (total_ < 0) {
        // Counted from wherever the bookmark stands, which stays there.
        DocNode* bookmark = mark_;
        long long bookmarkAt = markAt_;
        total_ = std::max(AbsoluteOf(pane_.Document()->Tail()), 0LL);
        mark_ = bookmark;
        markAt_ = bookmarkAt;
    }
    return total_;
}

long long PaneSearch::End()
{
    const KaltoFile& doc = *pane_.Document();
    // What stands between the last phrase and the tail.
    DocNode* last = doc.Tail()->FindPrev(NODE_PHRASE, NODE_START);
    long long end = Total();
    for (DocNode* n = doc.Tail()->Prev(); n && n != last; n = n->Prev())
        end -= Length(n);
    return end;
}

long long PaneSearch::TextLength()
{
    Validate();
    return std::max(End() - Origin(), 0LL);
}

long long PaneSearch::OffsetOf(DocNode* node, int offset)
{
    long long at = AbsoluteOf(node);
    if (at < 0)
        return 0;
    long long inNode = std::clamp(static_cast<long long>(offset), 0LL, Length(node));
    return std::clamp(at + inNode - Origin(), 0LL, TextLength());
}

PaneSearch::Place PaneSearch::PlaceAt(long long at, bool preferLater)
{
    Validate();
    DocNode* n = mark_;
    long long nAt = markAt_;
    // Back to a node that starts before the offset: no phrase before it
    // reaches the offset.
    while (nAt >= at && n->Prev()) {
        n = n->Prev();
        nAt -= Length(n);
    }
    Place first{nullptr, 0};
    Place last{nullptr, 0};
    Place before{nullptr, 0};
    long long lastAt = 0;
    for (; n && nAt <= at; nAt += Length(n), n = n->Next()) {
        if (!n->AsPhrase())
            continue;
        long long length = Length(n);
        if (nAt + length < at) {
            before = Place{n, static_cast<int>(length)};
        } else {
            if (!first.node)
                first = Place{n, static_cast<int>(at - nAt)};
            last = Place{n, static_cast<int>(at - nAt)};
            lastAt = nAt;
        }
    }
    if (last.node) {
        mark_ = last.node;
        markAt_ = lastAt;
        return preferLater ? last : first;
    }
    // Inside marks: the phrase after them, or the one before.
    DocNode* after = n;
    while (after && !after->AsPhrase())
        after = after->Next();
    if (preferLater && after)
        return Place{after, 0};
    if (before.node)
        return before;
    return Place{after, 0};
}

void PaneSearch::GetSelection(long long& anchor, long long& caret)
{
    DocNode* node = nullptr;
    int offset = 0;
    pane_.GetCaretPosition(&node, &offset);
    caret = node ? OffsetOf(node, offset) : 0;
    node = nullptr;
    offset = 0;
    pane_.GetAnchorPosition(&node, &offset);
    anchor = node ? OffsetOf(node, offset) : -1;
}

void PaneSearch::SetSelection(long long anchor, long long caret)
{
    long long length = TextLength();
    long long origin = Origin();
    caret = std::clamp(caret, 0LL, length);
    pane_.ClearSelection();
    if (anchor < 0) {
        Place c = PlaceAt(origin + caret, false);
        pane_.SetCaretPosition(c.node, c.offset);
        return;
    }
    anchor = std::clamp(anchor, 0LL, length);
    // The start of a range takes the later phrase at a boundary, its end the
    // earlier one, as a match found by the pane does.
    bool forward = anchor <= caret;
    Place a = PlaceAt(origin + anchor, forward);
    Place c = PlaceAt(origin + caret, !forward);
    pane_.SetCaretPosition(a.node, a.offset);
    pane_.StartSelection();
    pane_.SetCaretPosition(c.node, c.offset);
}

bool PaneSearch::FindNext(const ByteString& target)
{
    return pane_.FindNext(target.Data());
}

bool PaneSearch::FindPrevious(const ByteString& target)
{
    return pane_.FindPrevious(target.Data());
}

void PaneSearch::ReplaceSelection(const char* undoLabel, const ByteString& text)
{
    KaltoFile& doc = *pane_.Document();
    const ByteString* label = &UndoNames[std::strcmp(undoLabel, "replace all") == 0 ? UNDO_REPLACE_ALL : UNDO_REPLACE];
    DocNode* start = nullptr;
    int startOffset = 0;
    DocNode* end = nullptr;
    int endOffset = 0;
    pane_.GetSelectionRange(&start, &startOffset, &end, &endOffset);
    long long total = Total();
    // The bookmark steps back behind what the edit reaches; the nodes from
    // there to well after the selection note where they stand.
    std::vector<std::pair<DocNode*, long long>> following;
    if (start && end && AbsoluteOf(start) >= 0) {
        for (int i = 0; i < kEditReach && mark_->Prev(); ++i) {
            mark_ = mark_->Prev();
            markAt_ -= Length(mark_);
        }
        int after = -1;
        long long at = markAt_;
        for (DocNode* n = mark_; n && after < kEditReach; at += Length(n), n = n->Next()) {
            following.emplace_back(n, at);
            if (n == end)
                after = 0;
            else if (after >= 0)
                ++after;
        }
    }
    int generation = doc.GetGeneration();
    pane_.InsertTextAtCaret(label, text.Data());
    if (doc.GetGeneration() == generation)
        return;
    AfterEdit(following, total);
}

void PaneSearch::AfterEdit(const std::vector<std::pair<DocNode*, long long>>& following, long long total)
{
    const TypingRun run = pane_.Document()->OpenRun();
    DocNode* first = run.first;
    DocNode* last = run.last;
    DocNode* left = first ? first->Prev() : nullptr;
    DocNode* right = last ? last->Next() : nullptr;
    DocNode* bookmark = mark_;
    long long bookmarkAt = markAt_;
    Reset();
    if (!left || !right || following.empty())
        return;
    // The bookmark is still in the document when it stands before the edit;
    // a node the edit took out is only compared, never read.
    DocNode* n = left;
    for (int i = 0; n && n != bookmark && i < kBookmarkSearch; ++i)
        n = n->Prev();
    if (n != bookmark)
        return;
    long long rightNow = bookmarkAt;
    for (n = bookmark; n && n != right; n = n->Next())
        rightNow += Length(n);
    if (!n)
        return;
    auto then = std::find_if(following.begin(), following.end(),
                             [&](const std::pair<DocNode*, long long>& p) { return p.first == right; });
    mark_ = bookmark;
    markAt_ = bookmarkAt;
    if (then != following.end())
        total_ = total + rightNow - then->second;
}

void PaneSearch::EndTypingRun()
{
    pane_.Document()->EndTypingRun();
}

int PaneSearch::NextUndoGroup()
{
    return pane_.Document()->GetNextUndoId();
}

void PaneSearch::JoinUndoGroup(int group)
{
    pane_.Document()->JoinUndoGroup(group);
}

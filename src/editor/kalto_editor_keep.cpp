// Keeping what an edit does not touch: where the edited stretch lies in the
// run an edit replaces, how much of the run's pane text at either end the
// new chain still has where it stood, and the old phrases that come back
// there, so that an edit changes nothing but what the user touched.
#include "editor/kalto_editor_keep.h"

#include <algorithm>
#include <climits>

#include "editor/kalto_editor_chain.h"

namespace {

// Of first..last (total characters), the characters before a position: all
// of them when it follows the run, none when it precedes it, -1 when it is
// not found near the run.
long CharsBeforePosition(PaneStringGetter getter, DocNode* first, DocNode* last, long total, const DocNode* node,
                         int offset)
{
    const PaneKind kind = PaneOfGetter(getter);
    long before = 0;
    for (DocNode* n = first; n; n = n == last ? nullptr : n->Next()) {
        int length = PaneLength(getter(n), kind);
        if (n == node)
            return before + std::clamp(offset, 0, length);
        before += length;
    }
    // Material that goes in front of a section lands a few structure nodes
    // away from the run it joins.
    const int kNearNodes = 8;
    DocNode* ahead = last->Next();
    DocNode* back = first->Prev();
    for (int i = 0; i < kNearNodes && (ahead || back); ++i) {
        if (ahead == node)
            return total;
        if (back == node)
            return 0;
        ahead = ahead ? ahead->Next() : nullptr;
        back = back ? back->Prev() : nullptr;
    }
    return -1;
}

int ToInt(long long value)
{
    return static_cast<int>(std::clamp<long long>(value, 0, INT_MAX));
}

// The phrases of a run of nodes with where their pane strings stand, in
// bytes, in the run's pane text put together.
struct PlacedPhrase {
    DocNode* node;
    int start;
    int end;
};

ByteString PlacePhrases(PaneStringGetter getter, DocNode* first, const DocNode* last, std::vector<PlacedPhrase>* out)
{
    ByteString joined;
    for (DocNode* n = first; n; n = n == last ? nullptr : n->Next()) {
        if (!n->AsPhrase())
            continue;
        int start = joined.Length();
        joined.Insert(joined.Length(), getter(n));
        if (out)
            out->push_back(PlacedPhrase{n, start, joined.Length()});
    }
    return joined;
}

// The bytes of a pane text's last characters.
int TailBytes(const ByteString& s, int chars, PaneKind kind)
{
    int count = PaneLength(s, kind);
    return s.Length() - PaneBytes(s, std::max(count - chars, 0), kind);
}

// The old and the new phrases of an edit placed in their pane texts, with
// the unchanged ends in bytes: old [0, head) stands at new [0, head), old
// [tailBefore, end) at new [tailBefore + shift, end).
struct Cuts {
    Cuts(PaneStringGetter getter, DocNode* newFirst, DocNode* oldFirst, DocNode* oldLast,
         const UnchangedEnds& unchanged)
    {
        const PaneKind kind = PaneOfGetter(getter);
        before = PlacePhrases(getter, oldFirst, oldLast, &olds);
        after = PlacePhrases(getter, newFirst, nullptr, &news);
        head = PaneBytes(before, unchanged.before, kind);
        tailBefore = before.Length() - TailBytes(before, unchanged.after, kind);
        shift = after.Length() - TailBytes(after, unchanged.after, kind) - tailBefore;
    }
    std::vector<PlacedPhrase> olds;
    std::vector<PlacedPhrase> news;
    ByteString before;
    ByteString after;
    int head;
    int tailBefore;
    int shift;
};

// Whether the nodes from first to last are all phrases.
bool PhrasesOnly(DocNode* first, const DocNode* last)
{
    for (DocNode* m = first; m != last; m = m->Next()) {
        if (!m || !m->AsPhrase() || !m->Next())
            return false;
    }
    return last->AsPhrase() != nullptr;
}

// Copies of the phrases first..last as a detached list, each copy noted in
// copies.
DocNode* CopyPhrases(DocNode* first, const DocNode* last, std::vector<const DocNode*>* copies)
{
    DocNode* list = nullptr;
    DocNode* tail = nullptr;
    for (DocNode* m = first; m; m = m == last ? nullptr : m->Next()) {
        tail = AppendToChain(list, tail, m->Clone());
        copies->push_back(tail);
    }
    return list;
}

// Puts the detached list of phrases replacement in place of the chain's
// phrases from..to; from stays in the chain (so a chain's first node stays
// its first) and takes the replacement's first phrase. The replacement's
// nodes that were old are given by old; those nodes in the chain go to kept.
void PutInPlace(DocNode* from, DocNode* to, DocNode* replacement, const std::vector<const DocNode*>& old,
                std::vector<const DocNode*>* kept)
{
    DocNode* stop = to->Next();
    while (from->Next() && from->Next() != stop)
        FreeNode(from->Next());
    auto wasOld = [&old](const DocNode* n) { return std::find(old.begin(), old.end(), n) != old.end(); };
    *from->AsPhrase() = *replacement->AsPhrase();
    if (kept && wasOld(replacement))
        kept->push_back(from);
    DocNode* rest = replacement->Next();
    replacement->next = nullptr;
    FreeNode(replacement);
    if (!rest)
        return;
    rest->prev = nullptr;
    DocNode* restLast = ChainTail(rest);
    for (DocNode* n = rest; kept && n; n = n->Next()) {
        if (wasOld(n))
            kept->push_back(n);
    }
    DocNode::InsertAfter(from, rest, restLast);
}

}  // namespace

long PaneChars(PaneStringGetter getter, DocNode* first, const DocNode* stop)
{
    const PaneKind kind = PaneOfGetter(getter);
    long chars = 0;
    for (DocNode* n = first; n && n != stop; n = n->Next())
        chars += PaneLength(getter(n), kind);
    return chars;
}

UnchangedEnds Widened(const UnchangedEnds& ends, long before, long after)
{
    UnchangedEnds widened;
    widened.before = ToInt(static_cast<long long>(ends.before) + before);
    widened.after = ToInt(static_cast<long long>(ends.after) + after);
    return widened;
}

UnchangedEnds ConfirmUnchangedEnds(PaneStringGetter getter, DocNode* newFirst, DocNode* oldFirst, DocNode* oldLast,
                                   const UnchangedEnds& unchanged)
{
    const PaneKind kind = PaneOfGetter(getter);
    UnchangedEnds confirmed;
    if (!newFirst || !oldFirst || !oldLast)
        return confirmed;
    ByteString before = PlacePhrases(getter, oldFirst, oldLast, nullptr);
    ByteString after = PlacePhrases(getter, newFirst, nullptr, nullptr);
    const int shorter = std::min(before.Length(), after.Length());
    int same = 0;
    while (same < shorter && before.Data()[same] == after.Data()[same])
        ++same;
    // The characters wholly inside the bytes the two texts share at the start.
    int head = PaneLength(ByteString(before.Data(), same), kind);
    if (head > 0 && PaneBytes(before, head, kind) > same)
        --head;
    head = std::clamp(unchanged.before, 0, head);
    const int headBytes = PaneBytes(before, head, kind);
    int sameEnd = 0;
    while (sameEnd < shorter - headBytes &&
           before.Data()[before.Length() - 1 - sameEnd] == after.Data()[after.Length() - 1 - sameEnd])
        ++sameEnd;
    // And at the end: those that start inside them.
    int tail = PaneLength(before, kind) - PaneLength(ByteString(before.Data(), before.Length() - sameEnd), kind);
    confirmed.before = head;
    confirmed.after = std::clamp(unchanged.after, 0, tail);
    return confirmed;
}

void KeepPhrasesInPlace(PaneStringGetter getter, DocNode* newFirst, DocNode* oldFirst, DocNode* oldLast,
                        const UnchangedEnds& unchanged, bool recut, std::vector<const DocNode*>* kept)
{
    if (!newFirst || !oldFirst || !oldLast)
        return;
    Cuts cuts(getter, newFirst, oldFirst, oldLast, unchanged);
    const std::vector<PlacedPhrase>& olds = cuts.olds;
    const std::vector<PlacedPhrase>& news = cuts.news;
    const int head = cuts.head;
    const int tailBefore = cuts.tailBefore;
    const int shift = cuts.shift;
    // Runs of old phrases between two places where both cuts part phrases,
    // wholly before what the edit changed or wholly after it: the new
    // phrases between those places go back to the old ones.
    size_t o = 0;
    size_t n = 0;
    while (o < olds.size()) {
        const PlacedPhrase& opening = olds[o];
        bool headSide = opening.start < opening.end && opening.end <= head;
        bool tailSide = opening.start < opening.end && opening.start >= tailBefore;
        if (!headSide && !tailSide) {
            ++o;
            continue;
        }
        const int offset = headSide ? 0 : shift;
        while (n < news.size() && (news[n].start < opening.start + offset || news[n].start == news[n].end))
            ++n;
        if (n == news.size() || news[n].start != opening.start + offset) {
            ++o;
            continue;
        }
        // The shortest runs of old phrases from o and of new ones from n that
        // end at one place.
        size_t oLast = o;
        size_t nLast = n;
        bool found = true;
        while (found && olds[oLast].end + offset != news[nLast].end) {
            if (news[nLast].end < olds[oLast].end + offset)
                found = ++nLast < news.size();
            else
                found = ++oLast < olds.size() && (tailSide || olds[oLast].end <= head);
        }
        if (!found || (!recut && (oLast != o || nLast != n))) {
            ++o;
            continue;
        }
        // Only phrases, in both cuts. Locked or not: in the unchanged ends a
        // new phrase is a copy of what stood there (widening the edit over
        // its neighbours makes them), or a reading of those very characters.
        if (PhrasesOnly(olds[o].node, olds[oLast].node) && PhrasesOnly(news[n].node, news[nLast].node)) {
            std::vector<const DocNode*> old;
            DocNode* copies = CopyPhrases(olds[o].node, olds[oLast].node, &old);
            PutInPlace(news[n].node, news[nLast].node, copies, old, kept);
        }
        o = oLast + 1;
        n = nLast + 1;
    }
}

void KeepUntouchedWhole(PaneStringGetter getter, DocNode* newFirst, DocNode* oldFirst, DocNode* oldLast,
                        const UnchangedEnds& unchanged, const PaneReader& reread, std::vector<const DocNode*>* kept)
{
    if (!newFirst || !oldFirst || !oldLast)
        return;
    for (bool headSide : {true, false}) {
        Cuts cuts(getter, newFirst, oldFirst, oldLast, unchanged);
        const std::vector<PlacedPhrase>& olds = cuts.olds;
        const std::vector<PlacedPhrase>& news = cuts.news;
        const ByteString& after = cuts.after;
        const int head = cuts.head;
        const int tailBefore = cuts.tailBefore;
        const int shift = cuts.shift;
        // Whether a new phrase starts inside the old one (the new phrases
        // stand in order).
        auto parted = [&](const PlacedPhrase& old, int offset) {
            auto next = std::upper_bound(news.begin(), news.end(), old.start + offset,
                                         [](int at, const PlacedPhrase& fresh) { return at < fresh.start; });
            for (; next != news.end() && next->start < old.end + offset; ++next) {
                if (next->start != next->end)
                    return true;
            }
            return false;
        };
        // The old phrase nearest the edit that the new cut parts, on this
        // side; the place where the old cut takes over again.
        const PlacedPhrase* found = nullptr;
        for (const PlacedPhrase& old : olds) {
            bool onSide = old.start < old.end && (headSide ? old.end <= head : old.start >= tailBefore);
            if (onSide && parted(old, headSide ? 0 : shift) && (headSide || !found))
                found = &old;
        }
        if (!found)
            continue;
        const int cut = headSide ? found->end : found->start + shift;
        // The new phrases on this side of the cut, and the one across it.
        size_t from = news.size();
        size_t to = 0;
        for (size_t i = 0; i < news.size(); ++i) {
            bool onSide = headSide ? news[i].start < cut : news[i].end > cut;
            if (onSide && news[i].start != news[i].end) {
                from = std::min(from, i);
                to = i;
            }
        }
        size_t oldFrom = 0;
        size_t oldTo = olds.size() - 1;
        for (size_t i = 0; i < olds.size(); ++i) {
            if (headSide && olds[i].end <= found->end)
                oldTo = i;
            if (!headSide && &olds[i] == found)
                oldFrom = i;
        }
        if (from > to || !PhrasesOnly(news[from].node, news[to].node) ||
            !PhrasesOnly(olds[oldFrom].node, olds[oldTo].node))
            continue;
        std::vector<const DocNode*> old;
        DocNode* copies = CopyPhrases(olds[oldFrom].node, olds[oldTo].node, &old);
        // What the phrase across the cut took beyond it is read again alone.
        const PlacedPhrase& across = news[headSide ? to : from];
        DocNode* rest = nullptr;
        if (across.start < cut && across.end > cut) {
            int start = headSide ? cut : across.start;
            int end = headSide ? across.end : cut;
            bool blankBefore = start > 0 && after.At(start - 1) == ' ';
            bool blankAfter = end == after.Length() || after.At(end) == ' ';
            rest = reread(ByteString(after.Data() + start, end - start), blankBefore, blankAfter);
        }
        if (rest && headSide) {
            LinkChains(ChainTail(copies), rest);
        } else if (rest) {
            LinkChains(ChainTail(rest), copies);
            copies = rest;
        }
        PutInPlace(news[from].node, news[to].node, copies, old, kept);
    }
}

UnchangedEnds UnchangedAround(PaneStringGetter getter, DocNode* first, DocNode* last, const PaneRange& edited)
{
    UnchangedEnds ends;
    if (!first || !last || !edited.start || !edited.end)
        return ends;
    long total = PaneChars(getter, first, last) + PaneLength(getter(last), PaneOfGetter(getter));
    long start = CharsBeforePosition(getter, first, last, total, edited.start, edited.startOffset);
    long end = CharsBeforePosition(getter, first, last, total, edited.end, edited.endOffset);
    if (start < 0 || end < start)
        return ends;
    ends.before = ToInt(start);
    ends.after = ToInt(total - end);
    return ends;
}

EditedEdges EditedEdgesOf(PaneStringGetter getter, DocNode* first, DocNode* last, const PaneRange& edited)
{
    EditedEdges edges;
    if (!first || !last)
        return edges;
    const PaneKind kind = PaneOfGetter(getter);
    // The characters of the run's outermost phrase with pane text on one side.
    auto outermost = [&](DocNode* from, const DocNode* to, bool forward) {
        for (DocNode* n = from; n; n = n == to ? nullptr : (forward ? n->Next() : n->Prev())) {
            if (int length = PaneLength(getter(n), kind); length > 0)
                return length;
        }
        return 0;
    };
    UnchangedEnds around = UnchangedAround(getter, first, last, edited);
    edges.first = around.before == 0 || around.before < outermost(first, last, true);
    edges.last = around.after == 0 || around.after < outermost(last, first, false);
    return edges;
}

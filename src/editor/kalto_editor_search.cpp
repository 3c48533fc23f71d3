// Going to a page, line and column; page jumps; and searching the pane's
// strings with marks forward or backward.
#include <algorithm>
#include <cstring>
#include <deque>

#include "document/kalto_page_geometry.h"
#include "editor/kalto_editor_model.h"

namespace {

// A stretch of the searched stream: bytes [byteStart, byteStart + length) of
// a node's string, standing at streamStart in the stream (0 is the place the
// search starts from).
struct Piece {
    DocNode* node;
    int byteStart;
    long long streamStart;
    int length;
    long long StreamEnd() const { return streamStart + length; }
};

const size_t kMaxSearchBytes = 1 << 24;

// Matches are tried only where a UTF-8 character starts.
bool StartsCharacter(unsigned char byte)
{
    return byte < 0x80 || byte >= 0xC0;
}

bool MatchesAt(const ByteString& buffer, int at, const char* text, int length)
{
    return StartsCharacter(static_cast<unsigned char>(buffer.Data()[at])) &&
           std::memcmp(buffer.Data() + at, text, static_cast<size_t>(length)) == 0;
}

// The document position of a stream offset inside piece p.
void PositionIn(const Piece& p, long long at, PaneStringGetter getter, PaneKind kind, DocNode** node, int* offset)
{
    const ByteString& s = getter(p.node);
    int bytes = p.byteStart + static_cast<int>(at - p.streamStart);
    *node = p.node;
    *offset = PaneLength(ByteString(s.Data(), std::min(bytes, s.Length())), kind);
}

// Maps a match [start, start + length) of the stream to its two positions:
// the start in the first piece that holds a byte at it (pieces with empty
// strings are passed over), the end in the first piece from there that holds
// its last byte. False for a match that ends inside a character (a text
// that holds only its first bytes).
bool MapMatch(const std::deque<Piece>& pieces, long long start, int length, PaneStringGetter getter, PaneKind kind,
              DocNode** startNode, int* startOffset, DocNode** endNode, int* endOffset)
{
    size_t i = 0;
    while (i < pieces.size() && !(start >= pieces[i].streamStart && start < pieces[i].StreamEnd()))
        ++i;
    if (i == pieces.size())
        return false;
    PositionIn(pieces[i], start, getter, kind, startNode, startOffset);
    long long end = start + length;
    while (i < pieces.size() && end > pieces[i].StreamEnd())
        ++i;
    if (i == pieces.size())
        return false;
    const ByteString& last = getter(pieces[i].node);
    int endByte = pieces[i].byteStart + static_cast<int>(end - pieces[i].streamStart);
    if (endByte < last.Length() && !StartsCharacter(static_cast<unsigned char>(last.Data()[endByte])))
        return false;
    PositionIn(pieces[i], end, getter, kind, endNode, endOffset);
    return true;
}

// A pane position lies between two phrase characters, never between two
// marks: a match that starts after the first mark of a run (a field's or a
// section's own paragraph mark) or ends before the last one cannot be
// selected as it is. Otherwise the match's edges become phrase positions: a
// start on a mark the end of the phrase before it, an end after a mark the
// start of the phrase after it.
bool MatchEdgesArePositions(PaneStringGetter getter, PaneKind kind, DocNode** startNode, int* startOffset,
                            DocNode** endNode, int* endOffset)
{
    if (!(*startNode)->AsPhrase()) {
        DocNode* before = (*startNode)->Prev();
        if (!before || !before->AsPhrase())
            return false;
        *startNode = before;
        *startOffset = PaneLength(getter(before), kind);
    }
    if (!(*endNode)->AsPhrase()) {
        DocNode* after = (*endNode)->Next();
        if (!after || !after->AsPhrase())
            return false;
        *endNode = after;
        *endOffset = 0;
    }
    return true;
}

// Whether the pane selects exactly from start to end. A selection that
// leaves a field is widened to the edges of a multi-field section at either
// end, and one that only reaches the first position of a section may end in
// the section before (see WidenSelection): exact only where those edges are
// the match's own.
bool SelectsExactly(PaneStringGetter getter, PaneKind kind, DocNode* start, int startOffset, DocNode* end,
                    int endOffset)
{
    bool leavesField = false;
    for (DocNode* n = start; n && n != end && !leavesField; n = n->Next())
        leavesField = n->type == NODE_COLUMN || n->type == NODE_SECTION;
    if (!leavesField)
        return true;
    DocNode* startSection = AtOrBefore(start, NODE_SECTION);
    DocNode* endSection = AtOrBefore(end, NODE_SECTION);
    if (!startSection || !endSection)
        return false;
    bool atSectionStart = startOffset == 0 && startSection->FindNext(NODE_PHRASE, NODE_END) == start;
    if (CountSectionFields(startSection) >= 2 && !atSectionStart)
        return false;
    if (endOffset == 0 && endSection->FindNext(NODE_PHRASE, NODE_END) == end && SelectionEndFallsBefore(endSection))
        return false;
    bool atSectionEnd = endOffset == PaneLength(getter(end), kind);
    for (DocNode* n = end->Next(); atSectionEnd && n && !EndsSection(n); n = n->Next())
        atSectionEnd = !n->AsPhrase();
    return CountSectionFields(endSection) < 2 || atSectionEnd;
}

}  // namespace

bool KaltoEditorModel::GotoPosition(int page, int line, int column)
{
    if (GeometryOf(*document).height <= 0)
        return false;
    int lines = document->PageHeight();
    line = line <= 0 ? 1 : std::min(line, lines);
    int pageCount = document->Pages().Count();
    page = page <= 0 ? 1 : std::min(page, std::max(pageCount, 1));
    int first = pageCount > 0 ? document->Pages()[page - 1]->firstLine : 0;
    int limit = page < pageCount ? document->Pages()[page]->firstLine : document->LineCount();
    // Any column left of a line stands for its first cell.
    int cell = std::max(column, 0) - 1;
    int target = first + line - 1;

    // The line asked for, then the lines around it, below before above,
    // staying on the page.
    int found = -1;
    for (int d = 0; d <= lines && found < 0; ++d) {
        if (target + d >= limit && target - d < first)
            break;
        for (int row : {target + d, target - d}) {
            if (row < first || row >= limit)
                continue;
            if (GetLineCursor(row)->ClampCell(0, cell) >= 0) {
                found = row;
                break;
            }
            if (d == 0)
                break;
        }
    }
    if (found < 0)
        return false;
    SetCaretCell(found, 0, cell);
    sel.stickyCell = cell;
    UpdateSelection();
    // The next typing starts a new undo step.
    document->EndTypingRun();
    return true;
}

bool KaltoEditorModel::MoveToPreviousPage()
{
    int n = PageIndexOfRow(sel.caretRow) + 1;
    int line = LineInPage(sel.caretRow);
    int cell = sel.caretCell;
    GotoPosition(n, 1, 1);
    if (LineInPage(sel.caretRow) != line || sel.caretCell != cell)
        return true;
    // It stood at the top of its page already.
    for (int k = n - 1; k >= 1; --k)
        if (GotoPosition(k, 1, 1))
            return true;
    return false;
}

bool KaltoEditorModel::MoveToNextPage()
{
    int n = PageIndexOfRow(sel.caretRow) + 1;
    for (int k = n + 1; k <= document->Pages().Count(); ++k)
        if (GotoPosition(k, 1, 1))
            return true;
    return false;
}

bool KaltoEditorModel::FindNext(const char* text)
{
    return Find(text, true);
}

bool KaltoEditorModel::FindPrevious(const char* text)
{
    return Find(text, false);
}

bool KaltoEditorModel::Find(const char* text, bool forward)
{
    size_t bytes = text ? std::strlen(text) : 0;
    // A text longer than any buffer the search could hold matches nothing.
    if (bytes == 0 || bytes > kMaxSearchBytes)
        return false;
    int length = static_cast<int>(bytes);
    const PaneKind kind = paneKind;
    PaneStringGetter getter = PaneStringWithMarksOf(kind);
    auto [startNode, startOffset, endNode, endOffset] = GetSelectedRange();
    DocNode* from = forward ? endNode : startNode;
    int fromOffset = forward ? endOffset : startOffset;
    DocNode* limit = forward ? document->Tail()->FindPrev(NODE_PHRASE, NODE_START)
                             : document->Head()->FindNext(NODE_PHRASE, NODE_END);
    if (!from)
        return false;
    const ByteString& first = getter(from);
    int fromByte = PaneBytes(first, fromOffset, kind);
    if (from == limit && (forward ? fromByte >= first.Length() : fromByte <= 0))
        return false;

    const int window = std::max(2 * length, 256);
    std::deque<Piece> pieces;
    ByteString buffer;
    long long bufferStart = 0;  // stream offset of the buffer's first byte
    if (forward) {
        pieces.push_back(Piece{from, fromByte, 0, first.Length() - fromByte});
        buffer.InsertBytes(0, first.Data() + fromByte, first.Length() - fromByte);
    } else {
        pieces.push_back(Piece{from, 0, -fromByte, fromByte});
        buffer.InsertBytes(0, first.Data(), fromByte);
        bufferStart = -fromByte;
    }
    DocNode* taken = from;
    bool exhausted = false;
    for (;;) {
        while (buffer.Length() < window && taken != limit && !exhausted) {
            DocNode* next = forward ? taken->Next() : taken->Prev();
            if (!next) {
                exhausted = true;
                break;
            }
            taken = next;
            const ByteString& s = getter(next);
            if (forward) {
                pieces.push_back(Piece{next, 0, bufferStart + buffer.Length(), s.Length()});
                buffer.Insert(buffer.Length(), s);
            } else {
                bufferStart -= s.Length();
                pieces.push_front(Piece{next, 0, bufferStart, s.Length()});
                buffer.Insert(0, s);
            }
        }
        // The nearest match that the pane can select as it is.
        int lastStart = buffer.Length() - length;
        for (int at = forward ? 0 : lastStart; forward ? at <= lastStart : at >= 0; at += forward ? 1 : -1) {
            if (!MatchesAt(buffer, at, text, length))
                continue;
            DocNode* matchStart = nullptr;
            int matchStartOffset = 0;
            DocNode* matchEnd = nullptr;
            int matchEndOffset = 0;
            if (!MapMatch(pieces, bufferStart + at, length, getter, kind, &matchStart, &matchStartOffset, &matchEnd,
                          &matchEndOffset) ||
                !MatchEdgesArePositions(getter, kind, &matchStart, &matchStartOffset, &matchEnd, &matchEndOffset) ||
                !SelectsExactly(getter, kind, matchStart, matchStartOffset, matchEnd, matchEndOffset))
                continue;
            SelectNodeRange(getter, matchStart, matchStartOffset, matchEnd, matchEndOffset, forward);
            return true;
        }
        if (taken == limit || exhausted)
            return false;
        // Keep what a match across the boundary may still start with (forward)
        // or end with (backward), and forget the pieces left behind.
        int keep = std::min(length - 1, buffer.Length());
        if (forward) {
            int drop = buffer.Length() - keep;
            buffer.Erase(0, drop);
            bufferStart += drop;
            while (!pieces.empty() && pieces.front().StreamEnd() <= bufferStart)
                pieces.pop_front();
        } else {
            buffer.Keep(0, keep);
            long long bufferEnd = bufferStart + buffer.Length();
            while (!pieces.empty() && pieces.back().streamStart >= bufferEnd)
                pieces.pop_back();
        }
    }
}

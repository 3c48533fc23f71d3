// Layout: fields placed side by side within the page, paragraphs broken into
// braille lines recorded as LineBreak entries in their phrases.
#include <algorithm>

#include "document/kalto_klt_file.h"
#include "foundation/kalto_text.h"

namespace {

// Working state of one paragraph's layout (see KltFile::LayoutParagraph),
// which clears every phrase's entries before the run appends new ones.
struct ParagraphLayout {
    KltFile& doc;
    int align;
    int firstIndent, otherIndent;
    int spaceBefore, spaceBetween, spaceAfter;
    int firstRoom, restRoom;

    DocNode* cur;
    int pos;
    int length;
    int room;
    int lineRoom;
    int trailing;
    LineBreak* last;
    long long* budget;  // entries still allowed, or null

    enum Step { FIT, NEWLINE, NEW_ENTRIES, ADVANCE, FORCE, CHECK_NEXT, PHRASE_DONE, END_CHECK, PARAGRAPH_END };

    ParagraphLayout(KltFile& document, const ParagraphInfo& info, int width, long long* entryBudget)
        : doc(document), cur(nullptr), pos(0), length(0), room(0), lineRoom(0), trailing(0), last(nullptr),
          budget(entryBudget)
    {
        align = info.align;
        int in[3];
        int sp[3];
        for (int i = 0; i < 3; ++i) {
            in[i] = ClampLayoutValue(info.indents[i], 0, kMaxParagraphIndent);
            sp[i] = ClampLayoutValue(info.spacings[i], 0, kMaxParagraphSpacing);
        }
        firstIndent = in[0];
        otherIndent = in[1];
        spaceBefore = sp[0];
        spaceBetween = sp[1];
        spaceAfter = sp[2];
        // Indents that leave the field no cell for text (a file or a pasted
        // paragraph may hold any) give way, the left ones first and the right
        // one only where it fills the field alone, so every cell of the
        // paragraph stays on the page instead of being placed past its edge.
        int right = std::min(in[2], std::max(0, width - 1));
        firstIndent = std::min(firstIndent, std::max(0, width - right - 1));
        otherIndent = std::min(otherIndent, std::max(0, width - right - 1));
        firstRoom = std::max(1, width - right - firstIndent);
        restRoom = std::max(1, width - right - otherIndent);
    }

    Phrase& CurPhrase() { return *cur->AsPhrase(); }

    void Enter(DocNode* node, int at)
    {
        cur = node;
        pos = at;
        length = CurPhrase().braille.Length();
    }

    // Sets the indent that alignment gives a finished line with free cells.
    void Finish(int free)
    {
        if (!last)
            return;
        if (align == ALIGN_CENTRE)
            last->indent = free / 2;
        else if (align == ALIGN_RIGHT)
            last->indent = free;
    }

    // Room for the next n entries. Spacing lines come in runs of up to
    // thousands and a long phrase takes many lines, while the array by itself
    // grows ten slots at a time: growing by half at least keeps the copying
    // of large arrays in proportion to their entries.
    void Reserve(int n)
    {
        PtrArray<LineBreak>& entries = CurPhrase().lineBreaks;
        int count = entries.Count();
        int step = std::max(count / 2, int{PtrArray<LineBreak>::kGrowth});
        if (count + n > entries.Capacity())
            entries.Reserve(count + std::max(n, step));
    }

    // False, adding nothing, once the budget is spent: the run then ends.
    bool Append(int offset, int indent, bool blank)
    {
        if (budget && --*budget < 0)
            return false;
        last = new LineBreak(offset, indent, blank);
        CurPhrase().lineBreaks.Add(last);
        return true;
    }

    // Spacing lines and then the entry of the next line, all at pos.
    bool NewEntries(int free)
    {
        Reserve(spaceBetween + 1);
        for (int k = spaceBetween; k >= 0; --k) {
            Finish(free);
            if (!Append(pos, otherIndent, k > 0))
                return false;
        }
        room = lineRoom = restRoom;
        return true;
    }

    Step Fit()
    {
        while (pos < length) {
            int before = room;
            int trailingBefore = trailing;
            doc.FitPhrase(cur, pos, room, trailing, false);
            if (room == before) {
                if (lineRoom == before)
                    return FORCE;
                trailing = trailingBefore;
                return NEWLINE;
            }
            if (pos >= length)
                return PHRASE_DONE;
            if (room <= 0)
                return NEWLINE;
        }
        return PHRASE_DONE;
    }

    Step Force(int& free)
    {
        int before = pos;
        doc.FitPhrase(cur, pos, room, trailing, true);
        if (pos <= before && pos < length) {
            // A fitting rule that takes nothing even when forced would stall
            // layout; one cell always fits on an empty line.
            pos = before + 1;
            --room;
        }
        if (room > 0)
            return pos < length ? FIT : ADVANCE;
        free = room;
        return CHECK_NEXT;
    }

    // The phrase is used up: blanks that open the following phrases stay on
    // this line, even beyond its room.
    Step PhraseDone(int& x)
    {
        DocNode* q = NextPhraseInParagraph(cur);
        if (!q) {
            x = room;
            return END_CHECK;
        }
        int r = room;
        int t = trailing;
        DocNode* before = cur;
        for (;;) {
            const ByteString& s = q->AsPhrase()->braille;
            int blanks = CountLeadingSpaces(s);
            if (blanks == 0) {
                room = r;
                trailing = t;
                Enter(before, 0);
                pos = length;
                return room > 0 ? ADVANCE : NEWLINE;
            }
            r -= blanks;
            t += blanks;
            if (blanks < s.Length()) {
                room = r;
                trailing = t;
                Enter(q, blanks);
                return room > 0 ? FIT : NEWLINE;
            }
            DocNode* next = NextPhraseInParagraph(q);
            if (!next) {
                x = room;
                return END_CHECK;
            }
            before = q;
            q = next;
        }
    }

    void Run(DocNode* first)
    {
        Enter(first, 0);
        Reserve(spaceBefore + 1);
        for (int k = spaceBefore; k >= 0; --k) {
            Finish(firstRoom);
            if (!Append(0, firstIndent, k > 0))
                return;
        }
        room = lineRoom = firstRoom;
        trailing = 0;
        int free = 0;
        Step step = FIT;
        for (;;) {
            switch (step) {
            case FIT: step = Fit(); break;
            case NEWLINE:
                free = room + trailing;
                step = NEW_ENTRIES;
                break;
            case NEW_ENTRIES:
                if (!NewEntries(free))
                    return;
                step = pos < length ? FIT : ADVANCE;
                break;
            case ADVANCE:
                if (DocNode* next = NextPhraseInParagraph(cur)) {
                    Enter(next, 0);
                    step = FIT;
                } else {
                    free = room;
                    step = PARAGRAPH_END;
                }
                break;
            case FORCE: step = Force(free); break;
            case CHECK_NEXT: step = NextPhraseInParagraph(cur) || pos < length ? NEW_ENTRIES : PARAGRAPH_END; break;
            case PHRASE_DONE: step = PhraseDone(free); break;
            case END_CHECK:
                if (free < 0) {
                    // The overflow moves back out of the line.
                    room = 0;
                    trailing = 0;
                    pos = std::max(pos + free, 0);
                    free = 0;
                    step = CHECK_NEXT;
                } else if (free > 0) {
                    step = pos < length ? FIT : ADVANCE;
                } else {
                    step = CHECK_NEXT;
                }
                break;
            case PARAGRAPH_END:
                Reserve(spaceAfter);
                for (int k = spaceAfter; k >= 1; --k) {
                    Finish(free);
                    if (!Append(length, otherIndent, true))
                        return;
                }
                Finish(free);
                return;
            }
        }
    }
};

}  // namespace

void KltFile::Relayout()
{
    ++wholeLayouts_;
    LayoutAllSections(nullptr);
    Paginate();
}

bool KltFile::LayoutAllSections(long long* budget)
{
    // The budget is a caller's local: it must not outlive this call, even
    // when an allocation fails. Without one, a trial's holds.
    struct Scope {
        long long*& slot;
        long long* outer;
        ~Scope() { slot = outer; }
    } scope{lineBudget_, lineBudget_};
    if (budget)
        lineBudget_ = budget;
    for (DocNode* n = head_; n; n = n->Next()) {
        if (n->type != NODE_SECTION)
            continue;
        LayoutSection(n);
        if (lineBudget_ && *lineBudget_ < 0)
            return false;
    }
    return true;
}

void KltFile::LayoutSection(DocNode* section)
{
    // A section node that lost its payload still holds fields to lay out.
    if (!section || section->type != NODE_SECTION)
        return;
    LayoutFields(section, PageMargin(MARGIN_LEFT), PageMargin(MARGIN_RIGHT));
    if (SectionInfo* info = section->AsSection()) {
        if (info->header)
            LayoutFields(info->header, 0, 0);
        if (info->footer)
            LayoutFields(info->footer, 0, 0);
    }
}

void KltFile::LayoutFields(DocNode* first, int left, int right)
{
    if (!first)
        return;
    rowIndex_.Invalidate();
    left = ClampLayoutValue(left, 0, kMaxPageMargin);
    right = ClampLayoutValue(right, 0, kMaxPageMargin);
    int room = PageWidth() - left - right;
    int x = left;
    // Phrases outside a laid-out paragraph (after a field without payload, or
    // before a field's first paragraph) start no line.
    ColumnInfo* column = nullptr;
    bool inParagraph = false;
    for (DocNode* n = first->Next(); n && !EndsSection(n); n = n->Next()) {
        if (n->type == NODE_COLUMN) {
            column = n->AsColumn();
            inParagraph = false;
            if (!column)
                continue;
            int padding = ClampLayoutValue(column->padding, 0, kMaxFieldPadding);
            int w = column->width != 0 ? column->width : room - padding;
            w = ClampLayoutValue(w, 1, kMaxFieldWidth);
            column->x = ClampLayoutValue(static_cast<long long>(x) + padding, 0, kMaxLayoutValue);
            column->actualWidth = w;
            room = ClampLayoutValue(static_cast<long long>(room) - padding - w, -kMaxLayoutValue, kMaxLayoutValue);
            x = ClampLayoutValue(static_cast<long long>(x) + padding + w, 0, kMaxLayoutValue);
        } else if (n->type == NODE_PARAGRAPH) {
            inParagraph = column != nullptr;
            if (inParagraph)
                LayoutParagraph(n, column->actualWidth);
        } else if (Phrase* p = n->AsPhrase()) {
            if (!inParagraph)
                p->lineBreaks.Clear();
        }
    }
}

void KltFile::LayoutParagraph(DocNode* paragraph, int fieldWidth)
{
    if (!paragraph || paragraph->type != NODE_PARAGRAPH)
        return;
    rowIndex_.Invalidate();
    DocNode* first = NextPhraseInParagraph(paragraph);
    for (DocNode* p = first; p; p = NextPhraseInParagraph(p))
        p->AsPhrase()->lineBreaks.Clear();
    // A paragraph with no phrase has no line; one without its record is laid
    // out with the default one rather than keeping stale lines.
    if (!first)
        return;
    const ParagraphInfo defaults;
    const ParagraphInfo* info = paragraph->AsParagraph();
    ParagraphLayout layout(*this, info ? *info : defaults, ClampLayoutValue(fieldWidth, 1, kMaxFieldWidth),
                           lineBudget_);
    layoutPass_ = ++layoutPasses_;
    layout.Run(first);
    layoutPass_ = 0;
}

bool KltFile::FitPhrase(DocNode* node, int& pos, int& room, int& trailing, bool force)
{
    return FitPhraseAtBreaks(node, pos, room, trailing, force);
}

bool KltFile::CanBreakAfterSlash(const Phrase*, int)
{
    return true;
}

bool KltFile::FitPhraseAtBreaks(DocNode* node, int& pos, int& room, int& trailing, bool force)
{
    trailing = 0;
    const Phrase* phrase = node ? node->AsPhrase() : nullptr;
    if (!phrase)
        return true;
    const char* s = phrase->braille.Data();
    int length = phrase->braille.Length();
    pos = std::min(std::max(pos, 0), length);

    if (force) {
        int avail = length - pos;
        int take = std::max(std::min(room, avail), 0);
        bool all = room >= avail;
        pos += take;
        room -= take;
        return all;
    }

    // Segments run from pos to a break and the blanks after it; each is taken
    // whole or not at all.
    for (;;) {
        int i = 0;
        int breakPoint = -1;
        for (; pos + i < length; ++i) {
            char c = s[pos + i];
            if (breakPoint >= 0) {
                if (c != ' ')
                    break;
                continue;
            }
            if (c == ' ') {
                breakPoint = i;
                continue;
            }
            if (i >= room)
                return false;
            if ((c == '-' || c == '/') && pos + i > 0) {
                char before = s[pos + i - 1];
                if (before != ',' && before != ' ' && (c == '-' || CanBreakAfterSlash(phrase, pos + i)))
                    breakPoint = i + 1;
            }
        }
        if (pos + i < length) {
            trailing = i - breakPoint;
            pos += i;
            room -= i;
            continue;
        }
        // The rest of the phrase: its closing blanks may run past the room
        // when another phrase follows on the line.
        int rest = i;
        trailing = breakPoint >= 0 ? rest - breakPoint : 0;
        if (NextPhraseInParagraph(node) || room >= rest) {
            pos += rest;
            room -= rest;
            return true;
        }
        if (room < rest - trailing)
            return false;
        pos += room;
        room = 0;
        trailing = 0;
        return false;
    }
}

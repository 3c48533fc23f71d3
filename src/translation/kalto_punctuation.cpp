#include "translation/kalto_punctuation.h"

#include <cstring>
#include <initializer_list>
#include <vector>

#include "foundation/kalto_text.h"

DocNode* PunctuationList = nullptr;

namespace {

typedef const char* PunctuationEntry::*EntryField;

// The rows of a table whose field begins with each byte, in table order: a
// search looks only at the rows that can match.
struct RowIndex {
    std::vector<const PunctuationEntry*> rows[256];
};

const PunctuationEntry* TableOfClass(int cls)
{
    return cls == PUNCTUATION_MIDDLE ? MiddleMarks : cls == PUNCTUATION_CLOSING ? ClosingMarks : OpeningMarks;
}

// The index of a table's text or braille: the two fields searched.
const RowIndex& IndexOf(int cls, EntryField field)
{
    static const std::vector<RowIndex> indexes = [] {
        std::vector<RowIndex> all;
        for (int c : {PUNCTUATION_MIDDLE, PUNCTUATION_CLOSING, PUNCTUATION_OPENING}) {
            for (EntryField f : {&PunctuationEntry::text, &PunctuationEntry::braille}) {
                all.emplace_back();
                for (const PunctuationEntry* row = TableOfClass(c); row->text; ++row) {
                    const char* mark = row->*f;
                    if (mark && mark[0])
                        all.back().rows[static_cast<unsigned char>(mark[0])].push_back(row);
                }
            }
        }
        return all;
    }();
    size_t table = static_cast<size_t>(cls - PUNCTUATION_MIDDLE);
    return indexes[table * 2 + (field == &PunctuationEntry::braille)];
}

// The first row of the class's table whose field the bytes start with (the
// whole field within length); length receives the field's length.
const PunctuationEntry* FindRow(int cls, EntryField field, const char* bytes, int length, int& matched)
{
    matched = 0;
    if (!bytes || length <= 0)
        return nullptr;
    for (const PunctuationEntry* row : IndexOf(cls, field).rows[static_cast<unsigned char>(bytes[0])]) {
        const char* mark = row->*field;
        if (mark[1] && length > 1 && mark[1] != bytes[1])
            continue;
        matched = MatchPrefix(bytes, length, mark);
        if (matched > 0)
            return row;
    }
    matched = 0;
    return nullptr;
}

// The first match over several tables in the order given; class receives the
// class of the table it was found in.
const PunctuationEntry* FindInTables(std::initializer_list<int> classes, EntryField field, const char* bytes,
                                     int length, int& matched, int& cls)
{
    for (int c : classes) {
        if (const PunctuationEntry* row = FindRow(c, field, bytes, length, matched)) {
            cls = c;
            return row;
        }
    }
    matched = 0;
    return nullptr;
}

// Whether a mark of the text tables can begin with the first two bytes (any
// mark may when only one is left): most characters begin none, and the
// tables need not be searched for them.
bool MarkCanStart(const char* text, int length)
{
    static const std::vector<bool> pairs = [] {
        std::vector<bool> can(1 << 16, false);
        for (const PunctuationEntry* table : {MiddleMarks, ClosingMarks, OpeningMarks}) {
            for (const PunctuationEntry* row = table; row->text; ++row) {
                const unsigned char* mark = reinterpret_cast<const unsigned char*>(row->text);
                if (mark[0] && !mark[1]) {
                    for (int second = 0; second < 256; ++second)
                        can[static_cast<size_t>(mark[0] << 8 | second)] = true;
                } else if (mark[0]) {
                    can[static_cast<size_t>(mark[0] << 8 | mark[1])] = true;
                }
            }
        }
        return can;
    }();
    if (length < 2)
        return true;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
    return pairs[static_cast<size_t>(p[0] << 8 | p[1])];
}

const PunctuationEntry* FindBrailleOfClass(int cls, const char* bytes, int length, int& matched)
{
    int found;
    return FindInTables({cls}, &PunctuationEntry::braille, bytes, length, matched, found);
}

int CountBlanks(const char* bytes, int length)
{
    int n = 0;
    while (n < length && bytes[n] == ' ')
        ++n;
    return n;
}

void AppendBlanks(ByteString& out, int count)
{
    if (count > 0)
        out.Insert(out.Length(), ByteString(' ', count));
}

// One position of the braille parse: the run so far ended with a mark of
// class prev at pos. A frame tries the classes 3, 2, 1, 0 in turn; when it
// finds a mark it records it and a frame for the rest of the run follows.
struct ParseFrame {
    int prev;
    int pos;
    bool first;
    int nextClass;  // index into kClassOrder
    // The mark chosen here, valid while a later frame stands on the stack.
    int cls;
    const PunctuationEntry* row;
    int textBlanks;  // blanks before the mark that belong to the text
    int offset;      // blanks looked past before the mark
    int markLength;
};

const int kClassOrder[] = {PUNCTUATION_OPENING, PUNCTUATION_CLOSING, PUNCTUATION_MIDDLE, PUNCTUATION_NONE};

enum StepResult { STEP_MARK, STEP_END, STEP_FAIL };

// Tries the frame's remaining classes. STEP_MARK when a mark was chosen,
// STEP_END when the run ends here (endBlanks: blanks it consumes), STEP_FAIL
// when no class is left.
StepResult TryNextClass(ParseFrame& f, const char* bytes, int length, bool pad, int& endBlanks)
{
    const char* p = bytes + f.pos;
    int left = length - f.pos;
    int b = CountBlanks(p, left);
    while (f.nextClass < 4) {
        int c = kClassOrder[f.nextClass++];
        int offset = 0, textBlanks = 0;
        if (f.prev == PUNCTUATION_NONE && f.first) {
            // A blank came before: marks start right here, none needs one.
            if (c == PUNCTUATION_NONE)
                return STEP_FAIL;
        } else if (c == PUNCTUATION_NONE && ((pad && b == left) || !PunctuationSpacing[f.prev][c])) {
            // The run ends without a blank of its own.
            endBlanks = 0;
            return f.prev != PUNCTUATION_NONE ? STEP_END : STEP_FAIL;
        } else if (!PunctuationSpacing[f.prev][c]) {
            if (f.prev != PUNCTUATION_NONE)
                offset = textBlanks = b;
        } else {
            // A blank is required here; it is consumed but not written.
            if (b == 0)
                continue;
            if (c == PUNCTUATION_NONE) {
                endBlanks = 1;
                return STEP_END;
            }
            offset = f.prev == PUNCTUATION_NONE ? 1 : b;
            textBlanks = offset - 1;
        }
        int matched;
        const PunctuationEntry* row = FindBrailleOfClass(c, p + offset, left - offset, matched);
        if (!row)
            continue;
        f.cls = c;
        f.row = row;
        f.textBlanks = textBlanks;
        f.offset = offset;
        f.markLength = matched;
        return STEP_MARK;
    }
    return STEP_FAIL;
}

// The text of a parsed run, built in one piece: a run may hold many marks.
ByteString TextOfMarks(const std::vector<ParseFrame>& marks)
{
    size_t total = 0;
    for (const ParseFrame& mark : marks)
        total += static_cast<size_t>(mark.textBlanks) + std::strlen(mark.row->text);
    ByteString text;
    char* p = text.Resize(static_cast<int>(total));
    for (const ParseFrame& mark : marks) {
        std::memset(p, ' ', static_cast<size_t>(mark.textBlanks));
        p += mark.textBlanks;
        size_t n = std::strlen(mark.row->text);
        std::memcpy(p, mark.row->text, n);
        p += n;
    }
    return text;
}

// Candidates of the PunctuationList entry with the given braille, or null.
const Phrase* FindListEntry(const ByteString& braille)
{
    for (DocNode* node = PunctuationList; node; node = node->Next()) {
        const Phrase* phrase = node->AsPhrase();
        if (phrase && phrase->braille == braille)
            return phrase;
    }
    return nullptr;
}

// A single parsed mark becomes the candidate list of its braille: the parsed
// mark first, and a single cell last, as it may mean something else.
void ReplaceByCandidates(ByteString& out, const char* braille, int consumed)
{
    ByteString key(braille, consumed);
    key.CutEnds(CountLeadingSpaces(key), CountTrailingSpaces(key));
    const Phrase* entry = FindListEntry(key);
    if (!entry)
        return;
    PtrArray<ByteString> candidates;
    int named = SplitString(candidates, entry->text.Data(), "\t");
    if (consumed == 1)
        candidates.Add(new ByteString(braille, 1));
    if (named >= 2) {
        for (int i = 0; i < candidates.Count(); ++i) {
            if (std::strncmp(candidates.At(i)->Data(), out.Data(), static_cast<size_t>(out.Length())) == 0) {
                candidates.Insert(candidates.Remove(i), 0);
                break;
            }
        }
    }
    JoinStrings(out, candidates, "\t");
}

}  // namespace

int MatchTextPunctuation(ByteString& out, const char* text, int length)
{
    out.Clear();
    if (!text || length <= 0 || !MarkCanStart(text, length))
        return 0;
    int prev = PUNCTUATION_NONE, pending = 0, consumed = 0;
    for (;;) {
        int matched, cls;
        const PunctuationEntry* row =
            FindInTables({PUNCTUATION_MIDDLE, PUNCTUATION_OPENING, PUNCTUATION_CLOSING}, &PunctuationEntry::text,
                         text + consumed, length - consumed, matched, cls);
        if (!row) {
            if (prev == PUNCTUATION_NONE)
                return 0;
            // The blanks after the last mark are left for the caller.
            if (PunctuationSpacing[prev][PUNCTUATION_NONE])
                out.AppendChar(' ');
            return consumed - pending;
        }
        AppendBlanks(out, pending);
        if (PunctuationSpacing[prev][cls])
            out.AppendChar(' ');
        out.InsertCString(out.Length(), row->braille);
        consumed += matched;
        pending = CountBlanks(text + consumed, length - consumed);
        consumed += pending;
        prev = cls;
    }
}

bool ParseBraillePunctuation(ByteString* out, int& consumed, int& marks, int previousClass, const char* braille,
                             int length, bool first, bool pad)
{
    if (!braille || length < 0 || previousClass < PUNCTUATION_NONE || previousClass > PUNCTUATION_OPENING)
        return false;
    // The outcome after a mark depends only on its class and position, so a
    // position that failed once for a class fails again: remember it and
    // keep the parse linear in the length of the run. The record grows only
    // as far as the run reaches, since segmentation calls this at every
    // position of a line with the whole rest of the line.
    std::vector<unsigned char> failed;
    std::vector<ParseFrame> stack;
    stack.push_back({previousClass, 0, first, 0, 0, nullptr, 0, 0, 0});
    while (!stack.empty()) {
        ParseFrame& f = stack.back();
        int endBlanks = 0;
        StepResult step = TryNextClass(f, braille, length, pad, endBlanks);
        if (step == STEP_FAIL) {
            if (stack.size() > 1) {
                size_t pos = static_cast<size_t>(f.pos);
                if (failed.size() <= pos)
                    failed.resize(pos + 1, 0);
                failed[pos] |= static_cast<unsigned char>(1 << f.prev);
            }
            stack.pop_back();
            continue;
        }
        if (step == STEP_MARK) {
            size_t next = static_cast<size_t>(f.pos + f.offset + f.markLength);
            if (next >= failed.size() || !(failed[next] & (1 << f.cls)))
                stack.push_back({f.cls, static_cast<int>(next), false, 0, 0, nullptr, 0, 0, 0});
            continue;
        }
        // The run ends here: every frame below this one chose a mark.
        stack.pop_back();
        int taken = endBlanks;
        for (const ParseFrame& mark : stack)
            taken += mark.offset + mark.markLength;
        if (out)
            out->Insert(0, TextOfMarks(stack));
        consumed += taken;
        marks += static_cast<int>(stack.size());
        return true;
    }
    return false;
}

int MatchBraillePunctuation(ByteString* out, const char* braille, int length, bool previousBlank, bool pad)
{
    if (out)
        out->Clear();
    int consumed = 0, marks = 0;
    if (!ParseBraillePunctuation(out, consumed, marks, PUNCTUATION_NONE, braille, length, previousBlank, pad))
        return 0;
    if (out && marks == 1)
        ReplaceByCandidates(*out, braille, consumed);
    return consumed;
}

int MatchMiddleOrClosingMark(const char* text, int length)
{
    int matched, cls;
    FindInTables({PUNCTUATION_MIDDLE, PUNCTUATION_CLOSING}, &PunctuationEntry::text, text, length, matched, cls);
    return matched;
}

int MatchOpeningMark(const char* text, int length)
{
    int matched, cls;
    FindInTables({PUNCTUATION_OPENING}, &PunctuationEntry::text, text, length, matched, cls);
    return matched;
}

int MatchPunctuationBraille(const char* braille, int length)
{
    int matched, cls;
    FindInTables({PUNCTUATION_MIDDLE, PUNCTUATION_OPENING, PUNCTUATION_CLOSING}, &PunctuationEntry::braille, braille,
                 length, matched, cls);
    return matched;
}

bool BuildPunctuationList()
{
    if (PunctuationList)
        return true;
    DocNode* last = nullptr;
    for (const PunctuationEntry* table : {MiddleMarks, OpeningMarks, ClosingMarks}) {
        for (const PunctuationEntry* row = table; row->text; ++row) {
            if (!row->name)
                continue;
            ByteString candidate(row->text);
            candidate.AppendChar('|');
            candidate.InsertCString(candidate.Length(), row->name);
            if (Phrase* existing = const_cast<Phrase*>(FindListEntry(row->braille))) {
                existing->text.AppendChar('\t');
                existing->text.Insert(existing->text.Length(), candidate);
                continue;
            }
            Phrase* phrase = new Phrase;
            phrase->braille = row->braille;
            phrase->text = candidate;
            last = AppendToChain(PunctuationList, last, DocNode::InitPhrase(phrase));
        }
    }
    return true;
}

void FreePunctuationList()
{
    FreeNodeList(PunctuationList);
    PunctuationList = nullptr;
}

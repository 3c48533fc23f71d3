// Text entering a pane as characters: typing, overwrite, pasted or dropped
// text and imported files, turned into a chain of paragraphs and phrases for
// the edit core.
#include <algorithm>
#include <cstring>
#include <vector>

#include "editor/kalto_editor_chain.h"
#include "editor/kalto_editor_edit.h"
#include "editor/kalto_editor_model.h"
#include "foundation/kalto_text.h"
#include "translation/kalto_input_filter.h"

namespace {

struct Character {
    unsigned int code;
    ByteString bytes;
};

// Brackets and wide characters that the text pane translates together.
bool IsWide(const Character& c)
{
    unsigned int u = c.code;
    return c.bytes.Length() >= 3 && ((u >= 0x2026 && u <= 0x203F) || (u >= 0x2E80 && u <= 0x2FFF) || u >= 0x3000);
}

bool IsOpening(const Character& c)
{
    return c.bytes.Length() == 1 && (c.code == '(' || c.code == '{' || c.code == '<');
}

bool IsClosing(const Character& c)
{
    return c.bytes.Length() == 1 && (c.code == ')' || c.code == '}' || c.code == '>');
}

Character CharacterAt(const ByteString& s, int index)
{
    Character c;
    c.bytes = PaneMid(s, index, 1, PaneKind::Text);
    c.code = DecodeUtf8(c.bytes);
    return c;
}

// The character just before a text-pane position, and the position before
// it. A locked phrase gives one up only from strictly inside; at a phrase's
// start it comes from the unlocked phrase before.
bool CharacterBefore(DocNode* node, int offset, Character* c, DocNode** at, int* atOffset)
{
    const Phrase* phrase = node ? node->AsPhrase() : nullptr;
    if (!phrase)
        return false;
    int n = phrase->text.CharCount();
    if (offset > 0) {
        if (phrase->locked && offset >= n)
            return false;
        *c = CharacterAt(phrase->text, offset - 1);
        *at = node;
        *atOffset = offset - 1;
        return true;
    }
    DocNode* previous = node->Prev();
    const Phrase* before = previous ? previous->AsPhrase() : nullptr;
    if (!before || before->locked || before->text.Length() == 0)
        return false;
    int count = before->text.CharCount();
    *c = CharacterAt(before->text, count - 1);
    *at = previous;
    *atOffset = count - 1;
    return true;
}

// The character just after a text-pane position, and the position after it.
bool CharacterAfter(DocNode* node, int offset, Character* c, DocNode** at, int* atOffset)
{
    const Phrase* phrase = node ? node->AsPhrase() : nullptr;
    if (!phrase)
        return false;
    int n = phrase->text.CharCount();
    if (offset < n) {
        if (phrase->locked && offset <= 0)
            return false;
        *c = CharacterAt(phrase->text, offset);
        *at = node;
        *atOffset = offset + 1;
        return true;
    }
    DocNode* next = node->Next();
    const Phrase* after = next ? next->AsPhrase() : nullptr;
    if (!after || after->locked || after->text.Length() == 0)
        return false;
    *c = CharacterAt(after->text, 0);
    *at = next;
    *atOffset = 1;
    return true;
}

// What a pane's strings may hold: no control bytes but the line and page
// breaks that split the input, a TAB as two blanks; valid UTF-8 in the text
// pane and braille ASCII in the braille pane.
void SanitiseInput(ByteString& s, PaneKind kind)
{
    if (kind != PaneKind::Braille)
        StripIllFormedUtf8(s);
    ByteString out;
    for (int i = 0; i < s.Length(); ++i) {
        unsigned char c = static_cast<unsigned char>(s.Data()[i]);
        if (c == '\t')
            out.Insert(out.Length(), TabSpaces);
        else if (c == '\n' || c == '\f' || (c >= 0x20 && c != 0x7F && (kind != PaneKind::Braille || c < 0x80)))
            out.AppendChar(static_cast<char>(c));
    }
    s = out;
}

}  // namespace

void KaltoEditorModel::InsertTextAtCaret(const StepLabel& label, const char* text, unsigned char locked,
                                         ProgressCallback progress, void* progressData)
{
    if (!text || !*text) {
        ReplaceSelection(label, nullptr, 0);
        return;
    }
    const PaneKind kind = paneKind;
    auto [start, so, end, eo] = GetSelectedRange();
    ByteString input(text);
    int caretBack = 0;

    // A bracket and the wide character beside it are translated together.
    if (kind != PaneKind::Braille && start && end && input.Length() > 0) {
        Character first = CharacterAt(input, 0);
        Character last = CharacterAt(input, input.CharCount() - 1);
        Character c;
        DocNode* at = nullptr;
        int atOffset = 0;
        DocNode* oldStart = start;
        bool moved = false;
        bool take = IsClosing(first) ? CharacterBefore(start, so, &c, &at, &atOffset) && IsWide(c)
                                     : IsWide(first) && CharacterBefore(start, so, &c, &at, &atOffset) && IsOpening(c);
        if (take) {
            input.Insert(0, c.bytes);
            start = at;
            so = atOffset;
            moved = true;
        }
        take = IsOpening(last) ? CharacterAfter(end, eo, &c, &at, &atOffset) && IsWide(c)
                               : IsWide(last) && CharacterAfter(end, eo, &c, &at, &atOffset) && IsClosing(c);
        if (take) {
            input.Insert(input.Length(), c.bytes);
            end = at;
            eo = atOffset;
            caretBack = 1;
            moved = true;
        }
        if (moved) {
            DocNode* caretNode = nullptr;
            int caretOffset = 0;
            GetCaretPosition(&caretNode, &caretOffset);
            bool caretAtEnd = caretNode != oldStart;
            DoSetCaretPosition(caretAtEnd ? end : start, caretAtEnd ? eo : so);
            SetAnchorPosition(caretAtEnd ? start : end, caretAtEnd ? so : eo);
        }
    }

    UnifyLineEnds(input);
    input = FilterInput(input, start, so);
    SanitiseInput(input, kind);
    if (input.Length() == 0) {
        ReplaceSelection(label, nullptr, 0);
        return;
    }

    // Form feeds start sections, line feeds paragraphs.
    std::vector<int> sectionStarts;
    char* bytes = input.Resize(input.Length());
    for (int i = 0; i < input.Length(); ++i) {
        if (bytes[i] == '\f') {
            sectionStarts.push_back(i + 1);
            bytes[i] = '\n';
        }
    }
    DocNode* model = AtOrBefore(start, NODE_PARAGRAPH);
    std::vector<std::pair<int, int>> lines;  // byte start and length
    for (int from = 0;;) {
        const char* feed = static_cast<const char*>(std::memchr(input.Data() + from, '\n', input.Length() - from));
        int to = feed ? static_cast<int>(feed - input.Data()) : input.Length();
        lines.emplace_back(from, to - from);
        if (!feed)
            break;
        from = to + 1;
    }
    ChainAppender chain;
    size_t nextSection = 0;
    for (size_t k = 0; k < lines.size(); ++k) {
        int at = lines[k].first;
        if (progress)
            progress(progressData, at);
        while (nextSection < sectionStarts.size() && sectionStarts[nextSection] < at)
            ++nextSection;
        if (k > 0) {
            if (nextSection < sectionStarts.size() && sectionStarts[nextSection] == at) {
                SectionInfo* section = new SectionInfo;
                section->pageBreak = PAGE_BREAK_BEFORE;
                chain.Add(DocNode::InitSection(section));
                chain.Add(DocNode::InitColumn(new ColumnInfo));
            }
            chain.Add(model && model->AsParagraph() ? model->Clone() : NewParagraph());
        }
        ByteString line(input.Data() + at, lines[k].second);
        // The first and last lines are translated with their context by the
        // edit core; imported locked text is all translated here, so that no
        // phrase of the user's is locked with it. An empty line has nothing
        // to translate or lock: it stays an empty phrase, which the edit
        // core merges with a neighbour instead of setting a word space
        // beside it.
        if (((k == 0 || k + 1 == lines.size()) && !locked) || line.Length() == 0) {
            DocNode* phrase = NewEmptyPhrase();
            phrase->AsPhrase()->GetString(kind) = line;
            chain.Add(phrase);
        } else {
            DocNode* translated = TranslatePaneText(line, paneKind, document, true, true);
            for (DocNode* n = translated; n; n = n->Next())
                if (Phrase* p = n->AsPhrase())
                    p->locked = locked;
            chain.Add(translated);
        }
    }
    ReplaceSelection(label, chain.Take(), caretBack);
}

void KaltoEditorModel::InsertParagraphsAtCaret(const StepLabel& label, const char* text, unsigned char locked,
                                               ProgressCallback progress, void* progressData)
{
    if (!text || !*text) {
        InsertTextAtCaret(label, text, locked, progress, progressData);
        return;
    }
    PaneStringGetter getter = PaneString();
    const PaneKind kind = paneKind;
    // Whether the paragraph holds pane text before (after) a position.
    auto textBeside = [&](DocNode* node, int offset, bool after) {
        if (!node || !node->AsPhrase())
            return false;
        if (after ? offset < PaneLength(getter(node), kind) : offset > 0)
            return true;
        for (DocNode* n = after ? node->Next() : node->Prev(); n && n->AsPhrase(); n = after ? n->Next() : n->Prev())
            if (getter(n).Length() > 0)
                return true;
        return false;
    };
    auto [start, so, end, eo] = GetSelectedRange();
    ByteString lines(text);
    if (textBeside(start, so, false))
        lines.Insert(0, ByteString("\n"));
    if (textBeside(end, eo, true))
        lines.AppendChar('\n');
    InsertTextAtCaret(label, lines.Data(), locked, progress, progressData);
}

void KaltoEditorModel::OverwriteText(const char* text)
{
    if (!text || !*text)
        return;
    if (sel.HasAnchor() && IsSelectionEmpty())
        ClearSelection();
    auto [start, so, end, eo] = GetSelectedRange();
    if (end) {
        bool atEnd = eo >= PaneLength(PaneString()(end), paneKind);
        DocNode* next = end->Next();
        if (!atEnd || (next && next->AsPhrase())) {
            DoSetCaretPosition(end, eo);
            SetAnchorPosition(start, so);
            MoveCellRight();
        } else {
            ClearSelection();
        }
    }
    InsertTextAtCaret(&UndoNames[UNDO_OVERWRITE], text, 0, nullptr, nullptr);
}

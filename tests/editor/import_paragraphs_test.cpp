// A plain file put into the document: its lines stand as paragraphs of their
// own wherever the caret is, as when the file is opened.
#include <string>

#include "../document/doc_fixture.h"
#include "edit_fixture.h"
#include "editor/kalto_editor_names.h"
#include "marked_text.h"

namespace {

class ImportParagraphsTest : public EditTest {};

// Computer braille shows the same characters in both panes; print text is
// imported into the text pane locked, braille text into the braille pane.
TEST_F(ImportParagraphsTest, ImportedLinesAreParagraphsOfTheirOwn)
{
    const char kDocument[] = "S\nF\nP : abc{abc} | def{def}\nP : {}\nP : ghi{ghi}";
    const struct {
        PaneKind kind;
        const char* from;  // selection start (the caret when no "to")
        int fromOffset;
        const char* to;
        int toOffset;
        const char* file;
        const char* expected;
    } cases[] = {
        {PaneKind::Text, "def", 3, nullptr, 0, "one\ntwo", "§¦¶abcdef¶one¶two¶¶ghi"},
        {PaneKind::Braille, "def", 3, nullptr, 0, "one\ntwo", "§¦¶abcdef¶one¶two¶¶ghi"},
        {PaneKind::Text, "def", 3, nullptr, 0, "one", "§¦¶abcdef¶one¶¶ghi"},
        {PaneKind::Text, "def", 3, nullptr, 0, "one\n", "§¦¶abcdef¶one¶¶¶ghi"},
        {PaneKind::Text, "abc", 0, nullptr, 0, "one\ntwo", "§¦¶one¶two¶abcdef¶¶ghi"},
        {PaneKind::Braille, "def", 1, nullptr, 0, "one\ntwo", "§¦¶abcd¶one¶two¶ef¶¶ghi"},
        {PaneKind::Text, "abc", 1, "def", 2, "one", "§¦¶a¶one¶f¶¶ghi"},
        {PaneKind::Text, "ghi", 3, nullptr, 0, "one", "§¦¶abcdef¶¶ghi¶one"},
        {PaneKind::Text, "", 0, nullptr, 0, "one\ntwo", "§¦¶abcdef¶one¶two¶ghi"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("pane ") + std::to_string(PaneCode(c.kind)) + " at " + c.from + "@" +
                     std::to_string(c.fromOffset) + (c.to ? std::string(" to ") + c.to : std::string()));
        Build(kDocument, TranslationMode::ComputerBraille);
        const std::string before = Serialized();
        if (c.to)
            Select(c.kind, c.from, c.fromOffset, c.to, c.toOffset);
        else
            CaretAt(c.kind, c.from, c.fromOffset);
        unsigned char locked = c.kind == PaneKind::Braille ? 0 : 1;
        Pane(c.kind).InsertParagraphsAtCaret(&UndoNames[UNDO_IMPORT_FILE], c.file, locked, nullptr, nullptr);
        ExpectWellFormed();
        EXPECT_EQ(MarkedText(doc, c.kind), c.expected);
        EXPECT_EQ(MarkedText(doc, OtherPane(c.kind)), c.expected);
        // What came in is locked (print text), nothing of the user's is.
        for (DocNode* n : PhraseNodes(doc.Head())) {
            const Phrase& p = *n->AsPhrase();
            bool imported = Str(p.text) == "one" || Str(p.text) == "two";
            if (imported || p.text.Length() == 0)
                continue;
            EXPECT_FALSE(p.locked) << Str(p.text);
        }
        EXPECT_EQ(doc.UndoStepCount(), 1);
        doc.Undo();
        EXPECT_EQ(Serialized(), before);
    }
}

}  // namespace

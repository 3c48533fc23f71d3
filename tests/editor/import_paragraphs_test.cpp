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
        int kind;
        const char* from;  // selection start (the caret when no "to")
        int fromOffset;
        const char* to;
        int toOffset;
        const char* file;
        const char* expected;
    } cases[] = {
        {0, "def", 3, nullptr, 0, "one\ntwo", "§¦¶abcdef¶one¶two¶¶ghi"},
        {1, "def", 3, nullptr, 0, "one\ntwo", "§¦¶abcdef¶one¶two¶¶ghi"},
        {0, "def", 3, nullptr, 0, "one", "§¦¶abcdef¶one¶¶ghi"},
        {0, "def", 3, nullptr, 0, "one\n", "§¦¶abcdef¶one¶¶¶ghi"},
        {0, "abc", 0, nullptr, 0, "one\ntwo", "§¦¶one¶two¶abcdef¶¶ghi"},
        {1, "def", 1, nullptr, 0, "one\ntwo", "§¦¶abcd¶one¶two¶ef¶¶ghi"},
        {0, "abc", 1, "def", 2, "one", "§¦¶a¶one¶f¶¶ghi"},
        {0, "ghi", 3, nullptr, 0, "one", "§¦¶abcdef¶¶ghi¶one"},
        {0, "", 0, nullptr, 0, "one\ntwo", "§¦¶abcdef¶one¶two¶ghi"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("pane ") + std::to_string(c.kind) + " at " + c.from + "@" +
                     std::to_string(c.fromOffset) + (c.to ? std::string(" to ") + c.to : std::string()));
        Build(kDocument, 'X');
        const std::string before = Serialized();
        if (c.to)
            Select(c.kind, c.from, c.fromOffset, c.to, c.toOffset);
        else
            CaretAt(c.kind, c.from, c.fromOffset);
        unsigned char locked = c.kind ? 0 : 1;
        Pane(c.kind).InsertParagraphsAtCaret(&UndoNames[UNDO_IMPORT_FILE], c.file, locked, nullptr, nullptr);
        ExpectWellFormed();
        EXPECT_EQ(MarkedText(doc, c.kind), c.expected);
        EXPECT_EQ(MarkedText(doc, 1 - c.kind), c.expected);
        // What came in is locked (print text), nothing of the user's is.
        for (DocNode* n : PhraseNodes(doc.head)) {
            const Phrase& p = *n->AsPhrase();
            bool imported = Str(p.text) == "one" || Str(p.text) == "two";
            if (imported || p.text.Length() == 0)
                continue;
            EXPECT_FALSE(p.locked) << Str(p.text);
        }
        EXPECT_EQ(doc.undoStack.Count(), 1);
        doc.Undo();
        EXPECT_EQ(Serialized(), before);
    }
}

}  // namespace

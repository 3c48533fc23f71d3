// Edits over a whole multi-field section, to which the selection widens, and
// pieces holding fields put in front of one: every section keeps its own
// fields and settings, and undo gives the document back byte for byte.
#include <string>
#include <vector>

#include "edit_fixture.h"
#include "editor/kalto_editor_names.h"
#include "foundation/kalto_globals.h"
#include "marked_text.h"

namespace {

enum Command { AUTO, LOCK, CUSTOM, RETYPE };

const char* const kCommandNames[] = {"auto translation", "lock translation", "custom translation", "typing"};

// A two-field section, its first field of two paragraphs, between
// neighbours of one field and of two, with settings of their own everywhere.
// Every phrase is what the translator makes of its text.
#define TWO_FIELDS "S before\nF width=10\nP align=1 : dog{dog}\nP indent=1,0,0 : map{map}\nF pad=1\nP : fox{fox}\n"
const char kSingleThenMulti[] =
    "S number=3\nF\nP : cat{cat}\n" TWO_FIELDS "S\nF width=8\nP : jump{jump}\nF\nP : hut{hut}";
const char kMultiThenSingle[] =
    "S\nF width=12\nP : cat{cat}\nF\nP : sun{sun}\n" TWO_FIELDS "S number=3\nF\nP : jump{jump}";
const char kSingleThenSingle[] = "S number=3\nF\nP : cat{cat}\n" TWO_FIELDS "S number=5\nF\nP : jump{jump}";
const char kFirstThenSingle[] = TWO_FIELDS "S number=3\nF\nP : jump{jump}";
#undef TWO_FIELDS

class WholeSectionEditTest : public EditTest {
public:
    void Run(PaneKind kind, Command command)
    {
        KaltoEditorModel& pane = Pane(kind);
        switch (command) {
        case AUTO: pane.AutoTranslateSelection(); break;
        case LOCK: pane.LockTranslation(); break;
        case CUSTOM:
            pane.SetSelectionTranslation(&UndoNames[UNDO_CUSTOM_TRANSLATION], ByteString("dog"), ByteString("dog"),
                                         TranslationMode::UsGrade2);
            break;
        case RETYPE: pane.InsertTextAtCaret(&UndoNames[UNDO_TYPING], "jump"); break;
        }
    }
};

// Each command over a selection from the start of the two-field section's
// first field to the end of its second (or on into the next section), in
// either pane, in English grade 2 through the translator: the result is the
// expected document byte for byte, and one undo gives the document back.
TEST_F(WholeSectionEditTest, AnEditOverAWholeMultiFieldSectionKeepsEverySectionsFieldsAndSettings)
{
    const struct {
        const char* document;
        Command command;
        const char* to;        // the selection ends at the end of fox, or at offset 2 of this phrase
        const char* expected;  // null: the document as it was
        std::vector<const char*> locked;
    } cases[] = {
        // The translator gives every phrase as it stands: nothing changes.
        {kSingleThenMulti, AUTO, nullptr, nullptr, {}},
        {kMultiThenSingle, AUTO, nullptr, nullptr, {}},
        {kSingleThenSingle, AUTO, nullptr, nullptr, {}},
        {kFirstThenSingle, AUTO, nullptr, nullptr, {}},
        {kMultiThenSingle, AUTO, "jump", nullptr, {}},
        {kSingleThenSingle, AUTO, "jump", nullptr, {}},
        {kFirstThenSingle, AUTO, "jump", nullptr, {}},
        {kSingleThenMulti, LOCK, nullptr, nullptr, {"dog", "map", "fox"}},
        {kMultiThenSingle, LOCK, nullptr, nullptr, {"dog", "map", "fox"}},
        {kFirstThenSingle, LOCK, nullptr, nullptr, {"dog", "map", "fox"}},
        {kSingleThenSingle, LOCK, "jump", nullptr, {"dog", "map", "fox", "jump"}},
        {kSingleThenMulti, CUSTOM, nullptr, nullptr, {"dog"}},
        {kMultiThenSingle, CUSTOM, nullptr, nullptr, {"dog"}},
        {kFirstThenSingle, CUSTOM, nullptr, nullptr, {"dog"}},
        // What is typed over the whole section takes its place: a paragraph
        // of a single-field section before it, or else a section of its own.
        {kSingleThenMulti,
         RETYPE,
         nullptr,
         "S number=3\nF\nP : cat{cat}\nP : jump{jump}\nS\nF width=8\nP : jump{jump}\nF\nP : hut{hut}",
         {}},
        {kMultiThenSingle,
         RETYPE,
         nullptr,
         "S\nF width=12\nP : cat{cat}\nF\nP : sun{sun}\nS\nF\nP : jump{jump}\nS number=3\nF\nP : jump{jump}",
         {}},
        {kFirstThenSingle, RETYPE, nullptr, "S\nF\nP : jump{jump}\nS number=3\nF\nP : jump{jump}", {}},
    };
    for (const auto& c : cases) {
        for (PaneKind kind : {PaneKind::Text, PaneKind::Braille}) {
            SCOPED_TRACE(std::string(kCommandNames[c.command]) + " in pane " + std::to_string(PaneCode(kind)) +
                         " up to " + (c.to ? c.to : "fox") + " over\n" + c.document);
            Build(c.expected ? c.expected : c.document, TranslationMode::UsGrade2);
            for (const char* phrase : c.locked)
                Lock(PaneKind::Text, phrase);
            const std::string expected = Serialized();
            Build(c.document, TranslationMode::UsGrade2);
            const std::string before = Serialized();
            if (c.to)
                Select(kind, "dog", 0, c.to, 2);
            else
                Select(kind, "dog", 0, "fox", 3);
            ASSERT_TRUE(Pane(kind).Selection().selStart.wholeSection);
            Run(kind, c.command);
            ExpectWellFormed();
            EXPECT_EQ(Serialized(), expected);
            ASSERT_EQ(doc.UndoStepCount(), 1);
            doc.Undo();
            EXPECT_EQ(Serialized(), before);
        }
    }
}

// A piece of two fields without a section of its own (another program's
// data under the pane's own format) pasted into one field of a two-field
// section goes in front of that section in a section of its own: the
// single-field section before keeps its one field and its settings.
TEST_F(WholeSectionEditTest, FieldsPastedIntoAFieldNeverJoinTheSectionBefore)
{
    const char* const payloads[] = {
        "<serialize><ph b='xy' t='xy'/><column/><paragraph/><ph b='vw' t='vw'/></serialize>",
        "<serialize><paragraph/><ph b='xy' t='xy'/><column/><paragraph/><ph b='vw' t='vw'/></serialize>",
    };
    for (const char* payload : payloads) {
        for (PaneKind kind : {PaneKind::Text, PaneKind::Braille}) {
            for (int offset : {0, 1}) {
                SCOPED_TRACE(std::string(payload) + " in pane " + std::to_string(PaneCode(kind)) + " at ab@" +
                             std::to_string(offset));
                Build("S number=3\nF\nP : zz{zz}\nS before\nF width=10\nP : ab{ab}\nF\nP : cd{cd}",
                      TranslationMode::ComputerBraille);
                const std::string before = Serialized();
                View(kind).clipboardFormat = Str(kind == PaneKind::Braille ? BrailleFormatName : TextFormatName);
                View(kind).clipboardPayload = payload;
                CaretAt(kind, "ab", offset);
                Pane(kind).OnKeyDown(PaneKey{PaneLetter('V'), true, false, false});
                ExpectWellFormed();
                EXPECT_EQ(MarkedText(doc, kind), "§¦¶zz§¦¶xy¦¶vw§¦¶ab¦¶cd");
                const DocNode* first = doc.Head()->Next();
                EXPECT_EQ(first->AsSection()->pageNumber, 3);
                EXPECT_EQ(CountSectionFields(first), 1);
                const DocNode* last = doc.Tail()->FindPrev(NODE_SECTION, NODE_START);
                EXPECT_EQ(last->AsSection()->pageBreak, 1);
                EXPECT_EQ(CountSectionFields(last), 2);
                doc.Undo();
                EXPECT_EQ(Serialized(), before);
            }
        }
    }
}

}  // namespace

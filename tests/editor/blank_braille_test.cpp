// Text whose braille is nothing but blanks: an ideographic space is a blank
// cell, and liblouis's U.S. tables write one blank for a run of four dots
// (dot leaders). Such braille is the text's own, not a word space: typed,
// pasted or given as a custom translation, the text keeps it, and the
// document saves and opens again to the same phrases.
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "../document/doc_fixture.h"
#include "edit_fixture.h"
#include "editor/kalto_editor_names.h"
#include "foundation/kalto_text.h"
#include "translation/kalto_translator.h"

namespace {

const char kIdeographicSpace[] = "\xE3\x80\x80";
const char kFullWidthStops[] = "\xEF\xBC\x8E\xEF\xBC\x8E\xEF\xBC\x8E\xEF\xBC\x8E";

bool OnlyBlanks(const ByteString& s)
{
    return CountLeadingSpaces(s) == s.Length();
}

// Every phrase as the document file keeps it.
std::vector<std::string> PhrasesOf(KltFile& doc)
{
    std::vector<std::string> phrases;
    for (DocNode* n : PhraseNodes(doc.Head())) {
        const Phrase& p = *n->AsPhrase();
        phrases.push_back("[" + Str(p.braille) + "|" + Str(p.text) + "|" + static_cast<char>(ModeByte(p.mode)) +
                          (p.locked ? "|locked]" : "]"));
    }
    return phrases;
}

class BlankBrailleTest : public EditTest {
protected:
    // No phrase shows text without a cell of braille, and the document,
    // saved, opens again to the same phrases.
    void ExpectSavedWhole()
    {
        for (DocNode* n : PhraseNodes(doc.Head())) {
            const Phrase& p = *n->AsPhrase();
            EXPECT_FALSE(p.braille.Length() == 0 && p.text.Length() > 0) << "text without braille: " << Str(p.text);
        }
        const std::string path = ::testing::TempDir() + "kalto-blank-braille-" + std::to_string(getpid()) + ".klt";
        ASSERT_TRUE(doc.SaveFile(path.c_str()));
        KaltoFile reopened{ByteString("/tmp/")};
        EXPECT_TRUE(reopened.Open(path.c_str()));
        std::remove(path.c_str());
        EXPECT_EQ(PhrasesOf(reopened), PhrasesOf(doc));
        ExpectWellFormed();
    }
};

// Grade 2 turns "...." into a blank. Pasting a "." phrase again and again
// into the text pane makes "..", "..." and then "....", which the text pane
// must go on showing, and the file keeping.
TEST_F(BlankBrailleTest, DotsPastedOneByOneIntoTheTextPaneSaveWhole)
{
    const struct {
        const char* name;
        int caret;  // in the "." phrase
    } places[] = {{"before the stop", 0}, {"after the stop", 1}};
    for (const auto& place : places) {
        SCOPED_TRACE(place.name);
        Build("S\nF\nP : 4{.} | ;ab{ab}", TranslationMode::UsGrade2);
        Select(PaneKind::Text, ".", 0, ".", 1);
        ASSERT_TRUE(Pane(PaneKind::Text).CopySelection());
        CaretAt(PaneKind::Text, ".", place.caret);
        std::string dots = ".";
        for (int paste = 1; paste <= 5; ++paste) {
            SCOPED_TRACE(paste);
            Pane(PaneKind::Text).PasteFromClipboard();
            dots += ".";
            EXPECT_EQ(Joined(PaneKind::Text), dots + "ab");
            ExpectSavedWhole();
        }
    }
}

// The texts liblouis turns into blanks alone, as the translator was found to
// give them in each mode (runs of other marks, and "." in the UEB and
// Computer Braille modes, keep cells of their own), each typed and pasted in
// the text pane into an empty paragraph, after a word and before one.
TEST_F(BlankBrailleTest, TextsTranslatedToBlanksAloneKeepTheirBraille)
{
    const struct {
        TranslationMode mode;
        const char* text;
    } cases[] = {
        {TranslationMode::UsGrade1, "...."},
        {TranslationMode::UsGrade1, "........"},
        {TranslationMode::UsGrade1, kFullWidthStops},
        {TranslationMode::UsGrade1, kIdeographicSpace},
        {TranslationMode::UsGrade2, "...."},
        {TranslationMode::UsGrade2, "........"},
        {TranslationMode::UsGrade2, ".... "},
        {TranslationMode::UsGrade2, kFullWidthStops},
        {TranslationMode::UsGrade2, kIdeographicSpace},
        {TranslationMode::UebGrade1, kIdeographicSpace},
        {TranslationMode::UebGrade2, "\xE3\x80\x80\xE3\x80\x80"},
        {TranslationMode::ComputerBraille, kIdeographicSpace},
        {TranslationMode::Cantonese, "...."},
        {TranslationMode::Cantonese, kIdeographicSpace},
    };
    const struct {
        const char* name;
        const char* document;
        const char* phrase;  // where the caret goes, in the text pane
        int offset;
        size_t at;  // where the text goes in the text pane's characters
    } places[] = {
        {"an empty paragraph", "S\nF\nP : {}", "", 0, 0},
        {"after a word", "S\nF\nP : ab{ab} | cd{cd}", "ab", 2, 2},
        {"before a word", "S\nF\nP : ab{ab} | cd{cd}", "cd", 0, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(1, static_cast<char>(ModeByte(c.mode))) + " \"" + c.text + "\"");
        // What the table stands for: a phrase whose braille is blanks alone.
        const int length = static_cast<int>(std::string(c.text).size());
        DocNode* translated = TextToPhrases(c.text, length, c.mode);
        bool blanksAlone = false;
        for (DocNode* n = translated; n; n = n->Next()) {
            const Phrase& p = *n->AsPhrase();
            blanksAlone = blanksAlone || (OnlyBlanks(p.braille) && !OnlyBlanks(p.text));
        }
        FreeNodeList(translated);
        EXPECT_TRUE(blanksAlone) << "the translator now gives this text cells: the table is out of date";

        for (const auto& place : places) {
            for (bool typed : {true, false}) {
                SCOPED_TRACE(std::string(typed ? "typed into " : "pasted into ") + place.name);
                Build(place.document, c.mode);
                const std::string before = Joined(PaneKind::Text);
                CaretAt(PaneKind::Text, place.phrase, place.offset);
                // The Cantonese input filter gives marks after a word their
                // full-width forms.
                const ByteString filtered =
                    Pane(PaneKind::Text)
                        .FilterInput(ByteString(c.text), Find(PaneKind::Text, place.phrase), place.offset);
                if (typed) {
                    Pane(PaneKind::Text).InsertTextAtCaret(&UndoNames[UNDO_TYPING], c.text);
                } else {
                    textView.clipboardFormat.clear();
                    textView.clipboardPayload.clear();
                    textView.clipboardText = c.text;
                    Pane(PaneKind::Text).PasteFromClipboard();
                }
                EXPECT_EQ(Joined(PaneKind::Text), std::string(before).insert(place.at, Str(filtered)));
                ExpectSavedWhole();
            }
        }
    }
}

// A custom translation whose braille is a blank stands for its text.
TEST_F(BlankBrailleTest, ACustomTranslationOfABlankKeepsIt)
{
    for (const char* braille : {" ", "\n"}) {
        SCOPED_TRACE(braille[0] == ' ' ? "a blank" : "a line feed, which a phrase holds as a blank");
        Build("S\nF\nP : ab{ab} | cd{cd}", TranslationMode::UsGrade2);
        Select(PaneKind::Text, "cd", 0, "cd", 2);
        Pane(PaneKind::Text)
            .SetSelectionTranslation(&UndoNames[UNDO_CUSTOM_TRANSLATION], ByteString("cd"), ByteString(braille),
                                     TranslationMode::UsGrade2);
        EXPECT_EQ(Joined(PaneKind::Text), "abcd");
        EXPECT_EQ(Str(Find(PaneKind::Text, "cd")->AsPhrase()->braille), " ");
        ExpectSavedWhole();
    }
}

// A locked phrase whose braille is a blank, copied and pasted in the braille
// pane over a selection that starts in another phrase's trailing blanks:
// the blanks at the seam go to the phrase before, but not the one blank
// that is all the pasted text has.
TEST_F(BlankBrailleTest, APastedLockedBlankKeepsItAfterASplitPhrase)
{
    Build("S\nF\nP : ab..{ab  } | .{....} | ..cd{  cd}", TranslationMode::UsGrade2);
    Lock(PaneKind::Text, "....");
    Select(PaneKind::Braille, ".", 0, ".", 1);
    ASSERT_TRUE(Pane(PaneKind::Braille).CopySelection());
    Select(PaneKind::Braille, "ab..", 3, "..cd", 4);
    Pane(PaneKind::Braille).PasteFromClipboard();
    const Phrase& pasted = *Find(PaneKind::Text, "....")->AsPhrase();
    EXPECT_EQ(Str(pasted.braille), " ");
    EXPECT_TRUE(pasted.locked);
    ExpectSavedWhole();
}

// Another program's clipboard data may hold phrases with text and no
// braille where the paste takes them as they stand: locked, or amid a run
// of pasted phrases. They arrive with the braille of their text.
TEST_F(BlankBrailleTest, PastedPhrasesWithTextAndNoBrailleArriveWithBraille)
{
    const std::string decl = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<serialize>";
    const struct {
        const char* name;
        std::string body;
        const char* joined;  // the text pane after the paste
    } cases[] = {
        {"locked", "<ph b='' t='xyz' m='2' f='1'/>", "abxyzcd"},
        {"amid others",
         "<ph b='p' t='p' m='2'/><ph b='q' t='q' m='2'/><ph b='r' t='r' m='2'/><ph b='' t='xyz' m='2'/>"
         "<ph b='s' t='s' m='2'/><ph b='t' t='t' m='2'/><ph b='u' t='u' m='2'/>",
         "abpqrxyzstucd"},
        {"dots", "<ph b='' t='....' m='2' f='1'/>", "ab....cd"},
        {"Chinese braille dropped", "<ph b='\xE4\xB8\xAD' t='xyz' m='2' f='1'/>", "abxyzcd"},
    };
    for (const auto& c : cases) {
        for (PaneKind kind : {PaneKind::Text, PaneKind::Braille}) {
            SCOPED_TRACE(std::string(c.name) + (kind == PaneKind::Text ? " in the text pane" : " in the braille pane"));
            Build("S\nF\nP : ab{ab} | cd{cd}", TranslationMode::UsGrade2);
            CaretAt(kind, "cd", 0);
            PaneData data;
            const std::string xml = decl + c.body + "</serialize>";
            data.payload = ByteString(xml.data(), static_cast<int>(xml.size()));
            Pane(kind).InsertDataObject(&UndoNames[UNDO_PASTE], data);
            if (kind == PaneKind::Text) {
                EXPECT_EQ(Joined(PaneKind::Text), c.joined);
            }
            ExpectSavedWhole();
        }
    }
}

// The other way round: braille with empty text, which braille that no
// translator reads leaves as typed, is kept by the file as it stands.
TEST_F(BlankBrailleTest, BrailleWithoutTextSavesWhole)
{
    Build("S\nF\nP : ab{ab}", TranslationMode::CantoneseDataM);
    CaretAt(PaneKind::Braille, "ab", 2);
    Pane(PaneKind::Braille).InsertTextAtCaret(&UndoNames[UNDO_TYPING], "q;x");
    bool bare = false;
    for (DocNode* n : PhraseNodes(doc.Head()))
        bare = bare || (n->AsPhrase()->braille.Length() > 0 && n->AsPhrase()->text.Length() == 0);
    EXPECT_TRUE(bare) << Serialized();
    ExpectSavedWhole();
}

}  // namespace

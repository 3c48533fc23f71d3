// Editing changes only what the user touched: braille typed key by key
// beside Chinese phrases, the section and field commands in the braille
// pane, a selection whose two ends are one place, moves and deletions at the
// end of a wrapped paragraph, and one undo step for one run of typing or
// deleting. Each case gives the document, the keys and what both panes read
// afterwards, over the edition's document and the real translator (the
// built-in dictionaries).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../document/doc_fixture.h"
#include "editor/cbe_editor_model.h"
#include "editor/kalto_editor_names.h"
#include "fake_view.h"
#include "foundation/kalto_globals.h"
#include "framework_document/cbe_file.h"
#include "kalto_staged_translator.h"
#include "translation/kalto_translator.h"
#include "whole_list.h"

namespace {

std::string Str(const ByteString& s)
{
    return std::string(s.Data(), static_cast<size_t>(s.Length()));
}

// One case: a document (BuildDocument's description, every phrase of the
// document's mode, on a page width wide), the keys pressed in order, and
// what each pane reads afterwards: its phrases' strings, a braille blank as
// '.', with "¶" between paragraphs, "‖" between fields and "§" between
// sections.
struct Case {
    const char* what;
    const char* document;
    int width;
    std::vector<std::string> keys;
    const char* text;
    const char* braille;
};

const char kEmpty[] = "S\nF\nP : {}";

class UntouchedTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        ASSERT_TRUE(StartStagedTranslator());
        InitUndoNames();
    }
    static void TearDownTestSuite() { CloseTranslator(); }

    void TearDown() override { Close(); }

    void Close()
    {
        panes_[0].reset();
        panes_[1].reset();
        if (doc_) {
            doc_->ClearHistory();
        }
        doc_.reset();
    }

    void Open(const char* description, int width, TranslationMode mode = TranslationMode::Cantonese)
    {
        Close();
        doc_.reset(new CbeFile(ByteString("/tmp/")));
        BuildDocument(*doc_, description);
        for (DocNode* n : PhraseNodes(doc_->Head()))
            n->AsPhrase()->mode = mode;
        doc_->SetNewTextMode(mode);
        int margins[4] = {0, 0, 0, 0};
        doc_->SetPageSize(width, 26, margins);
        for (PaneKind kind : {PaneKind::Text, PaneKind::Braille}) {
            views_[PaneCode(kind)] = FakeView();
            panes_[PaneCode(kind)].reset(new CbeEditorModel(doc_.get(), kind, &views_[PaneCode(kind)]));
            panes_[PaneCode(kind)]->Initialise();
            panes_[PaneCode(kind)]->SetContextPhraseCount(2);
        }
        doc_->SetActivePane(PaneKind::Text);
    }

    KaltoEditorModel& Active() { return *panes_[PaneCode(doc_->ActivePane())]; }

    // One key or command, as the main window passes it to the active pane
    // and then brings both panes up to date.
    void Press(const std::string& key)
    {
        KaltoEditorModel& pane = Active();
        std::string name = key;
        bool ctrl = false;
        bool shift = false;
        for (;;) {
            if (name.compare(0, 5, "Ctrl+") == 0) {
                ctrl = true;
                name.erase(0, 5);
            } else if (name.compare(0, 6, "Shift+") == 0) {
                shift = true;
                name.erase(0, 6);
            } else {
                break;
            }
        }
        static const std::pair<const char*, PaneKeyCode> keys[] = {
            {"Left", PANE_KEY_LEFT},     {"Right", PANE_KEY_RIGHT},
            {"Up", PANE_KEY_UP},         {"Down", PANE_KEY_DOWN},
            {"Home", PANE_KEY_HOME},     {"End", PANE_KEY_END},
            {"Enter", PANE_KEY_ENTER},   {"Backspace", PANE_KEY_BACKSPACE},
            {"Delete", PANE_KEY_DELETE}, {"Tab", PANE_KEY_TAB},
            {"C", PaneLetter('C')},      {"X", PaneLetter('X')},
        };
        bool done = false;
        for (const auto& [keyName, code] : keys) {
            if (name == keyName) {
                pane.OnKeyDown(PaneKey{code, ctrl, shift, false});
                pane.OnKeyUp(PaneKey{PANE_KEY_SHIFT, false, false, false});
                done = true;
            }
        }
        if (done) {
        } else if (key == "F6") {
            doc_->SetActivePane(OtherPane(doc_->ActivePane()));
            Active().OnSetFocus();
        } else if (key == "F11") {
            pane.AutoTranslateSelection();
        } else if (key == "F12") {
            pane.LockTranslation();
        } else if (key == "Insert Section") {
            pane.InsertSection(false);
        } else if (key == "Insert Field") {
            pane.InsertField();
        } else if (key == "Undo") {
            doc_->Undo();
        } else if (key.compare(0, 5, "type ") == 0) {
            // One key per character, as typing or an input method sends them.
            std::string typed = key.substr(5);
            for (size_t at = 0; at < typed.size();) {
                unsigned char lead = static_cast<unsigned char>(typed[at]);
                size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
                Active().InsertTextAtCaret(&UndoNames[UNDO_TYPING], typed.substr(at, length).c_str());
                Follow();
                at += length;
            }
        } else if (key.compare(0, 6, "paste ") == 0) {
            // Text pasted from another program: one insertion.
            pane.InsertTextAtCaret(StepLabel(&UndoNames[UNDO_PASTE], StepRun::Alone), key.substr(6).c_str());
        } else if (key.compare(0, 5, "open ") == 0) {
            // A text file opened into the text pane: its phrases come locked.
            pane.InsertTextAtCaret(StepLabel(nullptr, StepRun::Alone), key.substr(5).c_str(), 1);
            doc_->ClearUndo();
        } else {
            ADD_FAILURE() << "no key " << key;
        }
        Follow();
    }

    // As the panes catch up with a change of the document: both
    // synchronised, the inactive one following the active one.
    void Follow()
    {
        for (PaneKind kind : {PaneKind::Text, PaneKind::Braille})
            panes_[PaneCode(kind)]->SyncWithDocument();
        Active().NoteCaret();
        panes_[PaneCode(OtherPane(doc_->ActivePane()))]->Follow();
    }

    // What a pane reads, with the marks of Case.
    std::string Reads(PaneKind kind)
    {
        std::string out;
        int previous = NODE_START;
        for (DocNode* n = doc_->Head()->Next(); n && n != doc_->Tail(); n = n->Next()) {
            if (n->type == NODE_SECTION && previous != NODE_START)
                out += "§";
            if (n->type == NODE_COLUMN && previous != NODE_SECTION)
                out += "‖";
            if (n->type == NODE_PARAGRAPH && previous != NODE_COLUMN)
                out += "¶";
            if (const Phrase* p = n->AsPhrase())
                out += kind == PaneKind::Braille ? Dots(p->braille) : Str(p->text);
            previous = n->type;
        }
        return out;
    }

    // The texts of the locked phrases, each followed by '|'.
    std::string Locked()
    {
        std::string out;
        for (DocNode* n : PhraseNodes(doc_->Head()))
            if (n->AsPhrase()->locked)
                out += Str(n->AsPhrase()->text) + "|";
        return out;
    }

    void Run(const Case& c, TranslationMode mode = TranslationMode::Cantonese)
    {
        SCOPED_TRACE(c.what);
        Open(c.document, c.width, mode);
        for (const std::string& key : c.keys)
            Press(key);
        EXPECT_EQ(WholeListFault(*doc_), "");
        EXPECT_EQ(Reads(PaneKind::Text), c.text);
        EXPECT_EQ(Reads(PaneKind::Braille), c.braille);
    }

    std::unique_ptr<CbeFile> doc_;
    FakeView views_[2];
    std::unique_ptr<CbeEditorModel> panes_[2];
};

// Braille typed key by key between two Chinese phrases reads the typed cells
// together in the mode for new text, and a phrase whose braille the typing
// did not change keeps its text, lock and bookmark.
TEST_F(UntouchedTest, BrailleTypedKeyByKeyBesideChineseLeavesTheNeighboursAlone)
{
    // clang-format off
    const Case cases[] = {
        {"between 香港 and 是 typed in the text pane", kEmpty, 40,
         {"type 香港是一個", "F6", "Ctrl+Home", "Ctrl+Right", "type h3k;a"},
         "香港香港是一個", "h3k;ah3k;asi1j9ko@"},
        {"between locked phrases of an opened text file", kEmpty, 40,
         {"open 香港是一個國際大都會", "F6", "Ctrl+Home", "Ctrl+Right", "type h3k;a"},
         "香港香港是一個國際大都會", "h3k;ah3k;asi1j9ko@q]\"c%@t+1tv\\1"},
        {"before the end of the paragraph", kEmpty, 40,
         {"type 香港是一個", "F6", "Ctrl+End", "Ctrl+Left", "type h3k;a"},
         "香港是香港一個", "h3k;asi1h3k;aj9ko@"},
        {"English letters typed one by one in the text pane", kEmpty, 40,
         {"type 香港是一個", "Ctrl+Home", "Ctrl+Right", "type hello"},
         "香港hello是一個", "h3k;a.hello.si1j9ko@"},
    };
    // clang-format on
    for (const Case& c : cases)
        Run(c);
}

TEST_F(UntouchedTest, BrailleTypedBesideChineseKeepsLocksBookmarksAndChosenReadings)
{
    // 事 is the user's reading of si1 (the dictionary's first is 是), with a
    // bookmark; 一個 is locked.
    Open("S\nF\nP : h3k;a{香港} | si1{事} | j9ko@{一個}", 40);
    std::vector<DocNode*> phrases = PhraseNodes(doc_->Head());
    phrases[1]->AsPhrase()->bookmark = ByteString("mark");
    phrases[2]->AsPhrase()->locked = 1;
    for (const char* key : {"F6", "Ctrl+Home", "Ctrl+Right", "type h3k;a"})
        Press(key);
    EXPECT_EQ(Reads(PaneKind::Text), "香港香港事一個");
    EXPECT_EQ(Locked(), "一個|");
    DocNode* chosen = nullptr;
    for (DocNode* n : PhraseNodes(doc_->Head()))
        if (Str(n->AsPhrase()->text) == "事")
            chosen = n;
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(Str(chosen->AsPhrase()->bookmark), "mark");
}

// Characters the dictionaries do not know show as "???" each. Deleting the
// cells of one of them in the braille pane takes that character away and
// nothing else: a neighbour whose placeholder the edit did not change keeps
// its text, and is never read as English.
TEST_F(UntouchedTest, DeletingAnUnknownCharactersCellsLeavesItsNeighbour)
{
    const std::vector<std::string> select = {"F6", "Ctrl+Home", "Shift+Right", "Shift+Right", "Shift+Right"};
    auto with = [&](std::initializer_list<std::string> keys) {
        std::vector<std::string> all = keys;
        all.insert(all.end(), select.begin(), select.end());
        all.push_back("Delete");
        return all;
    };
    // clang-format off
    const Case cases[] = {
        {"the first of two", kEmpty, 40, with({"paste 😀😁"}),
         "😁", "???"},
        {"the first of two typed one by one", kEmpty, 40, with({"type 😀😁"}),
         "😁", "???"},
        {"the first of two after 香港", kEmpty, 40,
         {"paste 香港😀😁", "F6", "Ctrl+Home", "Right", "Right", "Right", "Right", "Right",
          "Shift+Right", "Shift+Right", "Shift+Right", "Delete"},
         "香港😁", "h3k;a???"},
        {"the first of two by three Backspaces, one undo step", kEmpty, 40,
         {"paste 😀😁", "F6", "Ctrl+Home", "Right", "Right", "Right", "Backspace", "Backspace", "Backspace"},
         "😁", "???"},
        {"the second of two by three Deletes", kEmpty, 40,
         {"paste 😀😁", "F6", "Ctrl+Home", "Right", "Right", "Right", "Delete", "Delete", "Delete"},
         "😀", "???"},
        {"the second of three", kEmpty, 40,
         {"paste 😀😁😂", "F6", "Ctrl+Home", "Right", "Right", "Right",
          "Shift+Right", "Shift+Right", "Shift+Right", "Delete"},
         "😀😂", "??????"},
    };
    // clang-format on
    for (const Case& c : cases)
        Run(c);
}

// What an edit does not reach stays as it was in both panes, whichever pane
// the edit is made in and whatever the document's mode: a reading chosen by
// hand, a bookmark, a blank the braille has or lacks, the way the phrases
// are cut.
TEST_F(UntouchedTest, NeighboursTheEditDoesNotReachStayAsTheyWere)
{
    // 事 read as si1 is a reading no dictionary gives it; 香港 carries a
    // bookmark; the braille of "abc" and 香港 stand without a blank.
    const char kChosen[] = "S\nF\nP : si1{事} | h3k;a{香港} | abc{abc} | k_)4{今天}";
    // clang-format off
    const Case cases[] = {
        {"a character typed in the text pane after 事", kChosen, 40,
         {"Ctrl+Home", "Right", "type 一"}, "事一香港abc今天", "si1j9h3k;aabck_)4"},
        {"a character typed in the text pane before 今天", kChosen, 40,
         {"Ctrl+End", "Left", "Left", "type 一"}, "事香港abc一今天", "si1h3k;aabcj9k_)4"},
        {"Insert Section in the braille pane at the start", "S\nF\nP : kb.{家 } | k;a.{港 } | ;t{t}", 40,
         {"F6", "Ctrl+Home", "Insert Section"}, "§家 港 t", "§kb.k;a.;t"},
        {"cells pasted in the braille pane before two words, which read them on", "S\nF\nP : xk{測} | ;a{傟}", 40,
         {"F6", "Ctrl+Home", "paste hhc"}, "希can測傟", "hhcxk;a"},
        {"Enter in the text pane between 事 and 香港", kChosen, 40,
         {"Ctrl+Home", "Right", "Enter"}, "事¶香港abc今天", "si1¶h3k;aabck_)4"},
    };
    // clang-format on
    for (const Case& c : cases)
        Run(c);

    // The bookmark of a neighbour read again with typing stays.
    Open(kChosen, 40);
    DocNode* marked = PhraseNodes(doc_->Head())[1];
    marked->AsPhrase()->bookmark = ByteString("mark");
    for (const char* key : {"Ctrl+Home", "Right", "type 一"})
        Press(key);
    std::string bookmarks;
    for (DocNode* n : PhraseNodes(doc_->Head()))
        bookmarks += Str(n->AsPhrase()->text) + (n->AsPhrase()->bookmark.Length() ? "#" : "") + "|";
    EXPECT_EQ(bookmarks, "事|一|香港#|abc|今天|");
}

// Insert Section, Ctrl+Enter, Insert Field and Tab in the braille pane split
// the text where the caret stands and read nothing else again.
TEST_F(UntouchedTest, SectionAndFieldCommandsInTheBraillePaneKeepTheText)
{
    const char kTable[] = "S\nF width=19\nP : {}\nF pad=1\nP : {}";
    // clang-format off
    const Case cases[] = {
        {"Ctrl+Enter after the second syllable", kEmpty, 40,
         {"type 詩獅施私屍司絲", "F6", "Ctrl+Home", "Right", "Right", "Right", "Right", "Ctrl+Enter"},
         "詩獅§施私屍司絲", "sisi§sisisisisi"},
        {"Insert Section after the third syllable", kEmpty, 40,
         {"type 詩獅施私屍司絲", "F6", "Ctrl+Home", "Right", "Right", "Right", "Right", "Right", "Right",
          "Insert Section"},
         "詩獅施§私屍司絲", "sisisi§sisisisi"},
        {"Insert Field after the first syllable of a field", kTable, 40,
         {"Tab", "type 私屍司絲", "F6", "Ctrl+Home", "Tab", "Right", "Right", "Insert Field"},
         "‖私‖屍司絲", "‖si‖sisisi"},
        {"Tab at the end of a table's last field", kTable, 40,
         {"Tab", "type 私屍司絲", "F6", "Ctrl+Home", "Tab", "End", "Tab"},
         "‖私屍司絲§‖", "‖sisisisi§‖"},
    };
    // clang-format on
    for (const Case& c : cases)
        Run(c);
}

// A selection from the end of a wrapped row to the start of the next holds
// nothing: copy, cut, lock and automatic translation find it empty, and the
// node list stays whole.
TEST_F(UntouchedTest, ASelectionWhoseEndsAreOnePlaceIsEmpty)
{
    const char kWrapped[] = "S\nF\nP : aaaa{aaaa} | bbbb{bbbb} | cccc{cccc}\nP : dd{dd}";
    const std::vector<std::string> select = {"F6", "Ctrl+Home", "End", "Shift+Down", "Shift+Home"};
    auto with = [&](std::initializer_list<std::string> more) {
        std::vector<std::string> keys = select;
        keys.insert(keys.end(), more);
        return keys;
    };
    const Case cases[] = {
        {"copy", kWrapped, 8, with({"Ctrl+C"}), "aaaabbbbcccc¶dd", "aaaabbbbcccc¶dd"},
        {"cut", kWrapped, 8, with({"Ctrl+X"}), "aaaabbbbcccc¶dd", "aaaabbbbcccc¶dd"},
        {"automatic translation", kWrapped, 8, with({"F11"}), "aaaabbbbcccc¶dd", "aaaabbbbcccc¶dd"},
        {"lock", kWrapped, 8, with({"F12"}), "aaaabbbbcccc¶dd", "aaaabbbbcccc¶dd"},
        {"cut in the text pane",
         kWrapped,
         8,
         {"Ctrl+Home", "End", "Shift+Down", "Shift+Home", "Ctrl+X"},
         "aaaabbbbcccc¶dd",
         "aaaabbbbcccc¶dd"},
    };
    for (const Case& c : cases) {
        Run(c, TranslationMode::UsGrade2);
        // Nothing selected reaches the clipboard.
        EXPECT_EQ(views_[0].clipboardWrites + views_[1].clipboardWrites, 0) << c.what;
    }
}

// The end of a wrapped row and the start of the next are one place: the
// first Backspace, Delete or Right there acts.
TEST_F(UntouchedTest, TheEndOfAWrappedParagraphIsOnePlace)
{
    // On a page of 40 the last braille row holds only k;a, and the text
    // pane's last row nothing at all.
    const char* const typed = "type 一香港香港香港香港香港香港香港香港";
    // clang-format off
    const Case cases[] = {
        {"Backspace at the end", kEmpty, 40, {typed, "Ctrl+End", "Backspace"},
         "一香港香港香港香港香港香港香港香", "j9h3k;ah3k;ah3k;ah3k;ah3k;ah3k;ah3k;ah3"},
        {"Left, then Delete", kEmpty, 40, {typed, "Ctrl+End", "Left", "Delete"},
         "一香港香港香港香港香港香港香港香", "j9h3k;ah3k;ah3k;ah3k;ah3k;ah3k;ah3k;ah3"},
        {"Right into the next paragraph", kEmpty, 40,
         {typed, "Enter", "type 的", "Ctrl+Home", "Right", "Right", "Right", "Right", "Right", "Right", "Right",
          "Right", "Right", "Right", "Right", "Right", "Right", "Right", "Right", "Right", "Right", "Right",
          "type x"},
         "一香港香港香港香港香港香港香港香港¶x的", "j9h3k;ah3k;ah3k;ah3k;ah3k;ah3k;ah3k;ah3k;a¶;x.tr"},
    };
    // clang-format on
    for (const Case& c : cases)
        Run(c);
}

// One run of typing or deleting at one spot is one undo step, which gives
// the document back as it was. The phrases it does not reach keep their
// braille (here letter for letter, as a braille file may hold them) in
// either pane.
TEST_F(UntouchedTest, ARunOfTypingOrDeletingIsOneUndoStep)
{
    const char kEnglish[] = "S\nF\nP : the...{the   } | quick{quick} | br.{br } | fox{fox}";
    // clang-format off
    const Case cases[] = {
        {"two cells typed in a phrase's trailing blanks", kEnglish, 40,
         {"F6", "Ctrl+Home", "Right", "Right", "Right", "Right", "type ab"}, "the about  quickbr fox",
         "the.ab..quickbr.fox"},
        {"two characters typed there in the text pane", kEnglish, 40,
         {"Ctrl+Home", "Right", "Right", "Right", "Right", "type ab"}, "the ab  quickbr fox", "the.;ab..quickbr.fox"},
        {"three Backspaces in the blanks", kEnglish, 40,
         {"F6", "Ctrl+Home", "Right", "Right", "Right", "Right", "Backspace", "Backspace", "Backspace"}, "that  quickbr fox", "t..quickbr.fox"},
        {"three Deletes in the blanks", kEnglish, 40,
         {"F6", "Ctrl+Home", "Right", "Right", "Right", "Right", "Delete", "Delete", "Delete"}, "the uickbr fox", "the.uickbr.fox"},
        {"three Backspaces there in the text pane", kEnglish, 40,
         {"Ctrl+Home", "Right", "Right", "Right", "Right", "Backspace", "Backspace", "Backspace"}, "t  quickbr fox", ";t..quickbr.fox"},
        {"two Deletes in a word in the text pane", kEnglish, 40,
         {"Ctrl+Home", "Right", "Delete", "Delete"}, "t   quickbr fox", ";t...quickbr.fox"},
    };
    // clang-format on
    for (const Case& c : cases) {
        Run(c, TranslationMode::UsGrade2);
        EXPECT_EQ(doc_->UndoStepCount(), 1) << c.what;
        doc_->Undo();
        EXPECT_EQ(Reads(PaneKind::Text), "the   quickbr fox") << c.what;
        EXPECT_EQ(Reads(PaneKind::Braille), "the...quickbr.fox") << c.what;
    }
}

}  // namespace

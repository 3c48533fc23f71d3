// The find rules over a real pane model, document and translator, without a
// window: Replace All through PaneSearch, whose positions come from a
// bookmark kept across the replacements, gives the same text as replacing
// the words in a string, one undo step, and positions that agree with a
// count from the document's start. With the paragraph mark "<p>" across
// fields and sections, on both panes, a match is selected as exactly its
// characters and marks or not at all, every step moves on, and the count
// reported is the count made.
#include <gtest/gtest.h>

#include <wx/defs.h>

#include <memory>
#include <string>

#include "../document/doc_fixture.h"
#include "../editor/fixed_width_view.h"
#include "app/kalto_pane_search.h"
#include "dialogs/kalto_find_rules.h"
#include "document/kalto_line_cursor.h"
#include "editor/cbe_editor_model.h"
#include "editor/kalto_editor_chain.h"
#include "editor/kalto_editor_names.h"
#include "editor/kalto_editor_nodes.h"
#include "foundation/kalto_globals.h"
#include "framework_document/kalto_file.h"
#include "kalto_staged_translator.h"
#include "translation/kalto_translator.h"

namespace {

const char kHongKong[] = "\xe9\xa6\x99\xe6\xb8\xaf";
const char kKowloon[] = "\xe4\xb9\x9d\xe9\xbe\x8d";
// "The Observatory says", "cloudy today": lines to put the word between.
const char kSays[] = "\xe5\xa4\xa9\xe6\x96\x87\xe5\x8f\xb0\xe8\xaa\xaa";
const char kCloudy[] = "\xe4\xbb\x8a\xe6\x97\xa5\xe5\xa4\x9a\xe9\x9b\xb2";

class Search : public PaneSearch {
public:
    using PaneSearch::PaneSearch;
    bool AskContinue(const char*) override { return false; }
};

class PaneSearchTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        ASSERT_TRUE(StartStagedTranslator());
        InitUndoNames();
    }
    static void TearDownTestSuite() { CloseTranslator(); }

    // The text typed into the text pane, off the history, caret at the start.
    void Type(const std::string& text)
    {
        view_.clientWidth = 800;
        view_.clientHeight = 25 * view_.cellHeight;
        doc_.SetNewTextMode(TranslationMode::Cantonese);
        doc_.SetActivePane(PaneKind::Text);
        model_.Initialise();
        model_.SetContextPhraseCount(2);
        model_.InsertTextAtCaret(nullptr, text.c_str());
        doc_.ClearUndo();
        model_.MoveToDocumentStart();
    }

    // The pane's searchable text, counted afresh.
    std::string Text()
    {
        PaneStringGetter get = PaneStringWithMarksOf(PaneKind::Text);
        std::string text;
        for (DocNode* n = doc_.Head(); n; n = n->Next())
            text += get(n).Data();
        return text;
    }

    SearchOutcome ReplaceAll(Search& search, const char* target, const std::string& replacement)
    {
        StoredSearch stored;
        stored.target = ByteString(target);
        stored.replacement = ByteString(replacement.c_str());
        stored.command = wxID_REPLACE_ALL;
        return RunSearch(search, stored);
    }

    // The rows the edits left, and the caret and anchor they hold, are those
    // of the document paginated as a whole.
    void ExpectPlacesKeptByAWholePagination()
    {
        ASSERT_GT(doc_.Pages().Count(), 3);
        auto places = [&]() {
            SelectionRange now = model_.CurrentSelection();
            std::string rows;
            LineCursor cursor(*doc_.GetLineCursor());
            cursor.SetView(PaneKind::Text);
            do {
                ByteString row;
                rows += cursor.RenderLine(row, doc_.PageWidth()).Data();
                rows += "\n";
            } while (cursor.NextLine());
            std::string pages;
            for (int i = 0; i < doc_.Pages().Count(); ++i)
                pages += std::to_string(doc_.Pages()[i]->firstLine) + " ";
            return std::to_string(doc_.LineCount()) + " rows, pages at " + pages + "\ncaret " +
                   std::to_string(NodeIndex(now.caretNode)) + "/" + std::to_string(now.caretOffset) + " anchor " +
                   std::to_string(NodeIndex(now.anchorNode)) + "/" + std::to_string(now.anchorOffset) + "\n" + rows;
        };
        std::string kept = places();
        doc_.Paginate();
        EXPECT_TRUE(kept == places()) << kept.substr(0, 400);
    }

    int NodeIndex(const DocNode* node)
    {
        int i = 0;
        for (DocNode* n = doc_.Head(); n; n = n->Next(), ++i)
            if (n == node)
                return i;
        return -1;
    }

    KaltoFile doc_{ByteString("/tmp/")};
    FixedWidthView view_;
    CbeEditorModel model_{&doc_, PaneKind::Text, &view_};
};

int Occurrences(const std::string& text, const std::string& word)
{
    int count = 0;
    for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + word.size()))
        ++count;
    return count;
}

std::string Replaced(std::string text, const std::string& word, const std::string& by)
{
    for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + by.size()))
        text.replace(at, word.size(), by);
    return text;
}

// Lines of prose with the word in most of them, some twice, some at the
// start or end of a paragraph.
std::string Prose(int lines)
{
    std::string text;
    for (int i = 0; i < lines; ++i) {
        if (i % 5 != 4)
            text += i % 3 == 0 ? std::string(kHongKong) + kSays : std::string(kSays) + kHongKong;
        text += kCloudy;
        if (i % 7 == 0)
            text += kHongKong;
        if (i + 1 < lines)
            text += '\n';
    }
    return text;
}

TEST_F(PaneSearchTest, ReplaceAllGivesTheStringsResultAsOneStepAndUndoesAtOnce)
{
    const struct {
        const char* name;
        std::string replacement;
    } cases[] = {
        {"another word", kKowloon},
        {"a longer one", std::string(kKowloon) + kCloudy},
        {"nothing", ""},
        {"one holding the word", std::string(kHongKong) + kHongKong},
    };
    const std::string prose = Prose(300);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Type(prose);
        const std::string before = Text();
        const std::string expected = Replaced(before, kHongKong, c.replacement);
        Search search(model_);
        SearchOutcome outcome = ReplaceAll(search, kHongKong, c.replacement);
        EXPECT_EQ(outcome.count, Occurrences(before, kHongKong));
        EXPECT_TRUE(Text() == expected) << "the document's text differs from the string's";
        EXPECT_EQ(doc_.UndoGroupCount(), 1);

        // The search's positions agree with a count from the start.
        Search fresh(model_);
        EXPECT_EQ(search.TextLength(), fresh.TextLength());
        long long anchor = 0, caret = 0, freshAnchor = 0, freshCaret = 0;
        search.GetSelection(anchor, caret);
        fresh.GetSelection(freshAnchor, freshCaret);
        EXPECT_EQ(anchor, freshAnchor);
        EXPECT_EQ(caret, freshCaret);
        EXPECT_LT(search.FullCounts(), 10) << "positions are not counted from the start for each match";
        ExpectPlacesKeptByAWholePagination();

        doc_.Undo();
        EXPECT_TRUE(Text() == before) << "one Undo gives the text back";
        ExpectPlacesKeptByAWholePagination();
        EXPECT_FALSE(doc_.CanUndo());
        doc_.ClearUndo();
    }
}

TEST_F(PaneSearchTest, SelectionsGoAndComeBackByPosition)
{
    Type(Prose(40));
    Search search(model_);
    const long long length = search.TextLength();
    ASSERT_GT(length, 200);
    const struct {
        long long anchor;
        long long caret;
    } cases[] = {{-1, 0}, {-1, length}, {3, 9}, {200, 17}, {length - 5, length}, {0, length}};
    for (const auto& c : cases) {
        search.SetSelection(c.anchor, c.caret);
        long long anchor = 0, caret = 0;
        search.GetSelection(anchor, caret);
        EXPECT_EQ(caret, c.caret) << c.anchor << ' ' << c.caret;
        EXPECT_EQ(anchor, c.anchor) << c.anchor << ' ' << c.caret;
    }
}

// Answers no when asked to go on from the other end, and counts the
// questions.
class CountingSearch : public PaneSearch {
public:
    using PaneSearch::PaneSearch;
    bool AskContinue(const char*) override
    {
        ++questions;
        return false;
    }
    int questions = 0;
};

// One section, one field, its paragraphs: "alpha" in a field of its own.
const char kTwoFields[] = "S\nF width=10\nP : alpha{alpha}\nF\nP : beta{beta}\nP : gamma{gamma}\nP : beta{beta}";
const char kFieldsOnly[] = "S\nF width=10\nP : alpha{alpha}\nF\nP : beta{beta}\nP : gamma{gamma}";
// A section of one field, then one of two.
const char kOneThenTwo[] =
    "S\nF\nP : one{one}\nP : two{two}\nS\nF width=10\nP : three{three}\nF\nP : four{four}\nP : five{five}";
// A section of two fields, then one of one.
const char kTwoThenOne[] =
    "S\nF width=10\nP : three{three}\nF\nP : four{four}\nP : five{five}\nS\nF\nP : one{one}\nP : two{two}";

class FindMarksTest : public PaneSearchTest {
protected:
    // Computer braille: both panes show the same characters.
    void Build(const char* description)
    {
        text_.reset();
        braille_.reset();
        // The history and the kept selection point into the list that goes.
        doc_.ClearUndo();
        doc_.RestoreSelection(SelectionRange());
        BuildDocument(doc_, description);
        for (DocNode* n : PhraseNodes(doc_.Head()))
            n->AsPhrase()->mode = TranslationMode::ComputerBraille;
        doc_.SetNewTextMode(TranslationMode::ComputerBraille);
        for (FixedWidthView* view : {&views_[0], &views_[1]}) {
            view->clientWidth = 800;
            view->clientHeight = 500;
        }
        text_.reset(new CbeEditorModel(&doc_, PaneKind::Text, &views_[0]));
        braille_.reset(new CbeEditorModel(&doc_, PaneKind::Braille, &views_[1]));
        for (KaltoEditorModel* pane : {text_.get(), braille_.get()}) {
            pane->Initialise();
            pane->SetContextPhraseCount(2);
        }
    }

    KaltoEditorModel& Pane(PaneKind kind) { return kind == PaneKind::Braille ? *braille_ : *text_; }

    // The pane's text with "§" for a section, "¦" for a field and "¶" for a
    // paragraph; with marks, its anchor as "[" and its caret as "|".
    std::string Marked(PaneKind kind, bool marks)
    {
        KaltoEditorModel& pane = Pane(kind);
        DocNode* caret = nullptr;
        int caretOffset = 0;
        DocNode* anchor = nullptr;
        int anchorOffset = 0;
        if (marks) {
            pane.GetCaretPosition(&caret, &caretOffset);
            pane.GetAnchorPosition(&anchor, &anchorOffset);
        }
        PaneStringGetter get = PaneStringWithMarksOf(kind);
        std::string out;
        for (DocNode* n = doc_.Head(); n; n = n->Next()) {
            std::string s = get(n).Data();
            if (!n->AsPhrase()) {
                out += s == "\f" ? "§" : s == "\v" ? "¦" : s == "\n" ? "¶" : s;
                continue;
            }
            int length = PaneLength(get(n), kind);
            for (int at = 0; at <= length; ++at) {
                if (n == anchor && at == anchorOffset)
                    out += "[";
                if (n == caret && at == caretOffset)
                    out += "|";
                if (at < length)
                    out += PaneMid(get(n), at, 1, kind).Data();
            }
        }
        return out;
    }

    FixedWidthView views_[2];
    std::unique_ptr<CbeEditorModel> text_;
    std::unique_ptr<CbeEditorModel> braille_;
};

TEST_F(FindMarksTest, AParagraphMarkMatchesOnlyWhereTheSelectionHoldsExactlyIt)
{
    const struct {
        const char* name;
        const char* document;
        PaneKind kind;
        int command;
        bool backwards;
        const char* target;
        const char* replacement;
        int presses;
        const char* expected;  // after the last press, both panes
        int count;             // of the last press
        const char* message;   // of the last press, or ""
    } cases[] = {
        {"Replace All of a mark and a word beside a field break", kTwoFields, PaneKind::Text, wxID_REPLACE_ALL, false,
         "<p>beta", " ", 1, "§¦¶alpha¦¶beta¶gamma[ |", 1, "A total of %d target strings were replaced."},
        {"the same in the braille pane", kTwoFields, PaneKind::Braille, wxID_REPLACE_ALL, false, "<p>beta", " ", 1,
         "§¦¶alpha¦¶beta¶gamma[ |", 1, "A total of %d target strings were replaced."},
        {"a field break is no paragraph mark", kFieldsOnly, PaneKind::Text, wxID_REPLACE_ALL, false, "<p>beta", " ", 1,
         "§¦¶|alpha¦¶beta¶gamma", 0, "Unable to find target string."},
        {"Find Next passes a section break towards more fields", kOneThenTwo, PaneKind::Braille, wxID_FIND, false,
         "<p>", "", 2, "§¦¶one¶two§¦¶three¦¶four[¶|five", 1, ""},
        {"Find Next passes a section break towards fewer fields", kTwoThenOne, PaneKind::Text, wxID_FIND, false, "<p>",
         "", 2, "§¦¶three¦¶four¶five§¦¶one[¶|two", 1, ""},
        {"Replace steps on past a section break", kOneThenTwo, PaneKind::Text, wxID_REPLACE, false, "<p>", "", 2,
         "§¦¶onetwo§¦¶three¦¶four|five", 1, ""},
        {"Replace All counts what it replaced", kOneThenTwo, PaneKind::Text, wxID_REPLACE_ALL, false, "<p>", " ", 1,
         "§¦¶one two§¦¶three¦¶four[ |five", 2, "A total of %d target strings were replaced."},
        {"the same in the braille pane", kOneThenTwo, PaneKind::Braille, wxID_REPLACE_ALL, false, "<p>", " ", 1,
         "§¦¶one two§¦¶three¦¶four[ |five", 2, "A total of %d target strings were replaced."},
        {"Find backwards passes section breaks", kOneThenTwo, PaneKind::Text, wxID_FIND, true, "<p>", "", 2,
         "§¦¶one|¶[two§¦¶three¦¶four¶five", 1, ""},
        {"Find backwards selects the mark a match starts with", kOneThenTwo, PaneKind::Text, wxID_FIND, true, "<p>two",
         "", 1, "§¦¶one|¶two[§¦¶three¦¶four¶five", 1, ""},
        {"Replace backwards replaces the mark a match starts with", kOneThenTwo, PaneKind::Braille, wxID_REPLACE, true,
         "<p>two", "x", 1, "§¦¶one[x|§¦¶three¦¶four¶five", 1, ""},
        {"Replace All backwards", kOneThenTwo, PaneKind::Text, wxID_REPLACE_ALL, true, "<p>", "", 1,
         "§¦¶one|two§¦¶three¦¶fourfive", 2, "A total of %d target strings were replaced."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Build(c.document);
        doc_.SetActivePane(c.kind);
        KaltoEditorModel& pane = Pane(c.kind);
        if (c.backwards)
            pane.MoveToDocumentEnd();
        else
            pane.MoveToDocumentStart();
        CountingSearch search(pane);
        SearchOutcome outcome{0, RuleMessage()};
        long long before = c.backwards ? search.TextLength() : 0;
        for (int press = 0; press < c.presses; ++press) {
            StoredSearch stored;
            ASSERT_FALSE(StoreSearch(stored, ByteString(c.target), ByteString(c.replacement), c.command, c.backwards));
            outcome = RunSearch(search, stored);
            // Each find moves on from where the last one ended.
            long long anchor = 0;
            long long caret = 0;
            search.GetSelection(anchor, caret);
            if (c.command == wxID_FIND && outcome.count > 0) {
                EXPECT_TRUE(c.backwards ? caret < before : caret > before) << "press " << press;
                before = caret;
            }
        }
        EXPECT_EQ(search.questions, 0);
        EXPECT_EQ(Marked(c.kind, true), c.expected);
        std::string plain = c.expected;
        for (const char* marker : {"[", "|"})
            for (size_t at = plain.find(marker); at != std::string::npos; at = plain.find(marker))
                plain.erase(at, 1);
        EXPECT_EQ(Marked(OtherPane(c.kind), false), plain);
        EXPECT_EQ(outcome.count, c.count);
        EXPECT_STREQ(outcome.message ? outcome.message.text : "", c.message);
    }
}

}  // namespace

// The find rules over a real pane model, document and translator, without a
// window: Replace All through PaneSearch, whose positions come from a
// bookmark kept across the replacements, gives the same text as replacing
// the words in a string, one undo step, and positions that agree with a
// count from the document's start.
#include <gtest/gtest.h>

#include <wx/defs.h>

#include <string>

#include "../editor/fixed_width_view.h"
#include "app/kalto_pane_search.h"
#include "dialogs/kalto_app_globals.h"
#include "dialogs/kalto_find_rules.h"
#include "document/kalto_framework_file.h"
#include "document/kalto_line_cursor.h"
#include "editor/cbe_editor_model.h"
#include "editor/kalto_editor_names.h"
#include "editor/kalto_editor_nodes.h"
#include "foundation/kalto_globals.h"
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
        DefaultDocumentMode = 'C';
        DefaultPhraseMode = 'C';
        SetExecutableDirectory(ByteString(KALTO_STAGE_DIR "/"));
        ASSERT_TRUE(InitTranslator(DictionaryDirectory, ExecutableDirectory));
        InitUndoNames();
    }
    static void TearDownTestSuite() { CloseTranslator(); }

    // The text typed into the text pane, off the history, caret at the start.
    void Type(const std::string& text)
    {
        view_.clientWidth = 800;
        view_.clientHeight = 25 * view_.cellHeight;
        doc_.mode = 'C';
        doc_.activePane = 0;
        model_.Initialise();
        model_.SetContextPhraseCount(2);
        model_.InsertTextAtCaret(nullptr, text.c_str());
        doc_.ClearUndo();
        model_.MoveToDocumentStart();
    }

    // The pane's searchable text, counted afresh.
    std::string Text()
    {
        PaneStringGetter get = PaneStringWithMarksOf(false);
        std::string text;
        for (DocNode* n = doc_.head; n; n = n->Next())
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
        ASSERT_GT(doc_.pages.Count(), 3);
        auto places = [&]() {
            SelectionRange now = model_.CurrentSelection();
            std::string rows;
            LineCursor cursor(*doc_.GetLineCursor());
            cursor.SetBraille(false);
            do {
                ByteString row;
                rows += cursor.RenderLine(row, doc_.PageWidth()).Data();
                rows += "\n";
            } while (cursor.NextLine());
            std::string pages;
            for (int i = 0; i < doc_.pages.Count(); ++i)
                pages += std::to_string(doc_.pages[i]->firstLine) + " ";
            return std::to_string(doc_.lineCount) + " rows, pages at " + pages + "\ncaret " +
                   std::to_string(NodeIndex(now.caretNode)) + "/" + std::to_string(now.caretOffset) + " anchor " +
                   std::to_string(NodeIndex(now.anchorNode)) + "/" + std::to_string(now.anchorOffset) + "\n" +
                   rows;
        };
        std::string kept = places();
        doc_.Paginate();
        EXPECT_TRUE(kept == places()) << kept.substr(0, 400);
    }

    int NodeIndex(const DocNode* node)
    {
        int i = 0;
        for (DocNode* n = doc_.head; n; n = n->Next(), ++i)
            if (n == node)
                return i;
        return -1;
    }

    int UndoSteps()
    {
        int steps = 0;
        for (int i = 0; i < doc_.undoStack.Count(); ++i)
            steps += i == 0 || doc_.undoStack[i]->groupId != doc_.undoStack[i - 1]->groupId;
        return steps;
    }

    KaltoFile doc_{ByteString("/tmp/")};
    FixedWidthView view_;
    CbeEditorModel model_{&doc_, 0, &view_};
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
        EXPECT_EQ(UndoSteps(), 1);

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

}  // namespace

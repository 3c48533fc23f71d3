// Replace All of a two-character word in long Chinese documents, in the text
// pane, through the find rules and the pane's search: five matches a page,
// in documents of 250, 500 and 1,000 pages, so that the cost of one match
// shows whether it grows with the document. Then the one Undo that takes the
// whole run back.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "../../tests/editor/fixed_width_view.h"
#include "app/kalto_pane_search.h"
#include "chinese_prose.h"
#include "dialogs/kalto_find_rules.h"
#include "editor/cbe_editor_model.h"
#include "editor/kalto_editor_names.h"
#include "framework_document/kalto_file.h"
#include "translation/kalto_translator.h"

#include <wx/defs.h>

namespace {

using Clock = std::chrono::steady_clock;

const char kWord[] = "\xe9\xa6\x99\xe6\xb8\xaf";         // Hong Kong
const char kReplacement[] = "\xe4\xb9\x9d\xe9\xbe\x8d";  // Kowloon
const int kMatchesPerPage = 5;

double Ms(Clock::time_point since)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - since).count();
}

class Search : public PaneSearch {
public:
    using PaneSearch::PaneSearch;
    bool AskContinue(const char*) override { return false; }
};

// The collection's lines that hold Chinese, without the word.
std::vector<std::string> ProseLines(const std::string& prose)
{
    std::vector<std::string> lines;
    size_t from = 0;
    while (from < prose.size()) {
        size_t end = prose.find('\n', from);
        if (end == std::string::npos)
            end = prose.size();
        std::string line = prose.substr(from, end - from);
        from = end + 1;
        for (size_t at; (at = line.find(kWord)) != std::string::npos;)
            line.erase(at, sizeof kWord - 1);
        bool chinese = false;
        for (unsigned char c : line)
            chinese = chinese || c >= 0xE4;
        if (chinese && line.size() > 20)
            lines.push_back(line);
    }
    return lines;
}

// The middle character boundary of a UTF-8 line.
size_t Middle(const std::string& line)
{
    size_t at = line.size() / 2;
    while (at > 0 && (static_cast<unsigned char>(line[at]) & 0xC0) == 0x80)
        --at;
    return at;
}

// lineCount prose lines, the word put into the middle of matches of them
// spread evenly.
std::string DocumentText(const std::vector<std::string>& lines, int lineCount, int matches)
{
    std::string text;
    int placed = 0;
    for (int i = 0; i < lineCount; ++i) {
        std::string line = lines[static_cast<size_t>(i) % lines.size()];
        int due = static_cast<int>(static_cast<long long>(i + 1) * matches / lineCount);
        for (; placed < due; ++placed)
            line.insert(Middle(line), kWord);
        text += line;
        if (i + 1 < lineCount)
            text += '\n';
    }
    return text;
}

struct Pane {
    KaltoFile doc{ByteString("/tmp/")};
    FixedWidthView view;
    CbeEditorModel model{&doc, PaneKind::Text, &view};

    explicit Pane(const std::string& text)
    {
        view.clientWidth = 800;
        view.clientHeight = 25 * view.cellHeight;
        doc.SetNewTextMode(TranslationMode::Cantonese);
        doc.SetActivePane(PaneKind::Text);
        model.Initialise();
        model.SetContextPhraseCount(2);
        model.InsertTextAtCaret(nullptr, text.c_str());
        doc.ClearUndo();
        model.MoveToDocumentStart();
    }
};

void Measure(const std::vector<std::string>& lines, int pages, double linesPerPage)
{
    int matches = pages * kMatchesPerPage;
    int lineCount = static_cast<int>(pages * linesPerPage) + 1;
    Pane pane(DocumentText(lines, lineCount, matches));
    StoredSearch stored;
    stored.target = ByteString(kWord);
    stored.replacement = ByteString(kReplacement);
    stored.command = wxID_REPLACE_ALL;
    Search search(pane.model);
    int before = pane.doc.UndoStepCount();
    int groupsBefore = pane.doc.UndoGroupCount();

    Clock::time_point t = Clock::now();
    SearchOutcome outcome = RunSearch(search, stored);
    double run = Ms(t);
    int steps = pane.doc.UndoStepCount() - before;
    bool oneGroup = steps == 0 || pane.doc.UndoGroupCount() == groupsBefore + 1;

    t = Clock::now();
    pane.doc.Paginate();
    double paginate = Ms(t);

    t = Clock::now();
    pane.doc.Undo();
    double undo = Ms(t);
    bool undone = pane.doc.UndoStepCount() == before;

    std::printf("  %4d pages, %4d matches: replaced %4d in %7.1f ms, %6.3f ms a match; one pagination %6.3f ms; "
                "%s; undone at once in %7.1f ms%s; full recounts %d\n",
                pane.doc.Pages().Count(), matches, outcome.count, run, run / std::max(outcome.count, 1), paginate,
                oneGroup ? "one undo step" : "SEVERAL UNDO STEPS", undo, undone ? "" : " (NOT ALL)",
                search.FullCounts());
}

}  // namespace

int main(int argc, char** argv)
{
    ByteString dictionaries((std::string(KALTO_STAGE_DIR) + "/dict/").c_str());
    if (!InitTranslator(dictionaries, ByteString("/nonexistent/"))) {
        std::printf("the translator does not start over %s\n", dictionaries.Data());
        return 1;
    }
    InitUndoNames();
    std::string prose = ReadFortunes();
    if (prose.empty()) {
        std::printf("fortunes-zh is not installed\n");
        return 1;
    }
    std::vector<std::string> lines = ProseLines(prose);
    // How many lines fill a page, from 2,000 lines with the word in them.
    Pane sample(DocumentText(lines, 2000, 2000 / 4));
    double linesPerPage = 2000.0 / std::max(sample.doc.Pages().Count(), 1);
    std::printf("Replace All of a two-character word, %d a page, in the text pane (target: 1,000 pages under 2 s)\n",
                kMatchesPerPage);
    // One size of document when one is named.
    std::vector<int> sizes = {250, 500, 1000};
    if (argc > 1)
        sizes = {std::max(std::atoi(argv[1]), 1)};
    for (int pages : sizes)
        Measure(lines, pages, linesPerPage);
    CloseTranslator();
    return 0;
}

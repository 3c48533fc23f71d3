// One typed character at the end of a 1,000-page document, in each pane,
// through the whole model path, with the share of each step; and pasting
// 100 KB of Chinese text into the text pane.
//
// The steps are also timed one by one on the same document: the input
// filter, the re-translation of the seam (the phrase typed into with its two
// neighbours), re-wrapping the paragraph with repagination (its rows indexed
// again, the pages placed from the index), and the pane's
// re-synchronisation (cursor cache rebuilt, caret restored, the rows of one
// window placed). What the whole path takes beyond them is the undo record
// with the splice and the chain's fitting.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "../../tests/editor/fixed_width_view.h"
#include "../document/bench_document.h"
#include "../translation/bench_translator.h"
#include "chinese_prose.h"
#include "editor/cbe_editor_model.h"
#include "editor/kalto_editor_edit.h"
#include "editor/kalto_editor_names.h"
#include "framework_document/kalto_file.h"
#include "translation/kalto_translator.h"

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point since)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - since).count();
}

struct Figures {
    std::vector<double> samples;
    double Median()
    {
        std::vector<double> s = samples;
        std::sort(s.begin(), s.end());
        return s.empty() ? 0 : s[s.size() / 2];
    }
    double Worst() { return samples.empty() ? 0 : *std::max_element(samples.begin(), samples.end()); }
};

// The document's last phrase, and its paragraph.
DocNode* LastPhrase(KaltoFile& doc)
{
    return doc.Tail()->FindPrev(NODE_PHRASE, NODE_START);
}

void Typing(KaltoFile& doc, PaneKind kind)
{
    FixedWidthView view;
    view.clientWidth = 800;
    view.clientHeight = 25 * view.cellHeight;
    CbeEditorModel pane(&doc, kind, &view);
    pane.Initialise();
    pane.SetContextPhraseCount(2);
    doc.SetActivePane(kind);
    PaneStringGetter getter = pane.PaneString();
    const int kKeys = 200;
    Figures total;
    Figures filter;
    Figures seam;
    Figures relayout;
    Figures sync;
    for (int i = 0; i < kKeys; ++i) {
        DocNode* last = LastPhrase(doc);
        int end = PaneLength(getter(last), kind);
        if (i == 0)
            pane.DoSetCaretPosition(last, end);
        ByteString typed(kind == PaneKind::Braille ? "a" : "a");

        Clock::time_point t = Clock::now();
        ByteString filtered = pane.FilterInput(typed, last, end);
        filter.samples.push_back(Ms(t));

        t = Clock::now();
        EditContext context(last, end, last, end);
        GatherEditContext(getter, kind, doc.NewTextMode(), 2, context);
        ByteString seamText(context.leftText);
        seamText.Insert(seamText.Length(), filtered);
        seamText.Insert(seamText.Length(), context.rightText);
        FreeNodeList(TranslatePaneText(seamText, kind, &doc, false, true));
        seam.samples.push_back(Ms(t));

        t = Clock::now();
        // As an edit does it: the paragraph laid out anew and only its rows
        // indexed again before the pages are placed.
        doc.RelayoutParagraphs(last, last);
        relayout.samples.push_back(Ms(t));

        t = Clock::now();
        pane.SyncWithDocument();
        int top = 0;
        int left = 0;
        view.GetViewStart(&left, &top);
        for (int r = top; r < top + 25; ++r)
            pane.GetLineCursor(r);
        sync.samples.push_back(Ms(t));

        t = Clock::now();
        pane.InsertTextAtCaret(&UndoNames[UNDO_TYPING], typed.Data());
        for (int r = top; r < top + 25; ++r)
            pane.GetLineCursor(r);
        total.samples.push_back(Ms(t));
    }
    double whole = total.Median();
    auto row = [&](const char* name, Figures& f) {
        std::printf("    %-44s %7.3f ms median %7.3f ms worst %5.1f %%\n", name, f.Median(), f.Worst(),
                    whole > 0 ? 100 * f.Median() / whole : 0);
    };
    std::printf("  %s pane, %d keys at the end of %d pages (%d rows)\n", kind == PaneKind::Braille ? "braille" : "text",
                kKeys, doc.Pages().Count(), doc.LineCount());
    std::printf("    %-44s %7.3f ms median %7.3f ms worst (target 2 and 5)\n", "one typed character, whole path", whole,
                total.Worst());
    row("input filter", filter);
    row("seam re-translation", seam);
    row("re-wrap and repaginate", relayout);
    row("re-synchronise (cache, caret, window rows)", sync);
    double rest = whole - filter.Median() - seam.Median() - relayout.Median() - sync.Median();
    std::printf("    %-44s %7.3f ms          %5.1f %%\n", "undo record, splice and fitting (the rest)",
                std::max(rest, 0.0), whole > 0 ? 100 * std::max(rest, 0.0) / whole : 0);
    doc.ClearHistory();
}

void Paste(const std::string& prose)
{
    // About 100 KB, cut at a line end.
    size_t cut = prose.find('\n', std::min<size_t>(100 * 1024, prose.size()));
    std::string text = prose.substr(0, cut == std::string::npos ? prose.size() : cut);
    KaltoFile doc(ByteString("/tmp/"));
    doc.SetNewTextMode(TranslationMode::Cantonese);
    FixedWidthView view;
    CbeEditorModel pane(&doc, PaneKind::Text, &view);
    pane.Initialise();
    pane.SetContextPhraseCount(2);
    doc.SetActivePane(PaneKind::Text);
    PaneData data;
    data.text = ByteString(text.data(), static_cast<int>(text.size()));
    Clock::time_point t = Clock::now();
    pane.InsertDataObject(&UndoNames[UNDO_PASTE], data);
    double took = Ms(t);
    std::printf("  pasting %zu bytes of Chinese text into the text pane: %.3f s (target 0.3 s), %d pages\n",
                text.size(), took / 1000, doc.Pages().Count());
    doc.ClearUndo();
}

}  // namespace

int main()
{
    if (!StartStagedTranslator())
        return 1;
    KaltoFile doc(ByteString("/tmp/"));
    BuildDocument(doc, ParagraphsFor(1000), 10);
    // Both panes edit: every phrase gets its braille as text, Grade 2.
    for (DocNode* n = doc.Head(); n; n = n->Next()) {
        if (Phrase* p = n->AsPhrase()) {
            p->text = p->braille;
            p->mode = TranslationMode::UsGrade2;
        }
    }
    doc.SetNewTextMode(TranslationMode::UsGrade2);
    doc.Relayout();
    // The size of its file known, as opening the file leaves it.
    doc.FileSize();
    std::printf("typing\n");
    Typing(doc, PaneKind::Braille);
    Typing(doc, PaneKind::Text);
    std::string prose = ReadFortunes();
    if (prose.empty())
        std::printf("  pasting: fortunes-zh is not installed\n");
    else
        Paste(prose);
    CloseTranslator();
    return 0;
}

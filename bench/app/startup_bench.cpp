// Start-up to the first painted window with a 1,000-page document named on
// the command line, as the application object does it: configuration,
// catalogue and icons, the translator, the main window built, the document
// read, laid out and paginated, then the window shown until both panes have
// painted. Each step is timed on its own (best of five), then the whole road
// from the translator's start to the painted window with the document opened
// while the window is built, as start-up opens it. Needs a display with a
// window manager (scripts/bench.sh runs it under Xvfb with openbox).
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/filename.h>
#include <wx/icon.h>
#include <wx/init.h>
#include <wx/stopwatch.h>

#include "../document/bench_document.h"
#include "app/kalto_app_globals.h"
#include "app/kalto_config.h"
#include "app/kalto_frame.h"
#include "app/kalto_icons.h"
#include "app/kalto_startup.h"
#include "editor/kalto_editor.h"
#include "foundation/kalto_globals.h"
#include "framework_document/kalto_file.h"
#include "translation/kalto_translator.h"

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Runs the toolkit's events until done() holds or ten seconds have passed.
bool RunUntil(const std::function<bool()>& done)
{
    wxEventLoopBase* loop = wxEventLoopBase::GetActive();
    wxStopWatch watch;
    while (!done()) {
        if (watch.Time() > 10000)
            return false;
        if (loop->Pending())
            loop->Dispatch();
        else
            loop->DispatchTimeout(1);
    }
    return true;
}

// Shows the frame and returns the milliseconds until both panes painted.
double ShowUntilPainted(KaltoFrame* frame)
{
    // Kept by the handlers, which outlive this call.
    auto painted = std::make_shared<std::array<bool, 2>>();
    KaltoEditor* panes[2] = {frame->GetBraillePane(), frame->GetTextPane()};
    for (int i = 0; i < 2; ++i) {
        panes[i]->Bind(wxEVT_PAINT, [painted, i](wxPaintEvent& event) {
            (*painted)[i] = true;
            event.Skip();
        });
    }
    Clock::time_point start = Clock::now();
    frame->Show();
    if (!RunUntil([&] { return (*painted)[0] && (*painted)[1]; }))
        return -1;
    return Ms(start);
}

void Close(KaltoFrame* frame)
{
    // Destroy would wait for idle processing, which the loop above skips.
    delete frame;
}

// A 1,000-page document whose text pane shows Chinese, saved as a document
// file; its path.
std::string SaveLongDocument(const std::string& folder)
{
    static const char* const kCharacters[] = {"\xe6\x88\x91", "\xe5\x80\x91", "\xe4\xbb\x8a", "\xe5\xa4\xa9",
                                              "\xe7\x9a\x84", "\xe6\xb0\xa3", "\xe5\xbe\x88", "\xe5\xa5\xbd"};
    KaltoFile doc(ExecutableDirectory);
    BuildDocument(doc, ParagraphsFor(1000));
    int next = 0;
    for (DocNode* node = doc.Head(); node; node = node->Next()) {
        if (Phrase* phrase = node->AsPhrase()) {
            phrase->text.Clear();
            for (int i = 0; i < std::max(phrase->braille.Length() / 2, 1); ++i)
                phrase->text.InsertCString(phrase->text.Length(), kCharacters[next++ % 8]);
        }
    }
    doc.Relayout();
    std::printf("document: %d pages, %d lines\n", doc.Pages().Count(), doc.LineCount());
    std::string path = folder + "/long.klt";
    if (!doc.SaveFile(path.c_str()))
        return std::string();
    return path;
}

struct Steps {
    double settings = 1e30;    // configuration, catalogue, icons
    double translator = 1e30;  // InitTranslator
    double window = 1e30;      // NewFrame with a new document
    double document = 1e30;    // OpenDocument: read, layout, pagination, panes at its start
    double layout = 1e30;      // layout and pagination alone, again on the loaded document
    double paint = 1e30;       // shown until both panes painted
    double whole = 1e30;       // translator, NewFrame with the file, shown until painted
};

void MeasureOnce(Steps& best, const std::string& folder, const std::string& path)
{
    Clock::time_point start = Clock::now();
    std::unique_ptr<wxFileConfig> config = NewConfigAt(wxString::FromUTF8((folder + "/kalto.conf").c_str()));
    AppConfig = config.get();
    std::unique_ptr<InterfaceCatalogue> catalogue =
        LoadInterfaceCatalogue(ChooseInterfaceLanguage(), wxString::FromUTF8(KALTO_STAGE_DIR "/locale"), "kalto");
    SetAppDisplayName(_("Kalto"));
    AppIcon = new wxIcon(LoadProgramIcon(ProgramImage::AppIcon));
    best.settings = std::min(best.settings, Ms(start));

    start = Clock::now();
    bool translator = InitTranslator(DictionaryDirectory, ExecutableDirectory);
    double translatorMs = Ms(start);
    best.translator = std::min(best.translator, translatorMs);
    if (!translator) {
        std::printf("the translator does not start over %s\n", DictionaryDirectory.Data());
        std::exit(1);
    }

    start = Clock::now();
    KaltoFrame* frame = NewFrame(wxString(), ReadWindowSize(*AppConfig));
    best.window = std::min(best.window, Ms(start));
    start = Clock::now();
    frame->OpenDocument(wxString::FromUTF8(path.c_str()));
    best.document = std::min(best.document, Ms(start));
    best.paint = std::min(best.paint, ShowUntilPainted(frame));
    start = Clock::now();
    frame->GetDocument()->Relayout();
    best.layout = std::min(best.layout, Ms(start));
    Close(frame);
    CloseTranslator();

    // The road start-up takes: the file opened while the window is built.
    start = Clock::now();
    InitTranslator(DictionaryDirectory, ExecutableDirectory);
    frame = NewFrame(wxString::FromUTF8(path.c_str()), ReadWindowSize(*AppConfig));
    double painted = ShowUntilPainted(frame);
    if (painted >= 0)
        best.whole = std::min(best.whole, Ms(start));
    Close(frame);
    CloseTranslator();

    delete AppIcon;
    AppIcon = nullptr;
    ReleaseAppDisplayName();
    AppConfig = nullptr;
}

}  // namespace

int main(int argc, char** argv)
{
    if (!std::getenv("DISPLAY")) {
        std::printf("bench_startup needs a display: run it under xvfb-run\n");
        return 0;
    }
    Clock::time_point toolkitStart = Clock::now();
    wxApp::SetInstance(new wxApp);
    if (!wxEntryStart(argc, argv))
        return 1;
    double toolkit = Ms(toolkitStart);
    wxGUIEventLoop loop;
    wxEventLoopActivator active(&loop);
    DefaultDocumentMode = TranslationMode::Cantonese;
    DefaultPhraseMode = TranslationMode::Cantonese;
    SetExecutableDirectory(ByteString(KALTO_STAGE_DIR "/"));
    std::string folder = std::string(wxFileName::CreateTempFileName("kalto-startup").utf8_str());
    wxRemoveFile(wxString::FromUTF8(folder.c_str()));
    wxFileName::Mkdir(wxString::FromUTF8(folder.c_str()));
    std::string path = SaveLongDocument(folder);
    if (path.empty()) {
        std::printf("the document could not be saved in %s\n", folder.c_str());
        return 1;
    }
    // The first window of a process is shown at its real size only once the
    // window manager has told the toolkit its frame; that one is not timed.
    Steps best;
    Steps ignored;
    MeasureOnce(ignored, folder, path);
    for (int run = 0; run < 5; ++run)
        MeasureOnce(best, folder, path);

    double sum = best.translator + best.window + best.document + best.paint;
    std::printf("start-up with a 1,000-page document, best of 5 (ms)\n");
    std::printf("  toolkit start (GTK, display), once                       %8.1f\n", toolkit);
    std::printf("  configuration, catalogue and icons                       %8.1f\n", best.settings);
    std::printf("  translator start                      %8.1f  %5.1f%%\n", best.translator,
                100 * best.translator / sum);
    std::printf("  main window built (new document)      %8.1f  %5.1f%%\n", best.window, 100 * best.window / sum);
    std::printf("  document load (read, layout, panes)   %8.1f  %5.1f%%\n", best.document, 100 * best.document / sum);
    std::printf("    of which layout and pagination      %8.1f\n", best.layout);
    std::printf("  first layout of the window and paint  %8.1f  %5.1f%%\n", best.paint, 100 * best.paint / sum);
    std::printf("  sum of the steps                      %8.1f\n", sum);
    std::printf("  start-up as the program does it: translator, window with the file, painted  %8.1f (target < 500)\n",
                best.whole);
    wxFileName::Rmdir(wxString::FromUTF8(folder.c_str()), wxPATH_RMDIR_RECURSIVE);
    wxEntryCleanup();
    return 0;
}

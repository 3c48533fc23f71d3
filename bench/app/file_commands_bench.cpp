// The file road with the share of each step: opening a 1 MB Chinese text file
// in each encoding the program detects (read, guess, convert to UTF-8), then
// as the program opens one (Big-5, translated and locked in the text pane);
// saving and opening the 1,000-page document of the layout benchmark; and
// exporting it as formatted braille and as braille.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <unistd.h>

#include "../../tests/editor/fixed_width_view.h"
#include "../document/bench_document.h"
#include "app/kalto_export.h"
#include "app/kalto_plain_file.h"
#include "chinese_prose.h"
#include "editor/cbe_editor_model.h"
#include "editor/kalto_editor_names.h"
#include "foundation/kalto_charset.h"
#include "framework_document/kalto_file.h"
#include "translation/kalto_translator.h"

namespace {

// This is a byte position in the UTF-8 text, not a file size: the other encodings of the same text
// come out shorter or longer, which is why each row prints its own byte count.
const size_t kTextBytes = 1000 * 1000;
const int kRuns = 5;

// The first whole lines of the collection up to about 1 MB of UTF-8.
std::string ChineseText()
{
    const std::string all = ReadFortunes();
    // The cut falls on the last newline at or before byte 1,000,000, so the text is at most
    // 1,000,001 bytes and no UTF-8 character is split. Without a newline in that range everything
    // is kept, so an empty collection stays empty, which main tests for.
    size_t end = all.rfind('\n', kTextBytes);
    return all.substr(0, end == std::string::npos ? all.size() : end + 1);
}

// The mark is put in front as raw bytes after the conversion, so it must already be in the target
// encoding. It is a C string and ends at its first zero byte.
std::string Encoded(const std::string& utf8, const char* charset, const char* mark)
{
    return std::string(mark) + InCharset(utf8, charset);
}

bool WriteWhole(const std::string& path, const std::string& bytes)
{
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
    // A short write is only noted here, so that the file is still closed below.
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // fclose stands first in the condition because it must run even after a short write, and
    // because buffered bytes may fail to reach the disk only at that point.
    return std::fclose(f) == 0 && written;
}

void MeasureOpening(const char* what, const std::string& bytes, const std::string& path)
{
    if (!WriteWhole(path, bytes))
        return;

    ByteString text;
    FileOutcome outcome = FileOutcome::Done;
    double whole = Best(kRuns, [&] { outcome = LoadTextFile(wxString::FromUTF8(path), text); });
    const char* name = "";
    // The guess is timed on the bytes in memory, so reading the file counts only in the whole
    // time. The name it leaves decides whether a conversion is timed.
    double detect = Best(kRuns, [&] { name = detect_encoding(bytes.data(), static_cast<int>(bytes.size())); });
    double convert = 0;
    // Text guessed as UTF-8 has no conversion timed, and its row shows 0 ms and 0%.
    if (std::string(name) != "UTF-8") {
        convert = Best(kRuns, [&] {
            // Each run needs a fresh copy, since ConvertToUtf8 is given the buffer to change. The
            // copying counts in the conversion time.
            ByteString copy(bytes.data(), static_cast<int>(bytes.size()));
            ConvertToUtf8(copy, name);
        });
    }
    // Both shares are taken of the whole opening: 20 ms with a guess of 5 ms prints 25%. They need
    // not add up to 100, as reading is left over and each figure is the best of its own runs.
    std::printf("  %-10s %8zu bytes  guessed %-9s  open %7.1f ms  (guess %5.1f ms, %2.0f%%; conversion %5.1f ms, "
                "%2.0f%%)  -> %d bytes of UTF-8%s\n",
                what, bytes.size(), name, whole, detect, 100 * detect / whole, convert, 100 * convert / whole,
                text.Length(), outcome == FileOutcome::Done ? "" : "  FAILED");
    // The next measurement writes to the same path, and the folder must be empty before main can
    // remove it.
    unlink(path.c_str());
}

// A plain text file opened as the program opens it: read, guessed and
// converted, then put into a new document's text pane, translated and locked.
void MeasureTextOpening(const std::string& bytes, const std::string& path)
{
    if (!WriteWhole(path, bytes))
        return;
    // The heading in main says "best of 3" as fixed text, so the two must change together.
    const int runs = 3;
    // 1e30 exceeds any real time, so the first run always replaces it.
    double best = 1e30, bestRead = 0, bestInsert = 0;
    int pages = 0;
    bool ok = true;
    for (int i = 0; i < runs; ++i) {
        // Every run gets its own document and pane, made before the clock starts, so the text
        // always goes into a new document. The pane holds pointers to the document and the view,
        // so it is declared after them and destroyed first.
        KaltoFile doc{ByteString("/tmp/")};
        doc.SetNewTextMode(TranslationMode::Cantonese);
        FixedWidthView view;
        CbeEditorModel pane(&doc, PaneKind::Text, &view);
        pane.Initialise();
        doc.SetActivePane(PaneKind::Text);
        ByteString text;
        auto start = std::chrono::steady_clock::now();
        // The load stands before "&& ok" so that it still runs after an earlier failure, while one
        // failure in any run keeps ok false.
        ok = LoadTextFile(wxString::FromUTF8(path), text) == FileOutcome::Done && ok;
        auto read = std::chrono::steady_clock::now();
        pane.InsertTextAtCaret(StepLabel(nullptr, StepRun::Alone), text.Data(), 1, nullptr, nullptr);
        auto done = std::chrono::steady_clock::now();
        const double whole = std::chrono::duration<double, std::milli>(done - start).count();
        // All figures come from the same fastest run, so the two parts add up to the whole: 60 ms
        // of reading and 1,140 ms of inserting make 1,200 ms, or 5% and 95%.
        if (whole < best) {
            best = whole;
            bestRead = std::chrono::duration<double, std::milli>(read - start).count();
            bestInsert = std::chrono::duration<double, std::milli>(done - read).count();
            pages = doc.Pages().Count();
        }
    }
    std::printf("  Big-5, %zu bytes: %7.1f ms (target 1,500 ms)  (read, guess, convert %6.1f ms, %2.0f%%; "
                "translate, lock and lay out %7.1f ms, %2.0f%%)  %d pages%s\n",
                bytes.size(), best, bestRead, 100 * bestRead / best, bestInsert, 100 * bestInsert / best, pages,
                ok ? "" : "  FAILED");
    unlink(path.c_str());
}

// The document saved as the program saves it (compressed, through a
// temporary file renamed over the target) and opened again (read, lay out,
// paginate); the plain write and the layout alone give the shares.
void MeasureDocument(KaltoFile& doc, const std::string& folder)
{
    const std::string path = folder + "/doc.klt";
    const std::string plain = folder + "/plain.klt";
    bool ok = true;
    double save = Best(kRuns, [&] { ok = doc.SaveFile(path.c_str()) && ok; });
    double savePlain = Best(kRuns, [&] { ok = doc.Save(plain.c_str()) && ok; });
    // One document takes all the openings, so each run after the first opens over what the
    // previous one loaded.
    KaltoFile loaded{ByteString("/tmp/")};
    double open = Best(kRuns, [&] { ok = loaded.Open(path.c_str()) && ok; });
    // This must follow the openings, because it lays out the document they left in place.
    double layout = Best(kRuns, [&] { loaded.Relayout(); });
    // Compression is not timed itself but is the difference of two best times: a save of 200 ms
    // with 50 ms of plain XML prints 25%, and 150 ms or 75% for the rest.
    std::printf("  save: %7.1f ms (target 300 ms)  (the document as plain XML %6.1f ms, %2.0f%%; compression and "
                "the rest %6.1f ms, %2.0f%%)\n",
                save, savePlain, 100 * savePlain / save, save - savePlain, 100 * (save - savePlain) / save);
    std::printf("  open: %7.1f ms (target 200 ms)  (layout and pages %6.1f ms, %2.0f%%; reading and parsing %6.1f "
                "ms, %2.0f%%)  %d pages%s\n",
                open, layout, 100 * layout / open, open - layout, 100 * (open - layout) / open, loaded.Pages().Count(),
                ok ? "" : "  FAILED");
    unlink(path.c_str());
    unlink(plain.c_str());
}

void MeasureExport(KaltoFile& doc, ExportKind kind, const std::string& path)
{
    // The content outlives the build runs, because the write runs below store what the last build
    // left in it.
    ByteString content;
    bool built = true;
    double build = Best(kRuns, [&] { built = BuildExportContent(doc, kind, content) && built; });
    FileOutcome written = FileOutcome::Done;
    const wxString target = wxString::FromUTF8(path);
    double write = Best(kRuns, [&] { written = WriteExportFile(target, content); });
    // The total is the sum of the two best times, not one timed export: 90 ms of building and 30
    // ms of writing print 120 ms, with the content at 75%.
    std::printf(
        "  %s: %7.1f ms (target 300 ms)  (content %6.1f ms, %2.0f%%; temporary file, flush and rename %6.1f ms)  "
        "%d bytes%s\n",
        ExportExtension(kind), build + write, build, 100 * build / (build + write), write, content.Length(),
        built && written == FileOutcome::Done ? "" : "  FAILED");
    unlink(path.c_str());
}

}  // namespace

int main()
{
    // mkdtemp writes the final name over the six X characters, so this has to be a writable array.
    char folder[] = "/tmp/kalto_bench_XXXXXX";
    if (!mkdtemp(folder))
        return 1;
    const std::string simplified = ChineseText();
    if (simplified.empty()) {
        std::printf("%s is missing: install fortunes-zh\n", kFortunesPath);
        return 1;
    }
    // Big-5 is a character set for traditional Chinese, so its text is converted first, while the
    // GBK text stays simplified.
    const std::string traditional = ToTraditional(simplified);
    const std::string path = std::string(folder) + "/text.txt";
    std::printf("Opening a plain text file (best of %d):\n", kRuns);
    MeasureOpening("UTF-8", simplified, path);
    MeasureOpening("UTF-8+BOM", "\xEF\xBB\xBF" + traditional, path);
    // FF FE is the byte order mark U+FEFF with its low byte first, matching the text behind it.
    MeasureOpening("UTF-16LE", Encoded(traditional, "UTF-16LE", "\xFF\xFE"), path);
    MeasureOpening("Big-5", Encoded(traditional, "BIG5-HKSCS", ""), path);
    MeasureOpening("GBK", Encoded(simplified, "GBK", ""), path);

    ByteString dictionaries((std::string(KALTO_STAGE_DIR) + "/dict/").c_str());
    // The other measurements run without the translator, so a failed start skips this one alone,
    // and CloseTranslator is called only after a successful start.
    if (InitTranslator(dictionaries, ByteString("/nonexistent/"))) {
        std::printf("Opening a plain text file as the program does (best of 3):\n");
        MeasureTextOpening(Encoded(traditional, "BIG5-HKSCS", ""), path);
        CloseTranslator();
    } else {
        std::printf("the translator does not start over %s: no text file opened into a pane\n", dictionaries.Data());
    }

    KaltoFile doc{ByteString(folder)};
    // ParagraphsFor aims at 1,000 pages or more, so the heading prints the count actually reached.
    BuildDocument(doc, ParagraphsFor(1000));
    std::printf("Saving and opening the layout benchmark's document, %d pages (best of %d):\n", doc.Pages().Count(),
                kRuns);
    MeasureDocument(doc, folder);
    std::printf("Exporting it (best of %d):\n", kRuns);
    MeasureExport(doc, ExportKind::FormattedBraille, std::string(folder) + "/doc.bfm");
    MeasureExport(doc, ExportKind::Braille, std::string(folder) + "/doc.brl");
    // rmdir removes only an empty folder, so each measurement has to delete the files it wrote.
    rmdir(folder);
    return 0;
}

// Opening a 1 MB Chinese text file in each encoding the program detects (read,
// guess, convert to UTF-8), and exporting the 1,000-page document of the
// layout benchmark as formatted braille and as braille.
#include <cstdio>
#include <string>
#include <unistd.h>

#include "../document/bench_document.h"
#include "chinese_prose.h"
#include "app/kalto_export.h"
#include "app/kalto_plain_file.h"
#include "document/kalto_framework_file.h"
#include "foundation/kalto_charset.h"

namespace {

const size_t kTextBytes = 1000 * 1000;
const int kRuns = 5;

// The first whole lines of the collection up to about 1 MB of UTF-8.
std::string ChineseText()
{
    const std::string all = ReadFortunes();
    size_t end = all.rfind('\n', kTextBytes);
    return all.substr(0, end == std::string::npos ? all.size() : end + 1);
}

std::string Encoded(const std::string& utf8, const char* charset, const char* mark)
{
    return std::string(mark) + InCharset(utf8, charset);
}

void MeasureOpening(const char* what, const std::string& bytes, const std::string& path)
{
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return;
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);

    ByteString text;
    FileOutcome outcome = FileOutcome::Done;
    double whole = Best(kRuns, [&] { outcome = LoadTextFile(wxString::FromUTF8(path), text); });
    const char* name = "";
    double detect = Best(kRuns, [&] { name = detect_encoding(bytes.data(), static_cast<int>(bytes.size())); });
    double convert = 0;
    if (std::string(name) != "UTF-8") {
        convert = Best(kRuns, [&] {
            ByteString copy(bytes.data(), static_cast<int>(bytes.size()));
            ConvertToUtf8(copy, name);
        });
    }
    std::printf("  %-10s %8zu bytes  guessed %-9s  open %7.1f ms  (guess %5.1f ms, %2.0f%%; conversion %5.1f ms, "
                "%2.0f%%)  -> %d bytes of UTF-8%s\n",
                what, bytes.size(), name, whole, detect, 100 * detect / whole, convert, 100 * convert / whole,
                text.Length(), outcome == FileOutcome::Done ? "" : "  FAILED");
    unlink(path.c_str());
}

void MeasureExport(KaltoFile& doc, ExportKind kind, const std::string& path)
{
    ByteString content;
    bool built = true;
    double build = Best(kRuns, [&] { built = BuildExportContent(doc, kind, content) && built; });
    FileOutcome written = FileOutcome::Done;
    const wxString target = wxString::FromUTF8(path);
    double write = Best(kRuns, [&] { written = WriteExportFile(target, content); });
    std::printf("  %s: %7.1f ms  (content %6.1f ms, %2.0f%%; temporary file, flush and rename %6.1f ms)  "
                "%d bytes%s\n",
                ExportExtension(kind), build + write, build, 100 * build / (build + write), write,
                content.Length(), built && written == FileOutcome::Done ? "" : "  FAILED");
    unlink(path.c_str());
}

}  // namespace

int main()
{
    char folder[] = "/tmp/kalto_bench_XXXXXX";
    if (!mkdtemp(folder))
        return 1;
    const std::string simplified = ChineseText();
    if (simplified.empty()) {
        std::printf("%s is missing: install fortunes-zh\n", kFortunesPath);
        return 1;
    }
    const std::string traditional = ToTraditional(simplified);
    const std::string path = std::string(folder) + "/text.txt";
    std::printf("Opening a plain text file (best of %d):\n", kRuns);
    MeasureOpening("UTF-8", simplified, path);
    MeasureOpening("UTF-8+BOM", "\xEF\xBB\xBF" + traditional, path);
    MeasureOpening("UTF-16LE", Encoded(traditional, "UTF-16LE", "\xFF\xFE"), path);
    MeasureOpening("Big-5", Encoded(traditional, "BIG5-HKSCS", ""), path);
    MeasureOpening("GBK", Encoded(simplified, "GBK", ""), path);

    KaltoFile doc{ByteString(folder)};
    BuildDocument(doc, ParagraphsFor(1000));
    std::printf("Exporting the layout benchmark's document, %d pages (best of %d):\n", doc.pages.Count(), kRuns);
    MeasureExport(doc, ExportKind::FormattedBraille, std::string(folder) + "/doc.bfm");
    MeasureExport(doc, ExportKind::Braille, std::string(folder) + "/doc.brl");
    rmdir(folder);
    return 0;
}

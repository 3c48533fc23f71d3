// Saving and loading the 1,000-page document of the layout benchmark as a
// gzip document file (through a temporary file, as the program saves), and
// for comparison as a plain file and as clipboard XML; then opening small
// hostile files that the document limits refuse.
#include <cstdio>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include <wx/wfstream.h>
#include <wx/zstream.h>

#include "../document/bench_document.h"
#include "document/kalto_clipboard.h"
#include "framework_document/kalto_file.h"

namespace {

long long FileSize(const std::string& path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0 ? static_cast<long long>(st.st_size) : -1;
}

// Gives every phrase print text: one three-byte character per two cells,
// as Chinese text has.
void AddPrintText(KltFile& doc)
{
    for (DocNode* n = doc.head; n; n = n->Next()) {
        Phrase* p = n->AsPhrase();
        if (!p)
            continue;
        p->text.Clear();
        for (int i = 0; i < p->braille.Length(); i += 2)
            p->text.InsertCString(p->text.Length(), p->braille.At(i) == ' ' ? " " : "\xe4\xb8\xad");
    }
}

void Measure(const char* what, KaltoFile& doc, const std::string& folder)
{
    std::string gz = folder + "/bench.klt";
    std::string plain = folder + "/bench_plain.klt";
    bool ok = true;
    double save = Best(3, [&] { ok = doc.WriteGzip(gz.c_str()) && ok; });
    KaltoFile loaded(ByteString("/tmp/"));
    double load = Best(3, [&] { ok = loaded.Load(gz.c_str()) && ok; });
    double savePlain = Best(3, [&] { ok = doc.Save(plain.c_str()) && ok; });
    double openPlain = Best(3, [&] { ok = loaded.Open(plain.c_str()) && ok; });
    ByteString xml;
    double copy = Best(3, [&] { SerializeNodes(xml, doc.head); });
    DocNode* chain = nullptr;
    double paste = Best(1, [&] { chain = DeserializeNodes(xml); });
    if (chain)
        FreeNodeList(chain);

    std::printf("%s: %d pages, %d lines\n", what, loaded.pages.Count(), loaded.lineCount);
    std::printf("  save gzip:  %8.1f ms   file %lld bytes (%lld uncompressed)\n", save, FileSize(gz), FileSize(plain));
    std::printf("  load gzip:  %8.1f ms   (read, lay out and paginate)\n", load);
    std::printf("  save plain: %8.1f ms   open plain: %8.1f ms\n", savePlain, openPlain);
    std::printf("  whole document as clipboard XML: %8.1f ms written, %8.1f ms read back\n", copy, paste);
    if (!ok)
        std::printf("  FAILED: a save or load reported failure\n");
    unlink(gz.c_str());
    unlink(plain.c_str());
}

std::string Repeat(const std::string& piece, int n)
{
    std::string out;
    out.reserve(piece.size() * static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        out += piece;
    return out;
}

std::string FileOf(const std::string& klt, const std::string& body)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<klt version='1.0'" + klt + ">" + body + "</klt>";
}

// Small compressed files that would build or lay out far more than any real
// book: opening each must end, refused, within a bounded time.
void MeasureHostileFiles(const std::string& folder)
{
    const std::string field = "<section><column>";
    const std::string end = "</column></section>";
    struct Case {
        const char* what;
        std::string xml;
    } const cases[] = {
        {"2,500 paragraphs with spacings of 10,000",
         FileOf("", field + Repeat("<paragraph spacings='10000,10000,10000'><ph b='a'/></paragraph>", 2500) + end)},
        {"7.4 million empty fields", FileOf("", "<section>" + Repeat("<column/>", 7400000) + "</section>")},
        {"60 million cells one cell wide",
         FileOf(" width='1'", field + "<paragraph><ph b='" + std::string(60000000, 'a') + "'/></paragraph>" + end)},
        {"a million cells one cell wide, spacing 10,000 between lines",
         FileOf(" width='1'", field + "<paragraph spacings='0,10000,0'><ph b='" + std::string(1000000, 'a') +
                                  "'/></paragraph>" + end)},
        {"1.3 million phrases of three strings, one cell wide",
         FileOf(" width='1'", field + "<paragraph>" +
                                  Repeat("<ph b='12345678' t='12345678' bookmark='12345678'/>", 1300000) +
                                  "</paragraph>" + end)},
    };
    std::printf("hostile files (gzip), opened as the program opens them:\n");
    std::string path = folder + "/hostile.klt";
    for (const Case& c : cases) {
        {
            wxFileOutputStream file(path);
            wxZlibOutputStream zip(file, 9, wxZLIB_GZIP);
            zip.Write(c.xml.data(), c.xml.size());
        }
        KaltoFile doc(ByteString("/tmp/"));
        bool ok = false;
        double took = Best(1, [&] { ok = doc.Load(path.c_str()); });
        std::printf("  %-62s %8lld bytes  %s in %7.1f ms\n", c.what, FileSize(path), ok ? "opened " : "refused", took);
    }
    unlink(path.c_str());
}

}  // namespace

int main()
{
    char folder[] = "/tmp/kalto_bench_XXXXXX";
    if (!mkdtemp(folder))
        return 1;
    KaltoFile doc{ByteString(folder)};
    BuildDocument(doc, ParagraphsFor(1000));
    Measure("layout benchmark document (braille only)", doc, folder);
    AddPrintText(doc);
    Measure("same with Chinese print text", doc, folder);
    MeasureHostileFiles(folder);
    rmdir(folder);
    return 0;
}

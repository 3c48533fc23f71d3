// Saving and loading the 1,000-page document of the layout benchmark as a
// gzip document file (through a temporary file, as the program saves), and
// for comparison as a plain file and as clipboard XML; then opening small
// hostile files, each in a freshly started process as the program opens a
// file named on its command line (the memory allocator's state after the
// large document would hide what they cost a new process).
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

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
    for (DocNode* n = doc.Head(); n; n = n->Next()) {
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
    double copy = Best(3, [&] { SerializeNodes(xml, doc.Head()); });
    DocNode* chain = nullptr;
    double paste = Best(1, [&] { chain = DeserializeNodes(xml); });
    if (chain)
        FreeNodeList(chain);

    std::printf("%s: %d pages, %d lines\n", what, loaded.Pages().Count(), loaded.LineCount());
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

// What this program, started anew with the switch and the path, prints.
std::string InNewProcess(const char* what, const std::string& path)
{
    char self[4096];
    ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0)
        return "(not run)";
    std::string command = "'" + std::string(self, static_cast<size_t>(n)) + "' " + what + " '" + path + "'";
    std::string out;
    if (FILE* child = popen(command.c_str(), "r")) {
        char buffer[256];
        while (std::fgets(buffer, sizeof buffer, child))
            out += buffer;
        if (pclose(child) != 0)
            out += " (failed)";
    }
    return out;
}

// n attributes of one tag, as the parser reads them, with the blanks given
// around each "=".
std::string Attributes(int n, const std::string& before = "", const std::string& after = "")
{
    return Repeat(" x" + before + "=" + after + "'1'", n);
}

// Floods of 60,000 attributes written with blanks around their "=", which the
// parser takes as any others.
struct SpacedFlood {
    const char* what;  // said after "60,000 attributes on a phrase"
    std::string attributes;
};
std::vector<SpacedFlood> SpacedFloods()
{
    return {{", blanks around =", Attributes(60000, " ", " ")},
            {", tabs around =", Attributes(60000, "\t", "\t")},
            {", line ends around =", Attributes(60000, "\r\n", "\n")}};
}

// Small compressed files that would build or lay out far more than any real
// book, or that cost the XML parser far more than their size: opening each
// must end within a bounded time, refused or opened as any other file.
void MeasureHostileFiles(const std::string& folder)
{
    const std::string field = "<section><column>";
    const std::string end = "</column></section>";
    const std::string phrase = "<ph b='a'/>";
    const std::string flood = Attributes(60000);
    // Each file is made only when its turn comes: together they would take
    // hundreds of megabytes.
    struct Case {
        std::string what;
        std::function<std::string()> xml;
    };
    std::vector<Case> cases = {
        {"2,500 paragraphs with spacings of 10,000",
         [&] {
             return FileOf("", field + Repeat("<paragraph spacings='10000,10000,10000'><ph b='a'/></paragraph>", 2500) +
                                   end);
         }},
        {"7.4 million empty fields",
         [&] { return FileOf("", "<section>" + Repeat("<column/>", 7400000) + "</section>"); }},
        {"60 million cells one cell wide",
         [&] {
             return FileOf(" width='1'",
                           field + "<paragraph><ph b='" + std::string(60000000, 'a') + "'/></paragraph>" + end);
         }},
        {"a million cells one cell wide, spacing 10,000 between lines",
         [&] {
             return FileOf(" width='1'", field + "<paragraph spacings='0,10000,0'><ph b='" + std::string(1000000, 'a') +
                                             "'/></paragraph>" + end);
         }},
        {"1.3 million phrases of three strings, one cell wide",
         [&] {
             return FileOf(" width='1'", field + "<paragraph>" +
                                             Repeat("<ph b='12345678' t='12345678' bookmark='12345678'/>", 1300000) +
                                             "</paragraph>" + end);
         }},
        // One tag of many attributes, on every kind of element.
        {"60,000 attributes on the klt element",
         [&] { return FileOf(flood, field + "<paragraph>" + phrase + "</paragraph>" + end); }},
        {"60,000 attributes on a section",
         [&] { return FileOf("", "<section" + flood + "><column><paragraph>" + phrase + "</paragraph>" + end); }},
        {"60,000 attributes on a header",
         [&] {
             return FileOf("", "<section><header" + flood + "/><column><paragraph>" + phrase + "</paragraph>" + end);
         }},
        {"60,000 attributes on a field",
         [&] { return FileOf("", "<section><column" + flood + "><paragraph>" + phrase + "</paragraph>" + end); }},
        {"60,000 attributes on a paragraph",
         [&] { return FileOf("", field + "<paragraph" + flood + ">" + phrase + "</paragraph>" + end); }},
        {"60,000 attributes on a phrase",
         [&] { return FileOf("", field + "<paragraph><ph b='a'" + flood + "/></paragraph>" + end); }},
        {"60,000 attributes on an unknown element",
         [&] { return FileOf("", field + "<paragraph>" + phrase + "<x" + flood + "/></paragraph>" + end); }},
        // Floods of empty elements.
        {"16 million unknown empty elements",
         [&] { return FileOf("", field + "<paragraph>" + phrase + Repeat("<x/>", 16000000) + "</paragraph>" + end); }},
        {"5 million empty paragraphs", [&] { return FileOf("", field + Repeat("<paragraph/>", 5000000) + end); }},
        // Long attribute values.
        {"margins of 30 million numbers",
         [&] {
             return FileOf(" margins='" + Repeat("1,", 30000000) + "'",
                           field + "<paragraph>" + phrase + "</paragraph>" + end);
         }},
        {"20 million tab stops",
         [&] {
             return FileOf("", field + "<paragraph tabstops='" + Repeat("1L,", 20000000) + "1L'>" + phrase +
                                   "</paragraph>" + end);
         }},
        {"2,000 paragraphs of 10,000 tab stops",
         [&] {
             return FileOf(
                 "",
                 field +
                     Repeat("<paragraph tabstops='" + Repeat("1L,", 9999) + "1L'>" + phrase + "</paragraph>", 2000) +
                     end);
         }},
        {"a 60 MB unknown attribute value",
         [&] {
             return FileOf("",
                           field + "<paragraph><ph b='a' x='" + std::string(60000000, 'a') + "'/></paragraph>" + end);
         }},
        {"a 60 MB bookmark",
         [&] {
             return FileOf("", field + "<paragraph><ph b='a' bookmark='" + std::string(60000000, 'a') +
                                   "'/></paragraph>" + end);
         }},
    };
    for (const SpacedFlood& f : SpacedFloods()) {
        cases.push_back({std::string("60,000 attributes on a phrase") + f.what, [&field, &end, f] {
                             return FileOf("", field + "<paragraph><ph b='a'" + f.attributes + "/></paragraph>" + end);
                         }});
    }
    std::printf("hostile files (gzip), each opened in a new process as the program opens it:\n");
    std::string path = folder + "/hostile.klt";
    for (const Case& c : cases) {
        {
            wxFileOutputStream file(path);
            wxZlibOutputStream zip(file, 9, wxZLIB_GZIP);
            const std::string xml = c.xml();
            zip.Write(xml.data(), xml.size());
        }
        std::printf("  %-62s %8lld bytes  %s\n", c.what.c_str(), FileSize(path), InNewProcess("--open", path).c_str());
    }

    // Pasted clipboard data goes through the same XML reader.
    std::vector<SpacedFlood> pastes = SpacedFloods();
    pastes.insert(pastes.begin(), {"", flood});
    for (const SpacedFlood& f : pastes) {
        const std::string pasted = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<serialize><paragraph/><ph b='a'" +
                                   f.attributes + "/></serialize>";
        {
            wxFileOutputStream file(path);
            file.Write(pasted.data(), pasted.size());
        }
        const std::string what = std::string("clipboard: 60,000 attributes on a phrase") + f.what;
        std::printf("  %-62s %8zu bytes  %s\n", what.c_str(), pasted.size(), InNewProcess("--paste", path).c_str());
    }
    unlink(path.c_str());
}

// The child's side of InNewProcess: opens the document file at path (or
// pastes the clipboard XML in it) and prints the outcome and its time.
int OpenHere(const std::string& what, const char* path)
{
    bool ok = false;
    double took = 0;
    if (what == "--open") {
        KaltoFile doc(ByteString("/tmp/"));
        took = Best(1, [&] { ok = doc.Load(path); });
    } else {
        std::string bytes;
        if (FILE* f = std::fopen(path, "rb")) {
            char buffer[65536];
            for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;)
                bytes.append(buffer, n);
            std::fclose(f);
        }
        DocNode* chain = nullptr;
        took = Best(1, [&] { chain = DeserializeNodes(ByteString(bytes.data(), static_cast<int>(bytes.size()))); });
        ok = chain != nullptr;
        FreeNodeList(chain);
    }
    std::printf("%s in %7.1f ms", ok ? (what == "--open" ? "opened " : "pasted ") : "refused", took);
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 3)
        return OpenHere(argv[1], argv[2]);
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

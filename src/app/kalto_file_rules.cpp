/*
 * Turns paths, display names and export kinds into the strings and numbers that the file commands'
 * dialogs show. LabelsOf keeps the export labels untranslated, and the title and wildcard
 * functions translate them when called. The name functions work on the text of a path through
 * wxFileName, while FileLength asks the file system. Nothing is remembered between calls.
 */
#include "app/kalto_file_rules.h"

#include <sys/stat.h>

#include <climits>

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/intl.h>

#include "app/kalto_plain_file.h"
#include "foundation/kalto_text.h"

namespace {

// What the Export dialog says of each kind; catalogue keys.
struct ExportLabels {
    const char* description;
    const char* filter;
};

// wxTRANSLATE only marks a string for the catalogue, so callers must pass the result to
// wxGetTranslation.
ExportLabels LabelsOf(ExportKind kind)
{
    switch (kind) {
    case ExportKind::Braille: return {wxTRANSLATE("Braille"), wxTRANSLATE("Braille Files (*.brl)")};
    case ExportKind::FormattedBraille:
        return {wxTRANSLATE("Formatted Braille"), wxTRANSLATE("Formatted Braille Files (*.bfm)")};
    case ExportKind::Utf8Text: return {wxTRANSLATE("UTF-8 Text"), wxTRANSLATE("UTF-8 Text Files (*.txt)")};
    case ExportKind::Big5Text: return {wxTRANSLATE("Big-5 Text"), wxTRANSLATE("Big-5 Text Files (*.txt)")};
    case ExportKind::GbkText: break;
    }
    return {wxTRANSLATE("GBK Text"), wxTRANSLATE("GBK Text Files (*.txt)")};
}

// Bytes that are not valid UTF-8 give an empty string.
wxString FromUtf8(const ByteString& text)
{
    return wxString::FromUTF8(text.Data(), static_cast<size_t>(text.Length()));
}

}  // namespace

wxString SaveWildcard()
{
    // The order of the pairs must match SaveFilter, whose values are the filter positions SavePath
    // receives.
    return _("Braille Translations (*.klt)") + "|*.klt|" + _("Braille Translation Templates (*.btt)") + "|*.btt";
}

wxString SaveDefaultName(const ByteString& displayName)
{
    return wxFileName(FromUtf8(displayName)).GetName();
}

wxString SavePath(const wxString& chosen, int filterIndex)
{
    if (IsDocumentFile(FileKindOfPath(chosen)))
        return chosen;
    // A name typed with a bare dot at its end ("x.") takes the extension
    // after that dot.
    const wxString extension = filterIndex == SAVE_FILTER_TEMPLATE ? wxS("btt") : wxS("klt");
    return chosen + (chosen.EndsWith(wxS(".")) ? extension : wxS(".") + extension);
}

wxString WithDefaultExtension(const wxString& path, const wxString& extension)
{
    // A dot in a folder name does not count: "/a.b/story" with "brl" becomes "/a.b/story.brl".
    return wxFileName(path).HasExt() ? path : path + "." + extension;
}

wxString SaveReplaceQuestion(const wxString& path)
{
    return wxString::Format(_("The file \"%s\" already exists.\nDo you want to replace it?"),
                            wxFileName(path).GetFullName());
}

wxString ExportReplaceQuestion(const wxString& path)
{
    return wxString::Format(_("A file named \"%s\" already exists.\nDo you want to replace it?"),
                            wxFileName(path).GetFullName());
}

wxString ExportDialogTitle(ExportKind kind)
{
    // The two parts are translated separately, so a translation of "Export " must keep its
    // trailing space.
    return _("Export ") + wxGetTranslation(LabelsOf(kind).description);
}

wxString ExportWildcard(ExportKind kind)
{
    // The patterns stay outside the translated text, so a translation cannot change which files
    // match.
    return wxGetTranslation(LabelsOf(kind).filter) + "|*." + ExportExtension(kind) + "|" + _("All Files (*.*)") +
           "|*.*";
}

wxString ExportUnheldMessage(ExportKind kind, int count)
{
    if (count <= 0)
        return wxString();
    return wxString::Format(wxPLURAL("The file was written without %d character, which the %s encoding cannot hold.",
                                     "The file was written without %d characters, which the %s encoding cannot hold.",
                                     count),
                            count, ExportCharsetName(kind));
}

wxString ExportDefaultName(const ByteString& path, const ByteString& displayName, ExportKind kind)
{
    wxFileName name(FromUtf8(path.Length() > 0 ? path : displayName));
    // Only the last extension is replaced: "a.b.klt" gives "a.b.brl" for braille.
    name.SetExt(ExportExtension(kind));
    return name.GetFullName();
}

wxString WholeFilePath(const wxString& path, const wxString& folder)
{
    // Without a folder (the current one may be gone) the path stays as given.
    if (path.empty() || folder.empty() || wxIsAbsolutePath(path))
        return path;
    // The root folder already ends in a slash, so "/" and "x.klt" give "/x.klt".
    return folder.EndsWith(wxS("/")) ? folder + path : folder + wxS("/") + path;
}

ByteString PlainFileDisplayName(const wxString& path)
{
    wxFileName name(path);
    name.SetExt(wxS("klt"));
    return ByteString(name.GetFullName().utf8_str().data());
}

int ExportProgressStartPage(int pageCount)
{
    // A wider type than int lets the power pass INT_MAX without overflow: 1500000000 pages reach
    // 10000000000, which is then cut to INT_MAX. Zero or negative counts skip the loop and give 1.
    long long power = 1;
    while (power < pageCount)
        power *= 10;
    return power > INT_MAX ? INT_MAX : static_cast<int>(power);
}

int ProgressRangeOfLength(long long bytes)
{
    if (bytes < 1)
        return 1;
    return bytes > INT_MAX ? INT_MAX : static_cast<int>(bytes);
}

long long FileLength(const wxString& path)
{
    const ByteString fileName = Utf8ToFileName(ByteString(path.utf8_str().data()));
    struct stat st;
    // Folders and devices also count as 0, so a caller cannot tell them from an empty file.
    if (stat(fileName.Data(), &st) != 0 || !S_ISREG(st.st_mode))
        return 0;
    return static_cast<long long>(st.st_size);
}

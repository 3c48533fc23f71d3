/*
 * Opens, saves and resizes a document on top of the layout model it inherits, and gives that model
 * extra page variables and slash break points. Open and OpenBlank both go through OpenOn, which
 * drops the undo history, fills the node list from a file or a blank page, and then resets path,
 * title, pane, typing modes and selection. SaveFile leaves the writing to WriteGzip, which fills a
 * temporary file and commits it last. ApplyPageSetup sets the indent step before calling
 * SetPageSize, because the fit is judged with the new step.
 */
#include "framework_document/kalto_file.h"

#include <sys/stat.h>

#include <wx/intl.h>
#include <wx/log.h>
#include <wx/wfstream.h>
#include <wx/zstream.h>

#include "document/kalto_header.h"
#include "document/kalto_io.h"
#include "document/kalto_page_geometry.h"
#include "foundation/kalto_globals.h"
#include "translation/kalto_translator.h"

namespace {

// The name of a step whose command gives none: "editing", translated the
// first time a document asks.
const ByteString& EditingLabel()
{
    // The global serves as its own cache: empty means not translated yet. A label once filled is
    // kept, so a later change of language does not reach it.
    if (DefaultUndoLabel.Length() == 0)
        DefaultUndoLabel = ByteString(wxGetTranslation("editing").utf8_str().data());
    return DefaultUndoLabel;
}

}  // namespace

ByteString DefaultUndoLabel;
int UntitledCounter = 1;

// EditingLabel runs while the bases are built, so the language in force when the first document is
// made decides the label.
KaltoFile::KaltoFile(const ByteString& executableDirectory)
    : KltFile(), UndoHistory(static_cast<KltFile&>(*this), EditingLabel()), executableDirectory(executableDirectory),
      newTextMode_(DefaultDocumentMode)
{
}

KaltoFile::~KaltoFile() = default;

void KaltoFile::MakeBlankList()
{
    KltFile::MakeBlankList();
    // The section is expected right behind the head node. If there is none, the list simply stays
    // without a header.
    DocNode* section = Head() ? Head()->Next() : nullptr;
    if (SectionInfo* info = section ? section->AsSection() : nullptr)
        info->header = MakeHeaderList("", "", "$page");
}

bool KaltoFile::Open(const char* newPath)
{
    return OpenOn(newPath, nullptr);
}

void KaltoFile::OpenBlank(const PageGeometry& page)
{
    OpenOn(nullptr, &page);
    // Told last, so that watchers looking at the document find the new content, title and
    // selection already in place.
    NotifyWatchers(DocumentChange{DOCUMENT_NEW | DOCUMENT_MODIFIED, nullptr});
}

bool KaltoFile::OpenOn(const char* newPath, const PageGeometry* blankPage)
{
    // Undo records point into the old node list, so they must go before Load or New replaces it.
    ClearHistory();
    bool ok = true;
    if (newPath && *newPath) {
        ok = Load(newPath);
        // After a failed load the path stays empty, so the branch below gives an untitled name and
        // the document is not tied to the unreadable file.
        path_ = ok ? ByteString(newPath) : ByteString();
    } else {
        if (blankPage)
            NewOnPage(*blankPage);
        else
            New();
        path_.Clear();
    }
    if (path_.Length() > 0)
        displayName_ = path_;
    else
        MakeUntitledName();
    SetActivePane(PaneKind::Braille);
    MarkSaved();
    fullWidth_ = false;
    newTextMode_ = DefaultDocumentMode;
    // The old selection may refer to nodes that were just replaced, so the caret goes to the start
    // of the new list.
    RestoreSelection(SelectionRange(Head(), 0, nullptr, 0));
    return ok;
}

bool KaltoFile::Load(const char* filePath)
{
    // Only a regular file is read: opening a named pipe would wait for a
    // writer for as long as there is none.
    struct stat st;
    if (stat(filePath, &st) != 0 || !S_ISREG(st.st_mode)) {
        New();
        return false;
    }
    wxFileInputStream file(wxString::FromUTF8(filePath));
    if (!file.IsOk()) {
        New();
        return false;
    }
    bool ok;
    {
        // A plain file makes the decompressor fail, which is expected here, so its messages are
        // silenced. Logging resumes when the block ends, before the plain attempt.
        wxLogNull quiet;
        wxZlibInputStream unzip(file, wxZLIB_AUTO);
        StreamInput in(unzip);
        ok = ReadXml(in);
    }
    if (ok)
        return true;
    // The compressed attempt has already consumed bytes, so the plain reading must start again
    // from the first one.
    if (file.SeekI(0) != 0)
        return false;
    StreamInput plain(file);
    return ReadXml(plain);
}

bool KaltoFile::SaveFile(const char* newPath)
{
    if (!WriteGzip(newPath))
        return false;
    path_ = newPath;
    displayName_ = newPath;
    MarkSaved();
    ClearUndo();
    return true;
}

bool KaltoFile::WriteGzip(const char* target)
{
    FileReplacement file(target);
    if (!file.Create())
        return false;
    wxFileOutputStream stream(wxString::FromUTF8(file.TempPath().Data()));
    if (!stream.IsOk())
        return false;
    bool written;
    {
        wxZlibOutputStream zip(stream, 9, wxZLIB_GZIP);
        ZlibOutput out(zip);
        written = WriteXml(out);
        // Close comes first in the expression so that it runs even after a failed WriteXml. It
        // flushes the last compressed data, which has to happen before the file stream below is
        // closed.
        written = zip.Close() && written;
    }
    // A write the file refused stays recorded on the file stream, whatever
    // the compressor above it made of it.
    bool closed = stream.Close();
    written = closed && stream.GetLastError() == wxSTREAM_NO_ERROR && written;
    return written && file.Commit();
}

void KaltoFile::MakeUntitled()
{
    path_.Clear();
    MakeUntitledName();
}

void KaltoFile::MakeUntitledName()
{
    // The number is used up even if the document later gets a real path, so names do not repeat:
    // doc1.klt is followed by doc2.klt.
    displayName_.Format("doc%d.klt", UntitledCounter);
    ++UntitledCounter;
}

bool KaltoFile::SetPageSize(int newWidth, int newHeight, const int newMargins[4])
{
    // Read before the base call, which replaces the geometry. RescaleKeptFields needs both the old
    // and the new width.
    const int oldWidth = GeometryOf(*this).width;
    if (!KltFile::SetPageSize(newWidth, newHeight, newMargins))
        return false;
    RescaleKeptFields(newWidth, oldWidth);
    MarkChangedOutsideHistory();
    NotifyWatchers(DocumentChange{DOCUMENT_CONTENT | DOCUMENT_MODIFIED, nullptr});
    return true;
}

bool KaltoFile::ApplyPageSetup(const PageGeometry& setup)
{
    if (CheckPageGeometry(setup) != PageGeometryFault::None)
        return false;
    const int oldIndent = IndentStep();
    const bool indentChanged = setup.indent != oldIndent;
    // SetPageSize returns false both for an unchanged page and for a refused one. A count that has
    // moved after the call marks the refusal.
    const int refusals = RefusalCount();
    // The size is checked with the new step, as Page Setup checked it.
    SetIndentStep(setup.indent);
    if (SetPageSize(setup.width, setup.height, setup.margins))
        return true;
    // A page the document would not fit on changes nothing at all.
    if (RefusalCount() != refusals) {
        SetIndentStep(oldIndent);
        return false;
    }
    // Reached when size and margins stayed the same. SetPageSize then marked nothing and sent no
    // notice, so a new indent step has to do both here.
    if (indentChanged) {
        MarkChangedOutsideHistory();
        NotifyWatchers(DocumentChange{DOCUMENT_MODIFIED, nullptr});
    }
    return false;
}

void KaltoFile::SubstituteVariables(ByteString& text, int page)
{
    // One buffer serves all four replacements in turn. On page 4 of 12, "$r_page" becomes ";iv",
    // "$r_count" ";xii", "$t_page" "4" and "$t_count" "12". The base call then handles its own
    // variables in what is left.
    ByteString number;
    FormatRomanNumeral(number, Pages().Count());
    text.ReplaceAll("$r_count", number.Data());
    FormatRomanNumeral(number, page);
    text.ReplaceAll("$r_page", number.Data());
    number.Format("%d", Pages().Count());
    text.ReplaceAll("$t_count", number.Data());
    number.Format("%d", page);
    text.ReplaceAll("$t_page", number.Data());
    KltFile::SubstituteVariables(text, page);
}

namespace {

// Whether each cell of the phrase's braille maps to a '/' of its text.
std::vector<bool> SlashCells(const Phrase& phrase)
{
    std::vector<bool> slashAt;  // per character of the text
    const char* text = phrase.text.Data();
    int length = phrase.text.Length();
    // Steps by whole UTF-8 characters, because the position map counts characters and not bytes.
    // The text "a/b" gives false, true, false.
    for (int i = 0; i < length; i += CharBytes(text + i, length - i))
        slashAt.push_back(text[i] == '/');
    std::vector<int> positions = BrailleToTextPositions(phrase);
    std::vector<bool> cells(positions.size());
    for (size_t cell = 0; cell < positions.size(); ++cell) {
        size_t at = static_cast<size_t>(positions[cell]);
        // A cell that maps to no character, or to a position behind the last one, counts as no
        // slash.
        cells[cell] = positions[cell] >= 0 && at < slashAt.size() && slashAt[at];
    }
    return cells;
}

}  // namespace

bool KaltoFile::CanBreakAfterSlash(const Phrase* phrase, int offset)
{
    if (!phrase)
        return false;
    // Layout asks at every '/' of a phrase; the English position map
    // translates the whole phrase, so it is made once per phrase and pass.
    long long pass = LayoutPass();
    // The phrase pointer alone is not enough as a key, since the same node may hold other text in
    // a later pass. Pass 0 never reuses the stored cells.
    if (pass == 0 || phrase != slashPhrase_ || pass != slashPass_) {
        slashBreaks_ = SlashCells(*phrase);
        slashPhrase_ = phrase;
        slashPass_ = pass;
    }
    size_t cell = static_cast<size_t>(offset);
    return offset >= 0 && cell < slashBreaks_.size() && slashBreaks_[cell];
}

// Works from thousands down to units, taking each decimal digit's letters from one table. For 1994
// the digits 1, 9, 9, 4 give m, cm, xc and iv, so out is ";mcmxciv".
void FormatRomanNumeral(ByteString& out, int n)
{
    static const char letters[] = "ivxlcdm";
    out = ByteString(";");
    if (n < 1)
        n = 1;
    if (n > 3999)
        n = 3999;
    const int divisors[4] = {1000, 100, 10, 1};
    for (int place = 0; place < 4; ++place) {
        int digit = n / divisors[place] % 10;
        int at = 2 * (3 - place);  // index of this place's unit letter
        char unit = letters[at];
        // The table has no letters above m. The clamp to 3999 keeps the thousands digit at 3 or
        // less, so these placeholders are never written.
        char five = place == 0 ? '-' : letters[at + 1];
        char ten = place == 0 ? '-' : letters[at + 2];
        if (digit == 9) {
            out.AppendChar(unit);
            out.AppendChar(ten);
            continue;
        }
        if (digit == 4) {
            out.AppendChar(unit);
            out.AppendChar(five);
            continue;
        }
        // Digits 5 to 8 are the five letter and the remaining units: 7 in the units place gives v,
        // then 7 % 5 = 2 times i.
        if (digit >= 5)
            out.AppendChar(five);
        for (int i = 0; i < digit % 5; ++i)
            out.AppendChar(unit);
    }
}

// KaltoFile: the document the application works with. On top of the layout
// model it keeps the file path and the name shown in the title, the modified
// flag, the active pane, the translation mode for new text, the full-width
// flag and the undo history that both panes share. It stores documents
// gzip-compressed and reads them compressed or plain. Its watchers, which the
// layout model keeps, are told what changed (document/kalto_document_watch.h).
#ifndef KALTO_FRAMEWORK_DOCUMENT_KALTO_FILE_H
#define KALTO_FRAMEWORK_DOCUMENT_KALTO_FILE_H

#include <vector>

#include "document/kalto_klt_file.h"
#include "document/kalto_undo.h"
#include "foundation/kalto_string.h"
#include "foundation/kalto_translation_mode.h"

struct PageGeometry;

// The history comes second among the bases so that it is destroyed first:
// its records point into the node list that KltFile frees.
class KaltoFile : public KltFile, public UndoHistory {
public:
    explicit KaltoFile(const ByteString& executableDirectory);
    ~KaltoFile() override;

    // Forgets the history and the document's state, then reads the file at
    // path (UTF-8), or makes a new document when path is null or empty. False
    // when the file cannot be read; the document is then a new untitled one.
    bool Open(const char* path) override;
    // As Open without a path, but the new document takes page, indent step
    // included (one the checks accept), and is laid out once on it; the
    // watchers are told of the new document.
    void OpenBlank(const PageGeometry& page);
    // Reads a document file, gzip or zlib compressed or plain. False, leaving
    // a new document, when neither form reads.
    bool Load(const char* path);
    // Writes the compressed document file; on success takes the path as the
    // document's own, clears modified and forgets the undo steps (a pending
    // redo stays). A failed save changes nothing, on disk or in the document.
    bool SaveFile(const char* path);
    // Writes the whole document through a level-9 gzip stream, replacing the
    // file only when every write and every close succeeded.
    bool WriteGzip(const char* path);
    // The file the document is saved to (UTF-8), empty when it has none
    // yet, and the name the title shows.
    const ByteString& Path() const { return path_; }
    const ByteString& DisplayName() const { return displayName_; }
    // The document keeps its content but no longer has a file: it takes the
    // next untitled name, as a template's content does.
    void MakeUntitled();
    // The name the title shows for content that came from a file the
    // document will not save to (UTF-8).
    void SetDisplayName(const ByteString& name) { displayName_ = name; }
    // The translation mode of text typed from now on; a new or opened
    // document starts with the default one.
    TranslationMode NewTextMode() const { return newTextMode_; }
    void SetNewTextMode(TranslationMode mode) { newTextMode_ = mode; }
    // Whether ASCII text typed from now on becomes full-width forms; a new
    // or opened document starts half-width.
    bool IsFullWidth() const { return fullWidth_; }
    void SetFullWidth(bool fullWidth) { fullWidth_ = fullWidth; }

    bool SetPageSize(int newWidth, int newHeight, const int newMargins[4]) override;
    // Page Setup's values: the indent step, then the page size and margins
    // as SetPageSize takes them. True when the page changed. A change of the
    // indent step alone is saved with the document, so closing must not lose
    // it without asking: it marks the document changed outside the history
    // and tells the watchers so. A geometry the checks refuse
    // (kalto_page_geometry.h) changes nothing, and so does a page the
    // document would not fit on within the limits of its file (the watchers
    // are told DOCUMENT_REFUSED).
    bool ApplyPageSetup(const PageGeometry& setup);
    // Adds the Roman ("$r_page", "$r_count") and decimal ("$t_page",
    // "$t_count") page variables to those of the layout model.
    void SubstituteVariables(ByteString& text, int page) override;
    // Braille breaks after a '/' cell only where the print text has a slash
    // at the matching character, not where '/' is an ordinary braille cell.
    bool CanBreakAfterSlash(const Phrase* phrase, int offset) override;

    // The program's folder the document was made with, kept as it was given;
    // the document's own operations never consult it.
    const ByteString executableDirectory;

protected:
    // The default document's list, whose header shows the page number on
    // the right.
    void MakeBlankList() override;

private:
    // The display name becomes the next "doc%d.klt".
    void MakeUntitledName();

    ByteString path_;
    ByteString displayName_;
    TranslationMode newTextMode_;
    bool fullWidth_ = false;

    // Open, with the page a new document takes when there is no path; null:
    // the default page with the current indent step.
    bool OpenOn(const char* path, const PageGeometry* blankPage);

    // The cells of one phrase's braille after which a line may break at a
    // slash, worked out for the layout pass that asked (one translation of
    // the whole phrase answers every slash of it).
    const Phrase* slashPhrase_ = nullptr;
    long long slashPass_ = 0;
    std::vector<bool> slashBreaks_;
};

// The name of an undo step whose command gives none: "editing", translated.
extern ByteString DefaultUndoLabel;
// Numbers the untitled documents of the whole process, from 1.
extern int UntitledCounter;

// The edition's document, which the edition provides (the framework never
// names its class); the caller owns the result.
KaltoFile* NewDocument(const ByteString& executableDirectory);

// out becomes the braille letter sign and the lower-case Roman numeral of n,
// clamped into 1 .. 3999.
void FormatRomanNumeral(ByteString& out, int n);

#endif

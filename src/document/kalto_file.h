// KltFile: the document layer's base object. It owns the main node list, the
// page geometry, the laid-out page records, its own line cursor and the
// progress callbacks of reading and writing.
#ifndef KALTO_DOCUMENT_KALTO_FILE_H
#define KALTO_DOCUMENT_KALTO_FILE_H

#include "document/kalto_io.h"
#include "document/kalto_node.h"
#include "document/kalto_progress.h"
#include "foundation/kalto_array.h"
#include "foundation/kalto_string.h"

// The largest indent, spacing, padding, field width, page dimension or margin
// that layout, pagination and rendering take at face value. Damaged files and
// pasted data can carry any 32-bit value; beyond this they are taken as this
// many cells or lines, so one bad number can neither hang layout nor fill
// memory with blank lines.
const int kMaxLayoutValue = 10000;

// Clamps a value (computed in 64 bits) into [low, high].
int ClampLayoutValue(long long value, int low, int high);

class KltFile {
public:
    static const int kDefaultWidth = 40;
    static const int kDefaultHeight = 26;
    static const int kDefaultIndent = 2;

    KltFile();
    virtual ~KltFile();
    KltFile(const KltFile&) = delete;
    KltFile& operator=(const KltFile&) = delete;

    // Replaces the content by the default document: one section, one field,
    // one paragraph and one empty phrase on a 40 by 26 page without margins.
    // The indent step, the progress callbacks and the line cursor stay.
    virtual void New();
    // Changes the page size and margins (top, right, bottom, left), rescaling
    // every field's padding and requested width to the new width, and lays the
    // document out again. False, with nothing changed, when the values are the
    // current ones or are unusable (width or height below 1, a negative margin).
    virtual bool SetPageSize(int newWidth, int newHeight, const int newMargins[4]);

    int GetGeneration() const { return generation; }
    void SetReadProgress(ProgressCallback callback, void* data);
    void SetWriteProgress(ProgressCallback callback, void* data);

    // The geometry as layout, pagination and rendering use it: width and height
    // at least 1, margins at least 0, none above kMaxLayoutValue.
    int PageWidth() const;
    int PageHeight() const;
    int PageMargin(int index) const;

    // Lays out every section with its header and footer.
    void Relayout();
    // Places the fields that follow first (a section node, or the start marker
    // of a header or footer list) up to the next section node or the list end.
    void LayoutColumns(DocNode* first, int left, int right);

    enum MarginIndex { MARGIN_TOP = 0, MARGIN_RIGHT = 1, MARGIN_BOTTOM = 2, MARGIN_LEFT = 3 };

    // ---- The document file (kalto_file_xml.cpp) ----
    // Reads the document file at path (a C path for fopen). False, leaving a
    // new document made by New, when it cannot be opened or read.
    virtual bool Open(const char* path);
    // Writes the plain document file to path through a temporary file that
    // replaces it only when every write and the close succeeded, keeping the
    // old file's permission bits. False leaves the previous file intact.
    virtual bool Save(const char* path);
    // Replaces the content and geometry by the document the input holds and
    // lays it out. On any failure nothing of the input is kept: the document
    // becomes a new one made by New and the result is false.
    bool ReadXml(KltInput& in);
    // Writes the whole document file; false when the output failed.
    bool WriteXml(KltOutput& out);

    int generation;
    ProgressCallback readProgress;
    void* readProgressData;
    ProgressCallback writeProgress;
    void* writeProgressData;
    int width;
    int height;
    int margins[4];  // top (lines), right (cells), bottom (lines), left (cells)
    int indent;      // the step of the Indent More and Indent Less commands
    DocNode* head;   // start marker of the main list
    DocNode* tail;   // end marker of the main list
    int lineCount;
    PtrArray<PageInfo> pages;

private:
    void FreeList();
};

#endif

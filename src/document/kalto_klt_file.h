// KltFile: the document layer's base object. It owns the main node list, the
// page geometry, the laid-out page records, its own line cursor, the
// progress callbacks of reading and writing and the watchers that are told
// when it changes, so that whatever changes it can tell them.
#ifndef KALTO_DOCUMENT_KALTO_KLT_FILE_H
#define KALTO_DOCUMENT_KALTO_KLT_FILE_H

#include <vector>

#include "document/kalto_document_size.h"
#include "document/kalto_document_watch.h"
#include "document/kalto_io.h"
#include "document/kalto_limits.h"
#include "document/kalto_node.h"
#include "document/kalto_progress.h"
#include "document/kalto_row_index.h"
#include "foundation/kalto_array.h"
#include "foundation/kalto_string.h"

class LineCursor;
class XmlWriter;
struct PageGeometry;

// Where a section's rows begin, as pagination counted them.
struct SectionRow {
    DocNode* section;  // not owned
    int firstRow;
};

// Fields keep their share of the page: every field from first to the end of
// its list or chain gets of a page newWidth cells wide the share of padding
// and requested width it had of one oldWidth wide (within their limits; a
// width of 0, the rest of the line, stays, and no other falls below 1).
// Nothing changes when oldWidth gives no ratio.
void RescaleFields(DocNode* first, int newWidth, int oldWidth);

class KltFile : public DocumentWatchers {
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
    // every field's padding and requested width to the new width (within
    // their limits), and lays the document out again. False, with nothing
    // changed, when the values are the current ones or, with the indent step,
    // make a geometry Page Setup refuses (kalto_page_geometry.h), and when
    // the document would be past a limit of its file on that page
    // (RefuseChange tells the watchers).
    virtual bool SetPageSize(int newWidth, int newHeight, const int newMargins[4]);
    // The limit of its file the document would cross on the page (size and
    // margins; the indent step only as the checks take it), worked out by
    // laying it out there and back: nothing changes, the generation
    // included. None when it stays within, and for a geometry the checks
    // refuse or the page the document has.
    DocumentLimit PageLimit(const PageGeometry& page);

    // Replaces the page variables of a header or footer part for a page.
    virtual void SubstituteVariables(ByteString& text, int page);
    // Writes a decimal page number in the document's own way; the base leaves
    // it decimal.
    virtual void FormatNumber(ByteString& number);
    // Whether layout may break a line after the '/' at offset in the braille.
    virtual bool CanBreakAfterSlash(const Phrase* phrase, int offset);
    // Fits as much of the phrase from pos as room allows, moving pos and room
    // on and leaving in trailing the blanks that close what was placed; true
    // when the rest of the phrase was taken. force cuts at any cell.
    virtual bool FitPhrase(DocNode* node, int& pos, int& room, int& trailing, bool force);

    int GetGeneration() const { return generation_; }
    // The document's own cursor, left on row 0 by pagination: copy it, do not
    // move it.
    LineCursor* GetLineCursor() const { return lineCursor_; }
    // The rows of the whole document as pagination counted them.
    int LineCount() const { return lineCount_; }
    // The line entries of every field, header and footer as laid out, which
    // the document reader holds to kMaxDocumentLines.
    long long LineEntryCount() const;
    // The size of the document's file (kalto_document_size.h): the lines as
    // laid out; the nodes and bytes as the last change that noted them left
    // them, while the document was not laid out whole since, else measured
    // over the whole list. After a file was read they are only bounded from
    // above by what the reader read (exact, when given, says which), which
    // spares a walk of the whole list until a change comes near a limit.
    DocumentSize FileSize(bool* exact = nullptr);
    // FileSize with its nodes and bytes exact.
    DocumentSize ExactFileSize();
    // The same, measured over the whole list.
    DocumentSize MeasureFileSize() const;
    // A change whose size its maker worked out left the document's file at
    // size (nodes and bytes, exact or bounded from above; the lines are
    // always counted anew).
    void NoteFileSize(const DocumentSize& size, bool exact);
    // A change was refused, nothing changed, because it would have taken the
    // document past limit: the watchers are told (DOCUMENT_REFUSED, from
    // source), and LastRefusal says which limit until the next refusal.
    void RefuseChange(DocumentLimit limit, const void* source);
    DocumentLimit LastRefusal() const { return lastRefusal_; }
    // The changes refused so far, so that a caller can tell whether its own
    // was.
    int RefusalCount() const { return refusals_; }
    // Every section that has rows, in row order; rebuilt by Paginate.
    const std::vector<SectionRow>& SectionRows() const { return sectionRows_; }
    // Where the rows of every field begin, for line cursors made with it (the
    // document's own and its copies); rebuilt by Paginate, dropped by layout.
    const RowIndex& FieldRowIndex() const { return rowIndex_; }
    void SetReadProgress(ProgressCallback callback, void* data);
    void SetWriteProgress(ProgressCallback callback, void* data);

    // The geometry as layout, pagination and rendering use it: width and height
    // at least 1, margins at least 0, none above its limit.
    int PageWidth() const;
    int PageHeight() const;
    int PageMargin(int index) const;
    // The cells of a header or footer line: the page less its side margins,
    // at least 1.
    int HeaderFooterWidth() const;
    // The lines a page gives its header and footer together: the page less
    // its top and bottom margins and one line of text, 0 when none are left.
    int HeaderFooterRoom() const;
    // The step of the Indent More and Indent Less commands, in cells.
    int IndentStep() const { return indent_; }

    // Lays out every section with its header and footer, then paginates.
    void Relayout();
    // Lays out one section with its header and footer, without paginating.
    void LayoutSection(DocNode* section);
    // Places the fields that follow first (a section node, or the start marker
    // of a header or footer list) up to the next section node or the list end,
    // and lays out their paragraphs.
    void LayoutFields(DocNode* first, int left, int right);
    // Rebuilds the line entries of the paragraph's phrases for a field width.
    void LayoutParagraph(DocNode* paragraph, int fieldWidth);
    // The base fitting rule: lines end at blanks and after '-' or '/'.
    bool FitPhraseAtBreaks(DocNode* node, int& pos, int& room, int& trailing, bool force);
    // Divides the laid-out rows into pages: rebuilds pages, the line count and the
    // section ordinals, and raises the generation.
    void Paginate();
    // Lays out anew the paragraphs of one field from the one holding first to
    // the one holding last, and paginates as Paginate does. While the row
    // index is current, only those paragraphs are indexed again, so the cost
    // follows the edit and the page count rather than the section's length.
    // False, with nothing done, when first or last is not in the paragraphs
    // of a field with a record.
    bool RelayoutParagraphs(DocNode* first, DocNode* last);
    // The first row of a section that has rows, or -1 for any other node.
    // Valid for the generation pagination left.
    int SectionFirstRow(const DocNode* section) const;
    // The index into SectionRows of the section holding a row (clamped into
    // the document), or -1 when no section has rows.
    int SectionIndexAtRow(int row) const;
    // The row after a section's last one: the next section's first row, or
    // LineCount() for the last.
    int SectionEndRow(int index) const;
    // out becomes the text of page n (clamped into 1 .. page count): height
    // lines of width cells separated by "\n". Rendering many pages in order is
    // PageRenderer's job (kalto_render.h).
    void RenderPage(ByteString& out, int n);
    // out becomes the lines of a header or footer list for a page, each ending
    // in "\n": as many as the list takes on a page (CountHeaderLines), or its
    // first maxLines when fewer; empty for null.
    void RenderHeaderFooter(ByteString& out, DocNode* list, int page, int maxLines = -1);

    enum MarginIndex { MARGIN_TOP = 0, MARGIN_RIGHT = 1, MARGIN_BOTTOM = 2, MARGIN_LEFT = 3 };

    // ---- The document file (kalto_klt_file_xml.cpp) ----
    // Reads the document file at path (a C path for fopen). False, leaving a
    // new document made by New, when it cannot be opened or read.
    virtual bool Open(const char* path);
    // Writes the plain document file to path through a temporary file that
    // replaces it only when every write and the close succeeded, keeping the
    // old file's permission bits. False leaves the previous file intact.
    virtual bool Save(const char* path);
    // Replaces the content and geometry by the document the input holds and
    // lays it out. On any failure, a file beyond the document limits
    // (kalto_limits.h) included, nothing of the input is kept: the document
    // becomes a new one made by New and the result is false.
    bool ReadXml(KltInput& in);
    // Writes the whole document file; false when the output failed.
    bool WriteXml(KltOutput& out);

    // The start and end markers of the main list.
    DocNode* Head() const { return head_; }
    DocNode* Tail() const { return tail_; }
    // The laid-out pages, rebuilt by Paginate.
    const PtrArray<PageInfo>& Pages() const { return pages_; }

protected:
    // The indent step becomes step, as given: layout does not use it, and
    // the caller has checked it with the page (kalto_page_geometry.h).
    void SetIndentStep(int step) { indent_ = step; }
    // Replaces the content by the default document's list on page, indent
    // step included, and lays it out once; page is one the checks accept.
    void NewOnPage(const PageGeometry& page);
    // Replaces the main list by the default document's, without laying it
    // out; a document of its own kind adds to it.
    virtual void MakeBlankList();
    // Disposes of the whole main list; head and tail become null. The caller
    // puts a new list in place and lays it out.
    void FreeList();
    // A number of its own for each paragraph layout while it runs, 0 outside
    // one. The paragraph's phrases do not change while it is laid out, so
    // what the fitting hooks work out about a phrase holds while the number
    // stays.
    long long LayoutPass() const { return layoutPass_; }

private:
    // The page as the document holds it, raw, for the file, Page Setup and
    // the checks; layout reads it through PageWidth and the others.
    friend PageGeometry GeometryOf(const KltFile& document);
    // Lets tests give a document a page the checks would refuse, as a
    // damaged file once could (tests/document/doc_fixture.h).
    friend struct RawPageFields;
    // Lets tests put a list built by hand in place and give a document page
    // records pagination would not make (tests/document/doc_fixture.h).
    friend struct RawContentFields;
    // Lets benchmarks make the panes' caches cold without paginating
    // (bench/document/bench_document.h).
    friend struct GenerationBump;
    // Holds layout to a budget and gives back the generation.
    friend class LayoutTrial;

    // Divides the rows the current row index counts into pages: pages,
    // the section rows and the line count, and raises the generation.
    void PlacePages();
    // Lays out every section with its header and footer. With a budget (or a
    // LayoutTrial's), layout stops once it would add more line entries than
    // the budget holds, and the result is false: the document is then only
    // fit to be replaced or put back.
    bool LayoutAllSections(long long* budget);
    // SetPageSize and PageLimit: the page's size and margins laid out on
    // trial, kept only when keep is set and the document stays within its
    // limits. changed tells whether the page was taken.
    DocumentLimit ResizePage(const PageGeometry& page, bool keep, bool* changed);
    // The document file, or (nodes false) only what holds its elements:
    // the declaration and the root element.
    bool WriteFile(XmlWriter& writer, bool nodes) const;
    // The bytes of that root, which holds the page.
    long long RootBytes() const;

    DocNode* head_;  // start marker of the main list
    DocNode* tail_;  // end marker of the main list
    PtrArray<PageInfo> pages_;
    int lineCount_;
    std::vector<SectionRow> sectionRows_;
    RowIndex rowIndex_;
    int generation_;
    LineCursor* lineCursor_;  // owned
    ProgressCallback readProgress_;
    void* readProgressData_;
    ProgressCallback writeProgress_;
    void* writeProgressData_;
    int width_;
    int height_;
    int margins_[4];  // top (lines), right (cells), bottom (lines), left (cells)
    int indent_;      // the step of the Indent More and Indent Less commands

    long long* lineBudget_;            // line entries layout may still add; null: no limit
    long long headerFooterLines_ = 0;  // line entries of the headers and footers, counted by Paginate
    // Whole layouts so far (Relayout, a file read): the file size noted
    // holds while their count stays, for whatever changes the nodes without
    // noting the size (a file, a new document, a test) lays them out whole.
    long long wholeLayouts_ = 0;
    DocumentSize fileSize_;  // nodes and bytes (without the root's) noted at fileSizeLayouts_
    long long fileSizeLayouts_ = -1;
    bool fileSizeExact_ = false;
    DocumentLimit lastRefusal_ = DocumentLimit::None;
    int refusals_ = 0;
    long long layoutPass_ = 0;
    long long layoutPasses_ = 0;
};

// A change laid out on trial, to be kept only when the document stays within
// the limits of its file. While the trial lives, layout adds at most
// kMaxDocumentLines line entries in all and then stops, so that a change far
// past the limit costs no more than the limit; Restore, once the caller has
// put the document's nodes and page back as they were, lays the whole
// document out again and gives it back its generation, so that no watcher
// and no cache can tell the trial from no change. A trial inside another
// holds layout to its own budget.
class LayoutTrial {
public:
    explicit LayoutTrial(KltFile& document);
    ~LayoutTrial();
    LayoutTrial(const LayoutTrial&) = delete;
    LayoutTrial& operator=(const LayoutTrial&) = delete;

    // Whether layout would have added more line entries than the limit, and
    // stopped.
    bool Exhausted() const { return budget_ < 0; }
    void Restore();
    // Restore where layOut lays out again all that the trial laid out (held
    // to no budget: the one of an outer trial counts only what is laid out
    // under it).
    template <typename LayOut>
    void RestoreBy(LayOut layOut)
    {
        document_.lineBudget_ = nullptr;
        layOut();
        document_.lineBudget_ = &budget_;
        GiveBack();
    }

private:
    // The generation and the noted file size go back as they were.
    void GiveBack();

    KltFile& document_;
    long long* outer_;
    long long budget_;
    int generation_;
    long long wholeLayouts_;
    DocumentSize fileSize_;
    long long fileSizeLayouts_;
    bool fileSizeExact_;
};

#endif

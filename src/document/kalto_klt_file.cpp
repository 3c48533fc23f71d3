/*
 * Builds and replaces the document's node list, holds its page geometry and keeps account of the
 * size of its file. New content means a fresh list, then the geometry, then one Relayout, which
 * reads both. A page change is made on the live document, laid out under a LayoutTrial and
 * measured, then either noted as the new size or undone and laid out again. A noted size holds
 * only while the count of whole layouts stands where it was noted.
 */
#include "document/kalto_klt_file.h"

#include <algorithm>
#include <initializer_list>
#include <vector>

#include "document/kalto_line_cursor.h"
#include "document/kalto_page_geometry.h"

namespace {

// newWidth × value / oldWidth without overflow, kept within [low, high].
int Rescale(int value, int newWidth, int oldWidth, int low, int high)
{
    // The division drops the fraction: 3 cells of 40 become 180 / 40 = 4 on a page of 60.
    long long scaled = static_cast<long long>(newWidth) * value / oldWidth;
    return ClampLayoutValue(scaled, low, high);
}

}  // namespace

void RescaleFields(DocNode* first, int newWidth, int oldWidth)
{
    // A damaged old width gives no ratio.
    if (oldWidth <= 0)
        return;
    for (DocNode* n = first; n; n = n->Next()) {
        ColumnInfo* column = n->AsColumn();
        if (!column)
            continue;
        column->padding = Rescale(column->padding, newWidth, oldWidth, 0, kMaxFieldPadding);
        // 0 stands for the rest of the line, so a real width must not reach it: 1 cell of 40 on a
        // page of 20 divides to 0 and is raised to 1.
        if (column->width != 0)
            column->width = Rescale(column->width, newWidth, oldWidth, 1, kMaxFieldWidth);
    }
}

KltFile::KltFile()
    : head_(nullptr), tail_(nullptr), lineCount_(0), generation_(0), lineCursor_(new LineCursor(&rowIndex_)),
      readProgress_(nullptr), readProgressData_(nullptr), writeProgress_(nullptr), writeProgressData_(nullptr),
      width_(kDefaultWidth), height_(kDefaultHeight), margins_{0, 0, 0, 0}, indent_(kDefaultIndent),
      lineBudget_(nullptr)
{
    // While a constructor runs, virtual calls stop at this class, so a derived MakeBlankList is
    // not reached from here.
    KltFile::New();
}

KltFile::~KltFile()
{
    pages_.Clear();
    delete lineCursor_;
    FreeList();
}

void KltFile::FreeList()
{
    rowIndex_.Invalidate();
    FreeNodeList(head_);
    head_ = nullptr;
    tail_ = nullptr;
}

void KltFile::New()
{
    PageGeometry page;
    page.indent = indent_;
    NewOnPage(page);
}

void KltFile::NewOnPage(const PageGeometry& page)
{
    MakeBlankList();
    ++generation_;
    width_ = page.width;
    height_ = page.height;
    std::copy(page.margins, page.margins + 4, margins_);
    indent_ = page.indent;
    Relayout();
}

void KltFile::MakeBlankList()
{
    FreeList();
    tail_ = DocNode::InitMarker(true);
    head_ = DocNode::InitMarker(false);
    DocNode::InsertAfter(head_, tail_, tail_);
    DocNode* section = DocNode::InitSection(new SectionInfo);
    DocNode* column = DocNode::InitColumn(new ColumnInfo);
    DocNode* paragraph = DocNode::InitParagraph(new ParagraphInfo);
    DocNode* phrase = DocNode::InitPhrase(new Phrase);
    for (DocNode* node : {section, column, paragraph, phrase})
        DocNode::InsertBefore(node, node, tail_);
}

bool KltFile::SetPageSize(int newWidth, int newHeight, const int newMargins[4])
{
    PageGeometry page = GeometryOf(*this);
    page.width = newWidth;
    page.height = newHeight;
    std::copy(newMargins, newMargins + 4, page.margins);
    bool changed = false;
    const DocumentLimit limit = ResizePage(page, true, &changed);
    if (limit != DocumentLimit::None)
        RefuseChange(limit, nullptr);
    return changed;
}

DocumentLimit KltFile::PageLimit(const PageGeometry& page)
{
    bool changed = false;
    return ResizePage(page, false, &changed);
}

DocumentLimit KltFile::ResizePage(const PageGeometry& page, bool keep, bool* changed)
{
    *changed = false;
    // Taking over the caller's indent step makes the comparison below one of size and margins
    // alone: a page that differs only in its step counts as the current one.
    PageGeometry resized = GeometryOf(*this);
    resized.indent = page.indent;
    if (CheckPageGeometry(page) != PageGeometryFault::None || page == resized)
        return DocumentLimit::None;
    // Measured while the old page still stands, and exactly, since an upper bound could misjudge
    // whether this change crosses a limit.
    const DocumentSize before = ExactFileSize();
    const PageGeometry old = GeometryOf(*this);
    // What the fields held, to be put back when the page is not kept: the
    // rescaling loses what the narrower page cannot hold.
    std::vector<ColumnInfo> fields;
    for (const DocNode* n = head_; n; n = n->Next()) {
        if (const ColumnInfo* column = n->AsColumn())
            fields.push_back(*column);
    }
    // Fields keep their share of the page.
    RescaleFields(head_, page.width, width_);
    width_ = page.width;
    height_ = page.height;
    std::copy(page.margins, page.margins + 4, margins_);
    LayoutTrial trial(*this);
    Relayout();
    // The fields' widths are written with them, so the bytes change too.
    const DocumentSize after = MeasureFileSize();
    // An exhausted trial stopped part way, so the size measured after it means nothing and the
    // line limit is reported instead.
    const DocumentLimit limit = trial.Exhausted() ? DocumentLimit::Lines : LimitCrossed(before, after);
    // Records and page go back before Restore, which lays out from them. Scaling back would not
    // do: a width of 25 on 40 cells becomes 12 on 20, and only 24 on 40 again.
    if (!keep || limit != DocumentLimit::None) {
        size_t i = 0;
        for (DocNode* n = head_; n && i < fields.size(); n = n->Next()) {
            if (ColumnInfo* column = n->AsColumn())
                *column = fields[i++];
        }
        width_ = old.width;
        height_ = old.height;
        std::copy(old.margins, old.margins + 4, margins_);
        trial.Restore();
        return limit;
    }
    NoteFileSize(after, true);
    *changed = true;
    return DocumentLimit::None;
}

long long KltFile::LineEntryCount() const
{
    if (rowIndex_.IsCurrent())
        return rowIndex_.EntryCount() + headerFooterLines_;
    // Between a layout and the pagination after it: every entry counted.
    long long entries = 0;
    for (const DocNode* n = head_; n; n = n->Next()) {
        entries += LineBreakCount(n);
        if (const SectionInfo* info = n->AsSection())
            entries += ListLineEntries(info->header) + ListLineEntries(info->footer);
    }
    return entries;
}

DocumentSize KltFile::FileSize(bool* exact)
{
    if (fileSizeLayouts_ != wholeLayouts_)
        NoteFileSize(MeasureFileSize(), true);
    if (exact)
        *exact = fileSizeExact_;
    // The root element holds the page, which changes outside any edit.
    DocumentSize size = fileSize_;
    size.bytes += RootBytes();
    size.lines = LineEntryCount();
    return size;
}

DocumentSize KltFile::ExactFileSize()
{
    bool exact = false;
    const DocumentSize size = FileSize(&exact);
    if (exact)
        return size;
    NoteFileSize(MeasureFileSize(), true);
    return FileSize();
}

// The size must belong to the page now set, because the present root's bytes are taken off: 5000
// with a root of 200 is kept as 4800, and FileSize adds the root as it is when asked.
void KltFile::NoteFileSize(const DocumentSize& size, bool exact)
{
    fileSize_ = size;
    fileSize_.bytes -= RootBytes();
    fileSizeLayouts_ = wholeLayouts_;
    fileSizeExact_ = exact;
}

void KltFile::RefuseChange(DocumentLimit limit, const void* source)
{
    // Recorded before the watchers run, so that they can already ask which limit it was.
    lastRefusal_ = limit;
    ++refusals_;
    NotifyWatchers(DocumentChange{DOCUMENT_REFUSED, source});
}

// Saves the generation and the size note, but not the nodes or the page, which the caller must put
// back. The budget in force is remembered too, so nested trials must end innermost first.
LayoutTrial::LayoutTrial(KltFile& document)
    : document_(document), outer_(document.lineBudget_), budget_(kMaxDocumentLines), generation_(document.generation_),
      wholeLayouts_(document.wholeLayouts_), fileSize_(document.fileSize_), fileSizeLayouts_(document.fileSizeLayouts_),
      fileSizeExact_(document.fileSizeExact_)
{
    document_.lineBudget_ = &budget_;
}

LayoutTrial::~LayoutTrial()
{
    document_.lineBudget_ = outer_;
}

void LayoutTrial::Restore()
{
    RestoreBy([this] { document_.Relayout(); });
}

// Has to follow the layout, which moves the counts on: with a size noted at layout 7, the trial
// and the restoring make 9, and going back to 7 lets the note hold again.
void LayoutTrial::GiveBack()
{
    document_.generation_ = generation_;
    document_.wholeLayouts_ = wholeLayouts_;
    document_.fileSize_ = fileSize_;
    document_.fileSizeLayouts_ = fileSizeLayouts_;
    document_.fileSizeExact_ = fileSizeExact_;
}

void KltFile::SetReadProgress(ProgressCallback callback, void* data)
{
    readProgress_ = callback;
    readProgressData_ = data;
}

void KltFile::SetWriteProgress(ProgressCallback callback, void* data)
{
    writeProgress_ = callback;
    writeProgressData_ = data;
}

int KltFile::PageWidth() const
{
    return ClampLayoutValue(width_, 1, kMaxPageWidth);
}

int KltFile::PageHeight() const
{
    return ClampLayoutValue(height_, 1, kMaxPageHeight);
}

int KltFile::PageMargin(int index) const
{
    if (index < 0 || index > 3)
        return 0;
    return ClampLayoutValue(margins_[index], 0, kMaxPageMargin);
}

int KltFile::HeaderFooterWidth() const
{
    // Side margins may together exceed the page: a width of 5 less 3 and 4 is -2, raised to 1.
    return std::max(PageWidth() - PageMargin(MARGIN_LEFT) - PageMargin(MARGIN_RIGHT), 1);
}

int KltFile::HeaderFooterRoom() const
{
    return std::max(PageHeight() - PageMargin(MARGIN_TOP) - PageMargin(MARGIN_BOTTOM) - 1, 0);
}

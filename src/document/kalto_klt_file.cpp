#include "document/kalto_klt_file.h"

#include <algorithm>
#include <initializer_list>

#include "document/kalto_line_cursor.h"
#include "document/kalto_page_geometry.h"

namespace {

// newWidth × value / oldWidth without overflow, kept within [low, high].
int Rescale(int value, int newWidth, int oldWidth, int low, int high)
{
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
    if (CheckPageGeometry(page) != PageGeometryFault::None || page == GeometryOf(*this))
        return false;

    RescaleFields(head_, newWidth, width_);
    width_ = newWidth;
    height_ = newHeight;
    std::copy(newMargins, newMargins + 4, margins_);
    Relayout();
    return true;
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
    return std::max(PageWidth() - PageMargin(MARGIN_LEFT) - PageMargin(MARGIN_RIGHT), 1);
}

int KltFile::HeaderFooterRoom() const
{
    return std::max(PageHeight() - PageMargin(MARGIN_TOP) - PageMargin(MARGIN_BOTTOM) - 1, 0);
}

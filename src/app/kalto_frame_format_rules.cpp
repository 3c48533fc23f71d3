#include "app/kalto_frame_format_rules.h"

#include <algorithm>

#include "document/kalto_klt_file.h"

namespace {

// The item's place in the record; the alignment first, then the indents and
// the spacings.
template <typename Info>
auto& ItemOf(Info& info, int item)
{
    if (item <= 0)
        return info.align;
    if (item <= 3)
        return info.indents[item - 1];
    return info.spacings[std::min(item, 6) - 4];
}

// One property of the sections: kept, as a mask flag, when it comes back as
// the sections share it; changed otherwise. Unspecified ones change nothing.
bool NumberChanges(int gathered, int differs, int answer, int& answerFlag)
{
    if (answerFlag)
        return false;
    if (!differs && answer == gathered) {
        answerFlag = 1;
        return false;
    }
    return true;
}

bool ListChanges(DocNode* gathered, const DocNode* differs, DocNode* answer, DocNode*& answerMark)
{
    if (answerMark)
        return false;
    if (!differs && NodeListsEqual(answer, gathered)) {
        answerMark = DocNode::InitMarker(false);
        return false;
    }
    return true;
}

}  // namespace

int ParagraphItem(const ParagraphInfo& info, int item)
{
    return ItemOf(info, item);
}

int& ParagraphItem(ParagraphInfo& info, int item)
{
    return ItemOf(info, item);
}

bool ParagraphAnswerChanges(const ParagraphInfo& gathered, const ParagraphInfo& differs, const ParagraphInfo& answer,
                            const ParagraphInfo& unspecified)
{
    for (int item = 0; item < kParagraphItemCount; ++item) {
        if (ParagraphItem(unspecified, item))
            continue;
        if (ParagraphItem(differs, item) || ParagraphItem(answer, item) != ParagraphItem(gathered, item))
            return true;
    }
    return false;
}

bool SectionAnswerChanges(const SectionInfo& gathered, const SectionInfo& mask, const SectionInfo& answer,
                          SectionInfo& answerMask)
{
    // Every property is decided, so that each unchanged one is marked.
    bool changed = NumberChanges(gathered.pageNumber, mask.pageNumber, answer.pageNumber, answerMask.pageNumber);
    changed = NumberChanges(gathered.pageBreak, mask.pageBreak, answer.pageBreak, answerMask.pageBreak) || changed;
    changed = ListChanges(gathered.header, mask.header, answer.header, answerMask.header) || changed;
    changed = ListChanges(gathered.footer, mask.footer, answer.footer, answerMask.footer) || changed;
    return changed;
}

FieldArea UsableFieldArea(const KltFile& document)
{
    int left = document.PageMargin(KltFile::MARGIN_LEFT);
    int right = document.PageMargin(KltFile::MARGIN_RIGHT);
    return FieldArea{left, std::max(0, document.PageWidth() - left - right)};
}

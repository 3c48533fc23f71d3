#include "dialogs/kalto_section_rules.h"

#include <wx/translation.h>

#include "document/kalto_limits.h"
#include "dialogs/kalto_number_field.h"
#include "document/kalto_file.h"
#include "document/kalto_header.h"

namespace {

int ListButton(const DocNode* value, const DocNode* mask)
{
    if (mask)
        return LIST_BUTTON_UNSPECIFIED;
    return value ? LIST_BUTTON_CUSTOM : LIST_BUTTON_FROM_PREVIOUS;
}

void Replace(DocNode*& list, DocNode* by)
{
    FreeNodeList(list);
    list = by;
}

void StoreList(int button, DocNode* working, DocNode*& value, DocNode*& mask)
{
    Replace(value, button == LIST_BUTTON_CUSTOM ? CloneNodeList(working) : nullptr);
    Replace(mask, button == LIST_BUTTON_UNSPECIFIED ? DocNode::InitMarker(false) : nullptr);
}

}  // namespace

RuleMessage ValidateSectionControls(const SectionControls& controls)
{
    if (controls.checkState == SECTION_CHECK_ON && ReadFieldNumber(controls.pageNumberText) > kMaxPageNumber)
        return RuleMessage(wxTRANSLATE("New page number cannot be greater than %d."), kMaxPageNumber);
    return RuleMessage();
}

SectionDialogModel::SectionDialogModel() : header_(nullptr), footer_(nullptr) {}

SectionDialogModel::~SectionDialogModel()
{
    FreeNodeList(header_);
    FreeNodeList(footer_);
}

SectionControls SectionDialogModel::Load(const SectionInfo& values, const SectionInfo& mask)
{
    SectionControls controls;
    if (mask.pageNumber)
        controls.checkState = SECTION_CHECK_UNDETERMINED;
    else
        controls.checkState = values.pageNumber > 0 ? SECTION_CHECK_ON : SECTION_CHECK_OFF;
    controls.pageNumberText = FieldNumberText(values.pageNumber);
    controls.pageBreakButton = mask.pageBreak ? kPageBreakUnspecifiedButton : values.pageBreak & 3;
    controls.headerButton = ListButton(values.header, mask.header);
    controls.footerButton = ListButton(values.footer, mask.footer);
    Replace(header_, values.header ? CloneNodeList(values.header) : MakeHeaderList("", "", ""));
    Replace(footer_, values.footer ? CloneNodeList(values.footer) : MakeHeaderList("", "", ""));
    return controls;
}

void SectionDialogModel::Store(const SectionControls& controls, SectionInfo& values, SectionInfo& mask) const
{
    mask.pageNumber = controls.checkState == SECTION_CHECK_UNDETERMINED ? 1 : 0;
    values.pageNumber = 0;
    if (controls.checkState == SECTION_CHECK_ON) {
        int number = ReadFieldNumber(controls.pageNumberText);
        values.pageNumber = number < 0 ? 0 : number > kMaxPageNumber ? kMaxPageNumber : number;
    }
    int button = controls.pageBreakButton;
    if (button >= 0 && button <= kPageBreakUnspecifiedButton) {
        values.pageBreak = button & 3;
        mask.pageBreak = button >> 2;
    }
    StoreList(controls.headerButton, header_, values.header, mask.header);
    StoreList(controls.footerButton, footer_, values.footer, mask.footer);
}

void SectionDialogModel::GetTexts(bool footer, ByteString& left, ByteString& centre, ByteString& right) const
{
    GetHeaderTexts(WorkingList(footer), left, centre, right);
}

void SectionDialogModel::SetTexts(bool footer, const char* left, const char* centre, const char* right)
{
    Replace(Working(footer), MakeHeaderList(left, centre, right));
}

void SectionDialogModel::RenderPreview(KltFile& document, bool footer, int listButton, ByteString& out) const
{
    if (PreviewEnabled(listButton))
        document.RenderHeaderFooter(out, WorkingList(footer), 1);
    else
        out.Clear();
}

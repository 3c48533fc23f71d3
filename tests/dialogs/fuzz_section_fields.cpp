// Fuzz target: the Section Properties dialog's fields through its rules, as a
// user fills them: the values and mask it is loaded with, the New Page
// Number box and field, the page-break, header and footer buttons, and
// texts typed into the header and footer dialog (any bytes, line feeds
// included). The controls loaded are ones the dialog has; texts read back
// from a working list give that list again; a preview shows only a Custom
// list, as whole lines of the page; what OK accepts is stored as records the
// document takes, and a document whose first section takes them still lies
// within its pages.
//
// Input: fields split at 0x1E. Field 0 holds choices (a byte each: check
// state, page-break button, header button, footer button, page width, page
// height, what the loaded values hold); field 1 is the page-number text;
// fields 2 to 7 the header's and the footer's left, centre and right texts.
#include <cstdint>
#include <vector>

#include "../document/page_bounds.h"
#include "../fuzz/fuzz_support.h"
#include "dialogs/kalto_section_rules.h"
#include "document/kalto_header.h"
#include "document/kalto_limits.h"

namespace {

bool IsButton(int button, int last)
{
    return button >= -1 && button <= last;
}

// The list the header or footer button leaves in the two records.
void RequireListAsItsButton(int button, const DocNode* value, const DocNode* mask)
{
    if (button == LIST_BUTTON_CUSTOM)
        Require(value && !mask);
    else if (button == LIST_BUTTON_UNSPECIFIED)
        Require(!value && mask);
    else if (button == LIST_BUTTON_FROM_PREVIOUS)
        Require(!value && !mask);
}

// Texts read back from a working list, made into the list again, read back
// the same.
void RequireTextsRoundTrip(SectionDialogModel& model, bool footer)
{
    ByteString texts[3];
    model.GetTexts(footer, texts[0], texts[1], texts[2]);
    model.SetTexts(footer, texts[0].Data(), texts[1].Data(), texts[2].Data());
    ByteString again[3];
    model.GetTexts(footer, again[0], again[1], again[2]);
    for (int i = 0; i < 3; ++i)
        Require(again[i] == texts[i]);
}

// A preview is whole lines as wide as the page, and only of a Custom list.
void RequirePreview(SectionDialogModel& model, KltFile& doc, bool footer, int button)
{
    ByteString preview;
    model.RenderPreview(doc, footer, button, preview);
    if (!PreviewEnabled(button)) {
        Require(preview.Length() == 0);
        return;
    }
    int start = 0;
    for (int i = 0; i < preview.Length(); ++i) {
        if (preview.At(i) != '\n')
            continue;
        Require(i - start == doc.PageWidth());
        start = i + 1;
    }
    Require(start == preview.Length());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 4096)
        return 0;
    const std::vector<ByteString> f = SplitFields(data, size, 8);
    const ByteString& choices = f[0];

    KltFile doc;
    const int none[4] = {0, 0, 0, 0};
    doc.SetPageSize(3 + choices.At(4) % 60, 1 + choices.At(5) % 30, none);

    SectionInfo values;
    SectionInfo mask;
    const int loaded = choices.At(6);
    values.pageBreak = loaded & 3;
    mask.pageBreak = (loaded >> 2) & 1;
    values.pageNumber = loaded & 8 ? (loaded >> 4) * 1000 : 0;
    if (loaded & 16)
        values.header = MakeHeaderList(f[2].Data(), f[3].Data(), f[4].Data());
    if (loaded & 32)
        values.footer = MakeHeaderList(f[5].Data(), "", "$page");
    if (loaded & 64)
        mask.header = DocNode::InitMarker(false);

    SectionDialogModel model;
    SectionControls controls = model.Load(values, mask);
    Require(controls.checkState >= SECTION_CHECK_OFF && controls.checkState <= SECTION_CHECK_UNDETERMINED);
    Require(IsButton(controls.pageBreakButton, kPageBreakUnspecifiedButton));
    Require(IsButton(controls.headerButton, LIST_BUTTON_UNSPECIFIED));
    Require(IsButton(controls.footerButton, LIST_BUTTON_UNSPECIFIED));
    RequireTextsRoundTrip(model, false);
    RequireTextsRoundTrip(model, true);

    // What the user types and clicks.
    controls.checkState = choices.At(0) % 3;
    controls.pageNumberText = f[1];
    controls.pageBreakButton = choices.At(1) % 6 - 1;
    controls.headerButton = choices.At(2) % 4 - 1;
    controls.footerButton = choices.At(3) % 4 - 1;
    if (choices.At(2) & 4)
        model.SetTexts(false, f[2].Data(), f[3].Data(), f[4].Data());
    if (choices.At(3) & 4)
        model.SetTexts(true, f[5].Data(), f[6].Data(), f[7].Data());
    RequireTextsRoundTrip(model, false);
    RequireTextsRoundTrip(model, true);
    RequirePreview(model, doc, false, controls.headerButton);
    RequirePreview(model, doc, true, controls.footerButton);

    if (ValidateSectionControls(controls))
        return 0;
    model.Store(controls, values, mask);
    Require(values.pageNumber >= 0 && values.pageNumber <= kMaxPageNumber);
    Require(values.pageBreak >= 0 && values.pageBreak <= 3 && (mask.pageBreak == 0 || mask.pageBreak == 1));
    Require(mask.pageNumber == 0 || mask.pageNumber == 1);
    RequireListAsItsButton(controls.headerButton, values.header, mask.header);
    RequireListAsItsButton(controls.footerButton, values.footer, mask.footer);

    // The first section takes what was stored, as applying it does.
    SectionInfo& section = *doc.Head()->Next()->AsSection();
    section.CopyFrom(values);
    doc.Relayout();
    Require(PageOutsideItsBounds(doc).empty());
    return 0;
}

// Fuzz target: whatever a user types into the dialogs' fields, and whatever
// candidate list a translation hands back. The input is split at 0x1E into
// field texts; every rule must answer without a crash and keep its promises.
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "../fuzz/fuzz_support.h"
#include "dialogs/kalto_custom_translation_rules.h"
#include "dialogs/kalto_field_layout_rules.h"
#include "dialogs/kalto_find_rules.h"
#include "dialogs/kalto_goto_rules.h"
#include "dialogs/kalto_manual_translation_rules.h"
#include "dialogs/kalto_number_field.h"
#include "dialogs/kalto_page_setup_rules.h"
#include "dialogs/kalto_paragraph_rules.h"
#include "dialogs/kalto_preview_rules.h"
#include "dialogs/kalto_print_rules.h"

namespace {

void FieldLayout(const std::vector<ByteString>& f)
{
    int left = ReadFieldNumber(f[0]) & 63;
    int width = (ReadFieldNumber(f[1]) & 63) + 1;
    FieldLayoutModel model(left, width);
    // Each byte of the last field is one operation on the list.
    for (int i = 0; i < f[7].Length() && i < 64; ++i) {
        int op = f[7].At(i);
        model.Select((op >> 2) % 8 - 1);
        switch (op & 3) {
        case 0: model.Insert(); break;
        case 1: model.Delete(); break;
        default: {
            FieldSpan span = ReadFieldProperties(f[2 + i % 4], f[3 + i % 4]);
            if (!ValidateFieldProperties(span))
                model.ApplyEdit(span);
        }
        }
        for (int k = 0; k < model.Count(); ++k)
            model.ItemText(k, 2);
    }
    PtrArray<ColumnInfo> columns;
    model.GetFields(columns);
    // Fields made in the dialog are at least a cell wide, in order, and
    // never overlap: what the pane takes as a layout.
    Require(!model.ValidateOk());
    for (int k = 0; k < columns.Count(); ++k) {
        Require(columns[k]->actualWidth >= 1 && columns[k]->x >= left);
        Require(columns[k]->x + columns[k]->actualWidth <= left + width);
        Require(k == 0 || columns[k]->x >= columns[k - 1]->x + columns[k - 1]->actualWidth);
    }
}

void Translation(const std::vector<ByteString>& f)
{
    CustomTranslationStart start;
    if (ChooseCustomTranslationStart(PaneKind::Text, f[0], ReadFieldNumber(f[1]), &f[2], start)) {
        CustomTranslationText text(start.text);
        for (int i = 0; i < 4; ++i)
            text.Reduce();
        Require(text.Length() >= 0);
    }
    int take = ReadFieldNumber(f[3]);
    ManualTranslation manual(true, f[4], [&](ByteString& out, const char*, int, TranslationMode) {
        out = f[5];
        return take;
    });
    manual.Restart(TranslationMode::ComputerBraille);
    manual.Retry(TranslationMode::Cantonese);
    Require(manual.CurrentLength() >= 0 && manual.CurrentLength() <= f[4].CharCount());
    for (const Candidate& candidate : ParseCandidates(f[5]))
        Require(candidate.label.Length() >= candidate.word.Length());
}

// What OK accepts of the print range and copies prints at least one page
// of the document, and a count of copies the print makes.
void PrintRangeAndCopies(const std::vector<ByteString>& f)
{
    const int maxPage = ReadFieldNumber(f[6]) % 2000;
    const PrintRange opened{true, 1, maxPage, 1};
    const PrintRangeFields fields{f[7].Length() % 2 == 0, f[0], f[1], f[2]};
    const PrintRangeCheck check = CheckPrintRange(ReadPrintRange(fields, opened, 1, maxPage), 1, maxPage);
    if (check.refused) {
        Require(check.field != PrintField::None);
        return;
    }
    Require(check.field == PrintField::None);
    Require(check.range.copies >= 1 && check.range.copies <= kMaxPrintCopies);
    if (!check.range.allPages && maxPage >= 1)
        Require(check.range.from >= 1 && check.range.from <= check.range.to && check.range.to <= maxPage);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 4096)
        return 0;
    std::vector<ByteString> f = SplitFields(data, size, 8);

    ReadOptionalNumber(f[0]);
    UnescapeSearchText(f[0]);
    ValidateGoto(GotoFields{f[0], f[1], f[2]}, GotoLimits{3, 26, 40});

    PageSetupFields page;
    page.width = f[0];
    page.height = f[1];
    for (int i = 0; i < 4; ++i)
        page.margins[i] = f[2 + i];
    page.indent = f[6];
    PageSetup setup = ReadPageSetupFields(page);
    if (!ValidatePageSetup(setup))
        Require(setup.width >= 1 && setup.indent < setup.width && setup.margins[1] + setup.margins[3] < setup.width);

    ParagraphFields paragraph;
    paragraph.alignButton = ReadFieldNumber(f[0]);
    for (int i = 0; i < 3; ++i) {
        paragraph.indents[i] = f[1 + i];
        paragraph.spacings[i] = f[4 + i];
    }
    ParagraphInfo values;
    ParagraphInfo differs;
    ReadParagraphFields(paragraph, values, differs);
    ValidateParagraph(values, differs);

    PreviewPage preview = ChoosePreviewPage(PreviewFieldTarget(f[0], 1), ReadFieldNumber(f[1]), 0);
    Require(preview.page >= 0);

    FieldLayout(f);
    Translation(f);
    PrintRangeAndCopies(f);
    return 0;
}

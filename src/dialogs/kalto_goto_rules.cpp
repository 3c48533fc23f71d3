/*
 * Converts the field texts to numbers and checks them against limits copied from the document.
 * ValidateGoto reads through ReadGotoFields, so the numbers checked are those the dialog later
 * returns.
 */
#include "dialogs/kalto_goto_rules.h"

#include <wx/translation.h>

#include "dialogs/kalto_number_field.h"
#include "document/kalto_klt_file.h"

GotoLimits GotoLimitsOf(const KltFile* document)
{
    if (!document)
        return GotoLimits{0, 0, 0};
    return GotoLimits{document->Pages().Count(), document->PageHeight(), document->PageWidth()};
}

namespace {

// An empty field stands for the first row or column.
int ReadOneBased(const ByteString& text)
{
    OptionalNumber number = ReadOptionalNumber(text);
    return number.unspecified ? 1 : number.value;
}

bool InRange(int value, int high)
{
    // A limit of 0 lets no value through, so without a document every page is refused.
    return value >= 1 && value <= high;
}

}  // namespace

GotoTarget ReadGotoFields(const GotoFields& fields)
{
    return GotoTarget{ReadFieldNumber(fields.page), ReadOneBased(fields.row), ReadOneBased(fields.column)};
}

RuleMessage ValidateGoto(const GotoFields& fields, const GotoLimits& limits)
{
    GotoTarget target = ReadGotoFields(fields);
    if (!InRange(target.page, limits.pageCount))
        return RuleMessage(wxTRANSLATE("Page number must be between %d and %d."), 1, limits.pageCount);
    if (!InRange(target.row, limits.pageHeight))
        return RuleMessage(wxTRANSLATE("Row offset must be between %d and %d."), 1, limits.pageHeight);
    // With limits of 10 pages, 25 rows and 40 cells, the fields "3", "" and "41" read as 3, 1 and
    // 41: page and row pass, and the column is refused with the range 1 to 40.
    if (!InRange(target.column, limits.pageWidth))
        return RuleMessage(wxTRANSLATE("Column offset must be between %d and %d."), 1, limits.pageWidth);
    return RuleMessage();
}

/*
 * Two stateless functions turn a field's text into a wanted page, then into a page of the
 * document: 9 wanted of 5 gives 5, Next disabled.
 */
#include "dialogs/kalto_preview_rules.h"

#include "dialogs/kalto_number_field.h"

PreviewPage ChoosePreviewPage(long long wanted, int count, int shownPage)
{
    if (count <= 0)
        return PreviewPage{0, false, false, false};
    int page = wanted <= 0 ? 1 : wanted < count ? static_cast<int>(wanted) : count;
    return PreviewPage{page, page > 1, page < count, page != shownPage};
}

long long PreviewFieldTarget(const ByteString& fieldText, int step)
{
    return static_cast<long long>(ReadFieldNumber(fieldText)) + step;
}

// The Page Setup dialog without its window: reading its seven fields and
// the checks that both OK and Save As Defaults run. The checks take plain
// numbers, so the page geometry read from the configuration passes the same
// ones.
#ifndef KALTO_DIALOGS_KALTO_PAGE_SETUP_RULES_H
#define KALTO_DIALOGS_KALTO_PAGE_SETUP_RULES_H

#include "dialogs/kalto_rule_message.h"
#include "document/kalto_page_geometry.h"
#include "foundation/kalto_string.h"

// The dialog's seven values are the document's page geometry.
using PageSetup = PageGeometry;

// The fields' texts in UTF-8, in the order the values travel.
struct PageSetupFields {
    ByteString width;
    ByteString height;
    ByteString margins[4];  // top, right, bottom, left
    ByteString indent;
};

// Pairs each value of setup with its slot in other (the fields' texts, the
// stored keys, ...), in the order the values travel: each(value, slot).
template <typename Setup, typename Slots, typename Each>
void ForEachPageSetupValue(Setup& setup, Slots& other, Each each)
{
    each(setup.width, other.width);
    each(setup.height, other.height);
    for (int i = 0; i < 4; ++i)
        each(setup.margins[i], other.margins[i]);
    each(setup.indent, other.indent);
}

PageSetup ReadPageSetupFields(const PageSetupFields& fields);
PageSetupFields PageSetupFieldTexts(const PageSetup& setup);

// The message of the first failing check of CheckPageGeometry: the seven of
// the page setup in their order (width, height, margins not negative, room
// between the side margins, room between top and bottom, indent positive,
// indent below the width), then the largest page width and height; no
// message when all pass.
RuleMessage ValidatePageSetup(const PageSetup& setup);

#endif

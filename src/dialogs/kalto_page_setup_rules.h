// The Page Setup dialog without its window: reading its seven fields and
// the checks that both OK and Save As Defaults run. The checks take plain
// numbers, so the page geometry read from the configuration passes the same
// ones.
#ifndef KALTO_DIALOGS_KALTO_PAGE_SETUP_RULES_H
#define KALTO_DIALOGS_KALTO_PAGE_SETUP_RULES_H

#include "dialogs/kalto_rule_message.h"
#include "foundation/kalto_string.h"

struct PageSetup {
    int width;       // cells per line
    int height;      // lines per page
    int margins[4];  // the document's order: top, right, bottom, left
    int indent;      // the indent step in cells
};

// The fields' texts in UTF-8, in the order the values travel.
struct PageSetupFields {
    ByteString width;
    ByteString height;
    ByteString margins[4];  // top, right, bottom, left
    ByteString indent;
};

PageSetup ReadPageSetupFields(const PageSetupFields& fields);
PageSetupFields PageSetupFieldTexts(const PageSetup& setup);

// The first failing check: the seven of the page setup in their order
// (width, height, margins not negative, room between the side margins,
// room between top and bottom, indent positive, indent below the width),
// then the largest page width and height; no message when all pass.
RuleMessage ValidatePageSetup(const PageSetup& setup);

#endif

// The Page Setup dialog without its window: reading its seven fields and
// the checks that both OK and Save As Defaults run. The checks take plain
// numbers, so the page geometry read from the configuration passes the same
// ones.
#ifndef KALTO_DIALOGS_KALTO_PAGE_SETUP_RULES_H
#define KALTO_DIALOGS_KALTO_PAGE_SETUP_RULES_H

#include "dialogs/kalto_rule_message.h"
#include "document/kalto_page_geometry.h"
#include "foundation/kalto_string.h"

class wxConfigBase;

// The dialog's seven values are the document's page geometry.
using PageSetup = PageGeometry;

// The fields' texts in UTF-8, in the order the values travel.
struct PageSetupFields {
    ByteString width;
    ByteString height;
    ByteString margins[4];  // top, right, bottom, left
    ByteString indent;
};

PageSetup ReadPageSetupFields(const PageSetupFields& fields);
PageSetupFields PageSetupFieldTexts(const PageSetup& setup);

// The message of the first failing check of CheckPageGeometry: the seven of
// the page setup in their order (width, height, margins not negative, room
// between the side margins, room between top and bottom, indent positive,
// indent below the width), then the largest page width and height; no
// message when all pass.
RuleMessage ValidatePageSetup(const PageSetup& setup);

// The page geometry new documents take, as "&Save As Defaults" stores it
// under the page keys (kalto_config_keys.h). A missing key reads as its
// default; a stored set that fails ValidatePageSetup gives the defaults as a
// whole, since the seven values only make sense together. Reading writes
// nothing back.
PageSetup ReadPageSetupDefaults(const wxConfigBase& config);
void WritePageSetupDefaults(wxConfigBase& config, const PageSetup& setup);

#endif

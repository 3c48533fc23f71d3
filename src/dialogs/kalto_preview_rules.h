// The Print Preview dialog without its window: which page a request shows,
// which navigation buttons are enabled, and the page the buttons ask for.
#ifndef KALTO_DIALOGS_KALTO_PREVIEW_RULES_H
#define KALTO_DIALOGS_KALTO_PREVIEW_RULES_H

#include "foundation/kalto_string.h"

// What ShowPreviewPage does for a wanted page.
struct PreviewPage {
    int page;           // the page shown and written into the field; 0 with no pages
    bool firstEnabled;  // "&First" and "&Previous"
    bool nextEnabled;   // "&Next" and "&Last"
    bool render;        // the view must be rewritten with the page's text
};

// The wanted page clamped into 1 .. count (0 or less gives 1). A document
// of no pages shows nothing: page 0, every button disabled, nothing
// rendered. shownPage is the page the view holds (0 for none); the view is
// rewritten only for another page.
PreviewPage ChoosePreviewPage(long long wanted, int count, int shownPage);

// The page a navigation button asks for, from the page field's UTF-8 text:
// step -1 for Previous, +1 for Next, 0 for Enter in the field. Computed
// past the range of int, so the largest number plus one is still beyond
// the last page rather than a negative one.
long long PreviewFieldTarget(const ByteString& fieldText, int step);

#endif

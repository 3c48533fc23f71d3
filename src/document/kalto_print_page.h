// The bytes an embosser receives for one rendered page.
#ifndef KALTO_DOCUMENT_KALTO_PRINT_PAGE_H
#define KALTO_DOCUMENT_KALTO_PRINT_PAGE_H

#include "document/kalto_print_queue.h"
#include "foundation/kalto_string.h"

// A rendered page (its lines separated by LF, no LF after the last) as it is
// sent raw: every LF becomes CR LF and one form feed follows the page.
ByteString PrinterPageBytes(const ByteString& page);

// Sends one page's bytes to the sink in a single write; true only when every
// byte was taken.
bool SendPrinterPage(RawPrintSink& sink, const ByteString& page);

#endif

/*
 * Turns rendered page text into raw embosser bytes and writes them to a sink.
 */
#include "document/kalto_print_page.h"

ByteString PrinterPageBytes(const ByteString& page)
{
    ByteString bytes(page);
    bytes.ReplaceAll("\n", "\r\n");
    bytes.AppendChar('\f');
    return bytes;
}

bool SendPrinterPage(RawPrintSink& sink, const ByteString& page)
{
    ByteString bytes = PrinterPageBytes(page);
    // Compare against the converted length: "a\nb" holds 3 bytes but sends 5.
    return sink.Write(bytes.Data(), bytes.Length()) == bytes.Length();
}

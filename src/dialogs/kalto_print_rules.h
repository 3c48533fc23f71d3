// The print dialog without its window: which printer it chooses, what it
// says of where the braille goes, what OK accepts, how it reads its range
// and copies, and the braille file that Print to File writes.
#ifndef KALTO_DIALOGS_KALTO_PRINT_RULES_H
#define KALTO_DIALOGS_KALTO_PRINT_RULES_H

#include "dialogs/kalto_rule_message.h"
#include "document/kalto_print_queue.h"
#include "foundation/kalto_string.h"

// The printer chosen when the dialog opens: the one the last print of this
// run went to while the print system still offers it, else the default
// one, else the first; -1 when there is none.
int InitialPrintQueue(const PtrArray<PrintQueueInfo>& queues, const ByteString& lastQueue);

// Without a printer the braille can only go to a file, so Print to File
// starts checked.
bool InitialPrintToFile(const PrintQueueList& list);

// How the printer list shows a queue: a catalogue format whose "%s" is the
// queue's name, which marks the default queue.
const char* PrintQueueLabelFormat(const PrintQueueInfo& queue);

// The line that says where the braille goes: a catalogue format and the one
// text its "%s" takes (the queue's name, or the print system's words when
// it could not be asked), empty for a format without one.
struct PrintDestinationLine {
    const char* format;
    ByteString detail;
};
// queue is the chosen queue's index in list.queues, -1 for none.
PrintDestinationLine DescribePrintDestination(const PrintQueueList& list, int queue, bool toFile);

// What OK refuses: a print neither to a printer nor to a file.
RuleMessage ValidatePrintDestination(const PrintQueueList& list, int queue, bool toFile);

// The range and copies fields' texts in UTF-8, and what they give.
struct PrintRangeFields {
    bool allPages;
    ByteString from;
    ByteString to;
    ByteString copies;
};
struct PrintRange {
    bool allPages;
    int from;  // with every page: minPage
    int to;    // with every page: maxPage
    int copies;
};
// A field holding a whole number gives it (held inside int; past the range
// of int it stays beyond every page and every allowed count); any other
// text, a blank one too, keeps what the dialog opened with, so that a
// blank To still prints to the last page. What OK accepts of the numbers is
// CheckPrintRange's.
PrintRange ReadPrintRange(const PrintRangeFields& fields, const PrintRange& opened, int minPage, int maxPage);

// The field a refused OK takes the user back to.
enum class PrintField { None, From, To, Copies };

// What OK makes of the range and copies read, before a file is asked for or
// anything printed: a range that holds no page of the document (pages
// minPage to maxPage), and fewer copies than one or more than
// kMaxPrintCopies, are refused with the field to correct, From before To
// before Copies; the print itself would only meet them once the dialog had
// gone. An accepted range is cut to the document's pages, so that From 0
// prints from the first page, not every page. With no pages known (maxPage
// below minPage or 1) the range is the printing's to judge.
struct PrintRangeCheck {
    RuleMessage refused;  // no message when OK goes on
    PrintField field;     // PrintField::None when nothing was refused
    PrintRange range;     // what is printed
};
PrintRangeCheck CheckPrintRange(const PrintRange& range, int minPage, int maxPage);

// The file chooser's filters: formatted braille (0), braille (1), every file (2).
enum PrintFileFilter { PRINT_FILTER_FORMATTED = 0, PRINT_FILTER_BRAILLE = 1, PRINT_FILTER_ANY = 2 };
// The extension a name without one gets under the chosen filter; empty for
// every file, where a name (a device such as an embosser's port) stays as
// typed.
const char* PrintFileExtension(int filterIndex);

#endif

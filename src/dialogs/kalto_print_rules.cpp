#include "dialogs/kalto_print_rules.h"

#include <wx/intl.h>

#include "dialogs/kalto_number_field.h"

namespace {

bool NoQueue(const PrintQueueList& list, int queue)
{
    return queue < 0 || queue >= list.queues.Count();
}

// The field's number when it holds a whole number and nothing else (blanks
// before it and a sign allowed), otherwise fallback.
int WholeNumberOr(const ByteString& text, int fallback)
{
    const char* at = text.Data();
    while (*at == ' ' || *at == '\t')
        ++at;
    if (*at == '+' || *at == '-')
        ++at;
    if (*at < '0' || *at > '9')
        return fallback;
    while (*at >= '0' && *at <= '9')
        ++at;
    return *at == '\0' ? ReadFieldNumber(text) : fallback;
}

}  // namespace

int InitialPrintQueue(const PtrArray<PrintQueueInfo>& queues, const ByteString& lastQueue)
{
    // The last print's queue outranks the default: the transcriber chose it,
    // and the default is most often the office printer.
    for (int i = 0; lastQueue.Length() > 0 && i < queues.Count(); ++i) {
        if (queues[i]->name == lastQueue)
            return i;
    }
    for (int i = 0; i < queues.Count(); ++i) {
        if (queues[i]->isDefault)
            return i;
    }
    return queues.Count() > 0 ? 0 : -1;
}

bool InitialPrintToFile(const PrintQueueList& list)
{
    return list.queues.Count() == 0;
}

const char* PrintQueueLabelFormat(const PrintQueueInfo& queue)
{
    return queue.isDefault ? wxTRANSLATE("%s (default)") : "%s";
}

PrintDestinationLine DescribePrintDestination(const PrintQueueList& list, int queue, bool toFile)
{
    // Without a printer that is what the user must hear first, whatever
    // Print to File says.
    if (list.queues.Count() == 0 && list.error.unreachable)
        return {wxTRANSLATE("The print service cannot be reached (%s): the braille can only go to a file."),
                list.error.reason};
    if (list.queues.Count() == 0 && list.error.reason.Length() > 0)
        return {wxTRANSLATE("The printers cannot be listed (%s): the braille can only go to a file."),
                list.error.reason};
    if (list.queues.Count() == 0)
        return {wxTRANSLATE("No printer is set up: the braille can only go to a file."), ByteString()};
    if (toFile)
        return {wxTRANSLATE("The braille goes to a file, which you name after OK."), ByteString()};
    if (NoQueue(list, queue))
        return {wxTRANSLATE("Choose the printer the braille goes to."), ByteString()};
    return {wxTRANSLATE("The braille goes to the printer \"%s\"."), list.queues[queue]->name};
}

RuleMessage ValidatePrintDestination(const PrintQueueList& list, int queue, bool toFile)
{
    if (toFile)
        return RuleMessage();
    if (list.queues.Count() == 0)
        return RuleMessage(wxTRANSLATE("There is no printer to send the braille to. Choose Print to File."));
    if (NoQueue(list, queue))
        return RuleMessage(wxTRANSLATE("Choose the printer the braille goes to."));
    return RuleMessage();
}

PrintRange ReadPrintRange(const PrintRangeFields& fields, const PrintRange& opened, int minPage, int maxPage)
{
    PrintRange range{fields.allPages, minPage, maxPage, WholeNumberOr(fields.copies, opened.copies)};
    if (!fields.allPages) {
        range.from = WholeNumberOr(fields.from, opened.from);
        range.to = WholeNumberOr(fields.to, opened.to);
    }
    return range;
}

PrintRangeCheck CheckPrintRange(const PrintRange& range, int minPage, int maxPage)
{
    PrintRangeCheck check{RuleMessage(), PrintField::None, range};
    if (!range.allPages && maxPage >= minPage && maxPage >= 1) {
        // The pages the printing sends: those of the range in the document.
        const int first = range.from > minPage ? range.from : minPage;
        const int last = range.to < maxPage ? range.to : maxPage;
        if (first > last) {
            // The field that lies outside the document is to blame, From
            // first; in a backward range inside it, From.
            const bool fromWrong = range.from > maxPage || (range.to >= minPage && range.from > range.to);
            check.refused = RuleMessage(wxTRANSLATE("The document has no pages in that range."));
            check.field = fromWrong ? PrintField::From : PrintField::To;
            return check;
        }
        check.range.from = first;
        check.range.to = last;
    }
    if (range.copies < 1 || range.copies > kMaxPrintCopies) {
        check.refused = RuleMessage(wxTRANSLATE("Copies must be between %d and %d."), 1, kMaxPrintCopies);
        check.field = PrintField::Copies;
    }
    return check;
}

const char* PrintFileExtension(int filterIndex)
{
    switch (filterIndex) {
    case PRINT_FILTER_BRAILLE: return "brl";
    case PRINT_FILTER_ANY: return "";
    default: return "bfm";
    }
}

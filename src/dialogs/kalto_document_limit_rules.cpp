/*
 * Turns the limit a change would pass into the message that refuses it. The texts are only marked
 * for translation here, and the number travels beside them as a separate argument for the %d.
 */
#include "dialogs/kalto_document_limit_rules.h"

#include <wx/translation.h>

#include "document/kalto_io.h"
#include "document/kalto_limits.h"

RuleMessage DocumentLimitMessage(DocumentLimit limit)
{
    switch (limit) {
    // Leaves the switch for the empty message at the end, which tells the caller there is nothing
    // to report.
    case DocumentLimit::None: break;
    case DocumentLimit::Nodes:
        return RuleMessage(wxTRANSLATE("The document would then hold more than %d sections, fields, paragraphs, "
                                       "phrases and tab stops, more than a document file can hold: saved, it could "
                                       "not be opened again. Nothing was changed."),
                           kMaxDocumentNodes);
    case DocumentLimit::Lines:
        return RuleMessage(wxTRANSLATE("The document would then be laid out in more than %d lines, more than a "
                                       "document file can hold: saved, it could not be opened again. Nothing was "
                                       "changed."),
                           kMaxDocumentLines);
    case DocumentLimit::Bytes:
        // Whole megabytes, the remainder dropped: 3,500,000 bytes would show as 3. The cast
        // matches the %d.
        return RuleMessage(wxTRANSLATE("The document's file would then be larger than %d MB, more than a document "
                                       "file can hold: saved, it could not be opened again. Nothing was changed."),
                           static_cast<int>(kMaxDocumentBytes / (1024 * 1024)));
    }
    return RuleMessage();
}

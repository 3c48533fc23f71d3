#include "app/kalto_file_outcome.h"

#include <wx/intl.h>

wxString FileOutcomeMessage(FileOutcome outcome)
{
    switch (outcome) {
    case FileOutcome::UnableToOpen:
        return _("Unable to open file.");
    case FileOutcome::UnableToExport:
        return _("Unable to export file.");
    case FileOutcome::Done:
        break;
    }
    return wxString();
}

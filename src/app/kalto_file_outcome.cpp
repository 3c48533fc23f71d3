/*
 * Looks up a failed outcome's message in the translation catalogue at each call, while Done leaves
 * the switch for the empty string.
 */
#include "app/kalto_file_outcome.h"

#include <wx/intl.h>

wxString FileOutcomeMessage(FileOutcome outcome)
{
    switch (outcome) {
    case FileOutcome::UnableToOpen: return _("Unable to open file.");
    case FileOutcome::UnableToSave: return _("Unable to save file.");
    case FileOutcome::UnableToImport: return _("Unable to import file.");
    case FileOutcome::UnableToExport: return _("Unable to export file.");
    case FileOutcome::Done: break;
    }
    return wxString();
}

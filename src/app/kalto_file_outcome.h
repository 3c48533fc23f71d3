// What the windowless file operations tell the command that started them.
// Each failure carries the one message the command shows for it.
#ifndef KALTO_APP_KALTO_FILE_OUTCOME_H
#define KALTO_APP_KALTO_FILE_OUTCOME_H

#include <wx/string.h>

enum class FileOutcome {
    Done,
    UnableToOpen,    // "Unable to open file."
    UnableToSave,    // "Unable to save file."
    UnableToImport,  // "Unable to import file."
    UnableToExport,  // "Unable to export file."
};

// The translated message of a failed outcome; empty for Done.
wxString FileOutcomeMessage(FileOutcome outcome);

#endif

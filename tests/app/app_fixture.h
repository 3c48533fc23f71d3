// Shared pieces of the application tests: a temporary folder, the staged
// catalogue folder, and a log target that records messages.
#ifndef KALTO_TESTS_APP_APP_FIXTURE_H
#define KALTO_TESTS_APP_APP_FIXTURE_H

#include <wx/string.h>

#include "recording_log.h"

// A fresh folder under the system's temporary folder, removed with its
// contents at the end of the scope.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    // The folder's path without a trailing separator.
    const wxString& Path() const { return path_; }
    wxString File(const wxString& name) const;

private:
    wxString path_;
};

// The staged catalogue folder beside the built program.
wxString StagedCatalogueFolder();

#endif

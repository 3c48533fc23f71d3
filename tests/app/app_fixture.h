// Shared pieces of the application tests: a temporary folder, the staged
// catalogue folder, and a log target that records messages.
#ifndef KALTO_TESTS_APP_APP_FIXTURE_H
#define KALTO_TESTS_APP_APP_FIXTURE_H

#include <wx/log.h>
#include <wx/string.h>

#include <vector>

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

// Records every message logged while it is the active target.
class RecordingLog : public wxLog {
public:
    RecordingLog();
    ~RecordingLog() override;
    const std::vector<wxString>& Messages() const { return messages_; }

protected:
    void DoLogTextAtLevel(wxLogLevel level, const wxString& text) override;

private:
    wxLog* previous_;
    std::vector<wxString> messages_;
};

#endif

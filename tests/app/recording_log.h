// A log target that records every message logged while it is the active
// target: in the program each would reach the user as one more message box.
#ifndef KALTO_TESTS_APP_RECORDING_LOG_H
#define KALTO_TESTS_APP_RECORDING_LOG_H

#include <wx/log.h>
#include <wx/string.h>

#include <vector>

class RecordingLog : public wxLog {
public:
    RecordingLog() : previous_(wxLog::SetActiveTarget(this)) {}
    ~RecordingLog() override { wxLog::SetActiveTarget(previous_); }
    const std::vector<wxString>& Messages() const { return messages_; }

protected:
    void DoLogTextAtLevel(wxLogLevel, const wxString& text) override { messages_.push_back(text); }

private:
    wxLog* previous_;
    std::vector<wxString> messages_;
};

#endif

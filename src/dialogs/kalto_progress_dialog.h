// The progress dialog of long file operations (open, save, import, export),
// which run synchronously on the GUI thread. The document reports far more
// often than a bar can usefully change, so repaints are limited to one per
// 100 ms by a clock check made on each report: a report that comes too early
// is dropped, not deferred.
#ifndef KALTO_DIALOGS_KALTO_PROGRESS_DIALOG_H
#define KALTO_DIALOGS_KALTO_PROGRESS_DIALOG_H

#include <wx/progdlg.h>

// Milliseconds from a clock that only moves forward.
typedef long long (*MillisecondClock)();
long long SteadyMilliseconds();

// The rule behind each report, apart from the window.
class ProgressThrottle {
public:
    static constexpr int kIntervalMs = 100;

    // The first report after construction always repaints.
    ProgressThrottle(int maximum, long long now);

    // Whether a report of value at time now repaints: false within 100 ms of
    // the last repaint. When it repaints and value lies beyond the range, the
    // range grows to value first; it never shrinks.
    bool Accept(int value, long long now);
    int Maximum() const { return maximum_; }

private:
    int maximum_;
    long long lastUpdate_;
};

class KaltoProgressDialog : public wxProgressDialog {
public:
    // Callers pass wxPD_APP_MODAL | wxPD_AUTO_HIDE and the main window; the
    // dialog is shown at once and lives until the operation returns. Tests
    // give their own clock.
    KaltoProgressDialog(const wxString& title, const wxString& message, int maximum, wxWindow* parent, int style,
                        MillisecondClock clock = SteadyMilliseconds);

    // The document's ProgressCallback; data is the KaltoProgressDialog.
    static void OnProgress(void* data, int value);

private:
    void Report(int value);

    MillisecondClock clock_;
    ProgressThrottle throttle_;
};

#endif

// A short announcement (a mode change) flashed in a borderless box over the
// main window. It is shown modally, so input waits until it has gone, but it
// leaves the keyboard focus where it was: a screen reader announces it once,
// as a notification whose name and only text are the message, and does not
// read the main window again when it goes.
#ifndef KALTO_DIALOGS_KALTO_INSTANT_MESSAGE_DIALOG_H
#define KALTO_DIALOGS_KALTO_INSTANT_MESSAGE_DIALOG_H

#include <wx/timer.h>

#include "dialogs/kalto_dialog.h"

class KaltoInstantMessageDialog : public KaltoDialog {
public:
    // Centred over owner when one is given; owner may be null.
    KaltoInstantMessageDialog(wxWindow* owner, const wxString& message);

    // How long the box stays up after it is shown or last activated.
    static constexpr int kShowMilliseconds = 1000;

private:
    void OnShow(wxShowEvent& event);
    void OnActivate(wxActivateEvent& event);
    void OnTimer(wxTimerEvent& event);
    void OnCharHook(wxKeyEvent& event);
    void Finish(int code);

    wxTimer timer_;
};

#endif

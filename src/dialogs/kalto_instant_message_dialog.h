// A short announcement (a mode change) flashed in a borderless box over the
// main window for about a second. The box is never modal and never takes the
// keyboard focus: every key typed while it is up goes on to the window under
// it, in order, as a transcriber types on at once. A screen reader announces
// it once, as a notification whose name and only text are the message, and
// does not read the main window again when it goes.
#ifndef KALTO_DIALOGS_KALTO_INSTANT_MESSAGE_DIALOG_H
#define KALTO_DIALOGS_KALTO_INSTANT_MESSAGE_DIALOG_H

#include <wx/timer.h>
#include <wx/weakref.h>

#include "dialogs/kalto_dialog.h"

class wxStaticText;

class KaltoInstantMessageDialog : public KaltoDialog {
public:
    // Built hidden, named by the message; centred over owner, when one is
    // given, each time it is shown. owner may be null, and may go first.
    KaltoInstantMessageDialog(wxWindow* owner, const wxString& message);

    // Shows the message over the owner for kShowMilliseconds, then hides
    // again. A message still up is replaced, its time starting again: one
    // box, heard anew by a screen reader.
    void Announce(const wxString& message);

    // How long the box stays up after it is shown.
    static constexpr int kShowMilliseconds = 1000;

private:
    void SetMessage(const wxString& message);
    void CentreOverOwner();
    void OnShow(wxShowEvent& event);
    void OnTimer(wxTimerEvent& event);

    wxWeakRef<wxWindow> owner_;
    wxStaticText* text_;
    wxTimer timer_;
};

#endif

#include "dialogs/kalto_instant_message_dialog.h"

#include <wx/sizer.h>
#include <wx/stattext.h>

#include "dialogs/kalto_accessible.h"
#include "dialogs/kalto_controls.h"

KaltoInstantMessageDialog::KaltoInstantMessageDialog(wxWindow* owner, const wxString& message)
    : KaltoDialog(nullptr, wxID_ANY, message, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE | wxSTAY_ON_TOP),
      timer_(this, wxID_ANY)
{
    SetAccessibleName(this, message);
    ReportAsNotification(this);
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS | wxWS_EX_TRANSIENT);
    wxBoxSizer* sizer = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(NewLegendText(this, message), 1, wxALL | wxEXPAND, 10);
    SetSizerAndFit(sizer);
    if (owner) {
        const wxRect frame = owner->GetRect();
        const wxSize size = GetSize();
        Move(frame.x + (frame.width - size.x) / 2, frame.y + (frame.height - size.y) / 2);
    }
    Bind(wxEVT_SHOW, &KaltoInstantMessageDialog::OnShow, this);
    Bind(wxEVT_ACTIVATE, &KaltoInstantMessageDialog::OnActivate, this);
    Bind(wxEVT_TIMER, &KaltoInstantMessageDialog::OnTimer, this);
    Bind(wxEVT_CHAR_HOOK, &KaltoInstantMessageDialog::OnCharHook, this);
}

// A window manager may never activate the box (focus-stealing prevention, or
// no window manager at all); a box with no buttons waiting for activation
// would then block the program. So the time runs from the moment it is shown.
void KaltoInstantMessageDialog::OnShow(wxShowEvent& event)
{
    if (event.IsShown())
        timer_.StartOnce(kShowMilliseconds);
    else
        timer_.Stop();
    event.Skip();
}

void KaltoInstantMessageDialog::OnActivate(wxActivateEvent& event)
{
    if (event.GetActive())
        timer_.StartOnce(kShowMilliseconds);
}

void KaltoInstantMessageDialog::OnTimer(wxTimerEvent&)
{
    Finish(wxID_OK);
}

void KaltoInstantMessageDialog::OnCharHook(wxKeyEvent& event)
{
    if (event.GetKeyCode() == WXK_ESCAPE)
        Finish(wxID_CANCEL);
    else
        event.Skip();
}

void KaltoInstantMessageDialog::Finish(int code)
{
    timer_.Stop();
    if (IsModal())
        EndModal(code);
}

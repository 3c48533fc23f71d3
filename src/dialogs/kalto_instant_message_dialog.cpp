#include "dialogs/kalto_instant_message_dialog.h"

#include <wx/sizer.h>
#include <wx/stattext.h>

#include "dialogs/kalto_accessible.h"
#include "dialogs/kalto_controls.h"

KaltoInstantMessageDialog::KaltoInstantMessageDialog(wxWindow* owner, const wxString& message)
    : KaltoDialog(nullptr, wxID_ANY, message, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE | wxSTAY_ON_TOP),
      owner_(owner), timer_(this, wxID_ANY)
{
    SetAccessibleName(this, message);
    ReportAsNotification(this);
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS | wxWS_EX_TRANSIENT);
    wxBoxSizer* sizer = new wxBoxSizer(wxHORIZONTAL);
    text_ = NewLegendText(this, message);
    sizer->Add(text_, 1, wxALL | wxEXPAND, 10);
    SetSizerAndFit(sizer);
    CentreOverOwner();
    Bind(wxEVT_SHOW, &KaltoInstantMessageDialog::OnShow, this);
    Bind(wxEVT_TIMER, &KaltoInstantMessageDialog::OnTimer, this);
}

// The box is shown without being modal: a modal loop would set every other
// window aside and drop the keys typed into it while the box is up. It takes
// no focus (ReportAsNotification), so the keys go where they went before.
void KaltoInstantMessageDialog::Announce(const wxString& message)
{
    // Hidden first, so that a screen reader hears the box come up again.
    Hide();
    if (message != GetTitle())
        SetMessage(message);
    CentreOverOwner();
    Show();
}

void KaltoInstantMessageDialog::SetMessage(const wxString& message)
{
    SetTitle(message);
    SetAccessibleName(this, message);
    text_->SetLabel(message);
    // The box fits the new message, shorter or longer.
    SetMinSize(wxDefaultSize);
    GetSizer()->SetSizeHints(this);
}

void KaltoInstantMessageDialog::CentreOverOwner()
{
    if (!owner_)
        return;
    const wxRect frame = owner_->GetRect();
    const wxSize size = GetSize();
    Move(frame.x + (frame.width - size.x) / 2, frame.y + (frame.height - size.y) / 2);
}

// The time runs from the moment the box is shown: it is never activated.
void KaltoInstantMessageDialog::OnShow(wxShowEvent& event)
{
    if (event.IsShown())
        timer_.StartOnce(kShowMilliseconds);
    else
        timer_.Stop();
    event.Skip();
}

void KaltoInstantMessageDialog::OnTimer(wxTimerEvent&)
{
    Hide();
}

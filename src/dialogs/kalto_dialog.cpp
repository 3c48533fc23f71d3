#include "dialogs/kalto_dialog.h"

#include <vector>

#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/statbox.h>

#include <gtk/gtk.h>
#include <wx/app.h>

#include "dialogs/kalto_accessible.h"
#include "dialogs/kalto_controls.h"
#include "dialogs/kalto_field_text.h"
#include "dialogs/kalto_rule_message.h"

KaltoDialog::KaltoDialog(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& position,
                         const wxSize& size, long style, const wxString& name)
    : wxDialog(parent, id, title, position, size, style, name)
{
    ReportAsDialog(this);
    ReportWholeTextRuns();
}

bool KaltoDialog::AnswerRefused()
{
    return answerCheck_ && ShowRuleFailure(answerCheck_(), this);
}

MessageBoxStyle AdjustMessageBoxStyle(long style)
{
    const long icons = wxICON_EXCLAMATION | wxICON_ERROR | wxICON_QUESTION | wxICON_INFORMATION;
    if (!(style & icons))
        style |= (style & wxYES) ? wxICON_QUESTION : wxICON_INFORMATION;
    const long buttons = wxYES | wxOK | wxNO | wxCANCEL;
    if ((style & buttons) != (wxYES | wxNO))
        return {style, false};
    return {(style & ~(wxYES | wxNO)) | wxOK | wxCANCEL, true};
}

int MessageBoxAnswer(int endCode, bool yesNoQuestion)
{
    switch (endCode) {
    case wxID_OK: return yesNoQuestion ? wxYES : wxOK;
    case wxID_CANCEL: return yesNoQuestion ? wxNO : wxCANCEL;
    case wxID_YES: return wxYES;
    case wxID_NO: return wxNO;
    }
    wxFAIL_MSG("unexpected return code from KaltoMessageDialog");
    return wxCANCEL;
}

namespace {

wxString& MessageBoxCaption()
{
    static wxString caption;
    return caption;
}

}  // namespace

void SetMessageBoxCaption(const wxString& caption)
{
    MessageBoxCaption() = caption;
}

int KaltoMessageBox(const wxString& message, long style, wxWindow* parent)
{
    const MessageBoxStyle shown = AdjustMessageBoxStyle(style);
    wxMessageDialog box(parent, message, MessageBoxCaption(), shown.style);
    ModalFocusReturn focus(parent, &box);
    return MessageBoxAnswer(box.ShowModal(), shown.yesNoQuestion);
}

int KaltoDialog::ShowModal()
{
    ModalFocusReturn focus(GetParent(), this);
    return wxDialog::ShowModal();
}

namespace {

bool IsActive(wxWindow* top)
{
    return top->IsShown() && top->GetHandle() && gtk_window_is_active(GTK_WINDOW(top->GetHandle()));
}

// Whether a modal window other than window is on screen (a dialog of the
// program's or a native message box): the next dialog of a command.
bool OtherModalShown(wxWindow* window)
{
    bool shown = false;
    GList* all = gtk_window_list_toplevels();
    for (GList* item = all; item && !shown; item = item->next) {
        GtkWindow* top = GTK_WINDOW(item->data);
        shown = GTK_WIDGET(top) != window->GetHandle() && gtk_widget_get_visible(GTK_WIDGET(top)) &&
                gtk_window_get_modal(top);
    }
    g_list_free(all);
    return shown;
}

void ReturnFocus(wxWindow* opener, wxWindow* control)
{
    if (!opener->IsShown() || !opener->IsEnabled() || opener->IsBeingDeleted() || OtherModalShown(opener))
        return;
    // Raise asks the window manager to activate the window; GTK then gives
    // the focus to the control the window holds it for, which is where the
    // command left it (a file opened as text moves it to the text pane).
    // Only a window that holds it for none gets the control back.
    opener->Raise();
    if (control && !gtk_window_get_focus(GTK_WINDOW(opener->GetHandle())) && control->IsShownOnScreen() &&
        control->IsEnabled())
        control->SetFocus();
}

}  // namespace

ModalFocusReturn::ModalFocusReturn(wxWindow* parent, wxWindow* showing)
{
    wxWindow* opener = nullptr;
    for (wxWindow* top : wxTopLevelWindows) {
        if (top != showing && IsActive(top))
            opener = top;
    }
    if (!opener && parent)
        opener = wxGetTopLevelParent(parent);
    if (!opener && wxTheApp)
        opener = wxTheApp->GetTopWindow();
    opener_ = opener;
    // The toolkit names as focused the control a dialog not yet shown will
    // focus: only a control of the opener counts.
    wxWindow* focus = wxWindow::FindFocus();
    if (focus && opener && wxGetTopLevelParent(focus) == opener)
        control_ = focus;
}

ModalFocusReturn::~ModalFocusReturn()
{
    if (!opener_)
        return;
    wxWeakRef<wxWindow> control = control_;
    opener_->CallAfter([opener = opener_.get(), control] { ReturnFocus(opener, control.get()); });
}

wxStdDialogButtonSizer* NewOkCancelButtons(wxWindow* dialog)
{
    wxStdDialogButtonSizer* buttons = new wxStdDialogButtonSizer;
    wxButton* ok = new wxButton(dialog, wxID_OK, _("&OK"));
    buttons->AddButton(ok);
    buttons->AddButton(new wxButton(dialog, wxID_CANCEL, _("Cancel")));
    buttons->Realize();
    ok->SetDefault();
    ok->SetFocus();
    return buttons;
}

wxSizer* ContentOverButtons(wxSizer* content, wxSizer* buttons, bool contentGrows)
{
    wxBoxSizer* column = new wxBoxSizer(wxVERTICAL);
    column->Add(content, contentGrows ? 1 : 0, wxEXPAND | wxBOTTOM, 10);
    column->Add(buttons, 0, wxALIGN_RIGHT);
    return column;
}

namespace {

// Every group box takes the controls its sizer places as its own (GroupBox).
// Look-alike buttons of different groups ("Edit..." under Header and under
// Footer), which the focus reaches inside their group, where its title is
// not said again, are told apart by it still: a screen reader reads it after
// the button, as its description. Collects the windows the sizer places, a
// group box inside it standing for its controls.
void GroupMembers(wxSizer* sizer, wxStaticBox* box, std::vector<wxWindow*>& members)
{
    for (wxSizerItem* item : sizer->GetChildren()) {
        if (wxWindow* window = item->GetWindow()) {
            if (box && dynamic_cast<wxButton*>(window))
                DescribeByLine(window, box);
            members.push_back(window);
        }
        wxSizer* inner = item->GetSizer();
        wxStaticBoxSizer* group = dynamic_cast<wxStaticBoxSizer*>(inner);
        if (!group) {
            if (inner)
                GroupMembers(inner, box, members);
            continue;
        }
        std::vector<wxWindow*> own;
        GroupMembers(group, group->GetStaticBox(), own);
        GroupBox(group->GetStaticBox(), own);
        members.push_back(group->GetStaticBox());
    }
}

}  // namespace

void SetDialogContent(wxWindow* dialog, wxSizer* content, int widthPercent, int heightPercent)
{
    std::vector<wxWindow*> members;
    GroupMembers(content, nullptr, members);
    wxBoxSizer* outer = new wxBoxSizer(wxHORIZONTAL);
    outer->Add(content, 1, wxEXPAND | wxALL, 10);
    const wxSize natural = outer->GetMinSize();
    outer->SetMinSize(wxSize(natural.x * widthPercent / 100, natural.y * heightPercent / 100));
    dialog->SetSizerAndFit(outer);
}

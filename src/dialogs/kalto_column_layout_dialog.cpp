#include "dialogs/kalto_column_layout_dialog.h"

#include <wx/button.h>
#include <wx/sizer.h>

#include "dialogs/kalto_accessible.h"
#include "dialogs/kalto_column_dialog.h"
#include "dialogs/kalto_field_text.h"

KaltoLayoutList::KaltoLayoutList(wxWindow* parent, FieldLayoutModel& fields)
    : wxListCtrl(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                 wxLC_REPORT | wxLC_VIRTUAL | wxLC_SINGLE_SEL | wxLC_HRULES | wxLC_VRULES | wxSUNKEN_BORDER),
      fields_(fields)
{
    InsertColumn(0, _("Field"), wxLIST_FORMAT_LEFT, wxLIST_AUTOSIZE);
    InsertColumn(1, _("Start"), wxLIST_FORMAT_LEFT, wxLIST_AUTOSIZE);
    InsertColumn(2, _("Stop"), wxLIST_FORMAT_LEFT, wxLIST_AUTOSIZE);
    Bind(wxEVT_LIST_ITEM_SELECTED, &KaltoLayoutList::OnSelected, this);
}

wxString KaltoLayoutList::OnGetItemText(long item, long column) const
{
    if (item < 0 || item >= fields_.Count() || column < 0 || column > 2)
        return wxString();
    return ToDialogText(fields_.ItemText(static_cast<int>(item), static_cast<int>(column)));
}

void KaltoLayoutList::OnSelected(wxListEvent& event)
{
    fields_.Select(static_cast<int>(event.GetIndex()));
    event.Skip();
}

KaltoColumnLayoutDialog::KaltoColumnLayoutDialog(int leftMargin, int usableWidth)
    : KaltoDialog(nullptr, wxID_ANY, _("Field Layout")), fields_(leftMargin, usableWidth), list_(nullptr)
{
    SetAccessibleName(this, GetTitle());

    wxStdDialogButtonSizer* buttons = NewOkCancelButtons(this);

    list_ = new KaltoLayoutList(this, fields_);
    wxBoxSizer* fieldButtons = new wxBoxSizer(wxHORIZONTAL);
    fieldButtons->Add(new wxButton(this, wxID_EDIT, _("&Edit...")));
    fieldButtons->AddSpacer(5);
    fieldButtons->Add(new wxButton(this, wxID_NEW, _("&Insert")));
    fieldButtons->AddSpacer(5);
    fieldButtons->Add(new wxButton(this, wxID_DELETE, _("&Delete")));
    wxBoxSizer* fieldBox = new wxBoxSizer(wxVERTICAL);
    fieldBox->Add(list_, 1, wxEXPAND | wxBOTTOM, 5);
    fieldBox->Add(fieldButtons);

    SetDialogContent(this, ContentOverButtons(fieldBox, buttons, true), 100, 150);

    Bind(wxEVT_BUTTON, &KaltoColumnLayoutDialog::OnOK, this, wxID_OK);
    Bind(wxEVT_BUTTON, &KaltoColumnLayoutDialog::OnEdit, this, wxID_EDIT);
    Bind(wxEVT_BUTTON, &KaltoColumnLayoutDialog::OnInsert, this, wxID_NEW);
    Bind(wxEVT_BUTTON, &KaltoColumnLayoutDialog::OnDelete, this, wxID_DELETE);
}

void KaltoColumnLayoutDialog::SetColumns(const PtrArray<ColumnInfo>& columns)
{
    fields_.SetColumns(columns);
    ShowFields(false);
}

void KaltoColumnLayoutDialog::GetColumns(PtrArray<ColumnInfo>& columns) const
{
    fields_.GetColumns(columns);
}

void KaltoColumnLayoutDialog::ShowFields(bool focus)
{
    list_->SetItemCount(fields_.Count());
    if (fields_.Count() > 0) {
        const long selected = fields_.SelectedIndex();
        list_->SetItemState(selected, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                            wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
        list_->EnsureVisible(selected);
    }
    list_->Refresh();
    if (focus)
        list_->SetFocus();
}

void KaltoColumnLayoutDialog::OnInsert(wxCommandEvent&)
{
    if (!ShowRuleFailure(fields_.Insert(), this))
        ShowFields(true);
}

void KaltoColumnLayoutDialog::OnDelete(wxCommandEvent&)
{
    if (fields_.Count() == 0)
        return;
    fields_.Delete();
    ShowFields(true);
}

void KaltoColumnLayoutDialog::OnEdit(wxCommandEvent&)
{
    if (fields_.Count() == 0)
        return;
    KaltoColumnDialog properties(this);
    ByteString start;
    ByteString stop;
    fields_.EditTexts(start, stop);
    properties.SetTexts(start, stop);
    if (properties.ShowModal() != wxID_OK)
        return;
    fields_.ApplyEdit(properties.GetValues());
    ShowFields(true);
}

void KaltoColumnLayoutDialog::OnOK(wxCommandEvent&)
{
    if (!ShowRuleFailure(fields_.ValidateOk(), this))
        EndModal(wxID_OK);
}

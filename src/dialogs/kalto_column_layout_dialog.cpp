/*
 * Edits a set of side-by-side fields held in one FieldLayoutModel, which the dialog owns and the
 * list refers to. A button or key changes the model first, and ShowFields then rebuilds the list
 * from it. A row the user selects is passed back to the model, so Insert, Delete and Edit act on
 * the model's selection and not on the list's. SetFields fills the model before the dialog is
 * shown, and GetFields copies the result out.
 */
#include "dialogs/kalto_column_layout_dialog.h"

#include <wx/button.h>
#include <wx/sizer.h>

#include "dialogs/kalto_accessible.h"
#include "dialogs/kalto_column_dialog.h"
#include "dialogs/kalto_field_text.h"

KaltoLayoutList::KaltoLayoutList(wxWindow* parent, FieldLayoutModel& fields)
    : wxDataViewListCtrl(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                         wxDV_SINGLE | wxDV_HORIZ_RULES | wxDV_VERT_RULES | wxSUNKEN_BORDER),
      fields_(fields)
{
    SetName(wxS("listCtrl"));
    AppendTextColumn(_("Field"));
    AppendTextColumn(_("Start"));
    AppendTextColumn(_("Stop"));
    Bind(wxEVT_DATAVIEW_SELECTION_CHANGED, &KaltoLayoutList::OnSelected, this);
    ReadCellsWithColumnTitles(this);
}

wxString KaltoLayoutList::OnGetItemText(long item, long column) const
{
    if (item < 0 || item >= fields_.Count() || column < 0 || column > 2)
        return wxString();
    return ToDialogText(fields_.ItemText(static_cast<int>(item), static_cast<int>(column)));
}

void KaltoLayoutList::ShowFields()
{
    DeleteAllItems();
    for (long item = 0; item < fields_.Count(); ++item) {
        wxVector<wxVariant> row;
        for (long column = 0; column < 3; ++column)
            row.push_back(wxVariant(OnGetItemText(item, column)));
        AppendItem(row);
    }
    if (fields_.Count() == 0)
        return;
    // The model's selection decides the row, so a rebuild after Insert or Delete shows the field
    // the model chose. This comes after the rows are added, because a row must exist to be
    // selected.
    const int selected = fields_.SelectedIndex();
    SelectRow(static_cast<unsigned>(selected));
    EnsureVisible(RowToItem(selected));
}

void KaltoLayoutList::OnSelected(wxDataViewEvent& event)
{
    const int row = GetSelectedRow();
    // The list can be without a selected row, as when ShowFields clears it. The model then keeps
    // its selection, which ShowFields needs once the rows are back.
    if (row != wxNOT_FOUND)
        fields_.Select(row);
    event.Skip();
}

KaltoColumnLayoutDialog::KaltoColumnLayoutDialog(int leftMargin, int usableWidth)
    : KaltoDialog(nullptr, wxID_ANY, _("Field Layout")), fields_(leftMargin, usableWidth), list_(nullptr)
{
    SetAccessibleName(this, GetTitle());

    wxStdDialogButtonSizer* buttons = NewOkCancelButtons(this);

    // The list keeps a reference to fields_, not a copy, so both work on the same fields.
    list_ = new KaltoLayoutList(this, fields_);
    // The list has no label of its own; the dialog's title says what it holds.
    SetSpokenName(list_, GetTitle());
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
    // Activation needs a row, so an empty list never gets here by Enter; OnListKey covers that
    // case.
    list_->Bind(wxEVT_DATAVIEW_ITEM_ACTIVATED, [this](wxDataViewEvent&) { EditChosenField(); });
    list_->Bind(wxEVT_KEY_DOWN, &KaltoColumnLayoutDialog::OnListKey, this);
}

void KaltoColumnLayoutDialog::SetFields(const PtrArray<ColumnInfo>& columns)
{
    fields_.SetFields(columns);
    ShowFields(false);
}

void KaltoColumnLayoutDialog::GetFields(PtrArray<ColumnInfo>& columns) const
{
    fields_.GetFields(columns);
}

void KaltoColumnLayoutDialog::ShowFields(bool focus)
{
    list_->ShowFields();
    if (focus)
        list_->SetFocus();
}

void KaltoColumnLayoutDialog::OnInsert(wxCommandEvent&)
{
    // A refused insertion leaves the list and the focus as they are.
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

void KaltoColumnLayoutDialog::OnListKey(wxKeyEvent& event)
{
    const int key = event.GetKeyCode();
    // Every key but a plain Enter on an empty list goes on to the list itself. With fields
    // present, the list turns Enter into an item activation, which opens the edit.
    if ((key != WXK_RETURN && key != WXK_NUMPAD_ENTER) || event.HasAnyModifiers() || fields_.Count() > 0) {
        event.Skip();
        return;
    }
    wxButton* button = dynamic_cast<wxButton*>(GetDefaultItem());
    if (!button || !button->IsEnabled())
        return;
    // The event carries the button's id and travels from the button up to the dialog. For the OK
    // button it therefore reaches OnOK, and the rules are checked as they are after a click.
    wxCommandEvent press(wxEVT_BUTTON, button->GetId());
    press.SetEventObject(button);
    button->ProcessWindowEvent(press);
}

void KaltoColumnLayoutDialog::OnEdit(wxCommandEvent&)
{
    EditChosenField();
}

void KaltoColumnLayoutDialog::EditChosenField()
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
    // The values are read from the text controls of properties, which must still exist here. Its
    // own OnOK has already let them through.
    fields_.ApplyEdit(properties.GetValues());
    ShowFields(true);
}

void KaltoColumnLayoutDialog::OnOK(wxCommandEvent&)
{
    // AnswerRefused is asked only once the layout rules have passed.
    if (!ShowRuleFailure(fields_.ValidateOk(), this) && !AnswerRefused())
        EndModal(wxID_OK);
}

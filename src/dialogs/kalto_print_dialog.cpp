#include "dialogs/kalto_print_dialog.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <vector>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/control.h>
#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "dialogs/kalto_accessible.h"
#include "dialogs/kalto_controls.h"

namespace {

// The static text the toolkit placed just before field, or null.
wxStaticText* LabelBefore(wxWindow* dialog, wxWindow* field)
{
    wxStaticText* label = nullptr;
    for (wxWindow* child : dialog->GetChildren()) {
        if (child == field)
            return label;
        label = dynamic_cast<wxStaticText*>(child);
    }
    return nullptr;
}

// The toolkit's own conversion of a label's mnemonic markers to GTK's ('&'
// before a character becomes '_', "&&" a plain '&', an underscore doubled),
// which it keeps for its controls.
struct GtkMnemonics : wxControl {
    using wxControl::GTKConvertMnemonics;
};

void CollectRadioButtons(GtkWidget* widget, std::vector<GtkWidget*>& buttons)
{
    if (GTK_IS_RADIO_BUTTON(widget)) {
        buttons.push_back(widget);
        return;
    }
    if (!GTK_IS_CONTAINER(widget))
        return;
    GList* children = gtk_container_get_children(GTK_CONTAINER(widget));
    for (GList* child = children; child; child = child->next)
        CollectRadioButtons(GTK_WIDGET(child->data), buttons);
    g_list_free(children);
}

// Relabels the choices of a radio box with mnemonics, which the toolkit's
// SetString would show as typed. A choice's button is found by its words.
void SetChoiceLabels(wxRadioBox* box, const std::vector<wxString>& labels)
{
    std::vector<GtkWidget*> buttons;
    CollectRadioButtons(box->GetHandle(), buttons);
    for (unsigned int i = 0; i < box->GetCount() && i < labels.size(); ++i) {
        const wxString shown = box->GetString(i);
        for (GtkWidget* button : buttons) {
            if (wxString::FromUTF8(gtk_button_get_label(GTK_BUTTON(button))) != shown)
                continue;
            gtk_button_set_use_underline(GTK_BUTTON(button), TRUE);
            gtk_button_set_label(GTK_BUTTON(button), GtkMnemonics::GTKConvertMnemonics(labels[i]).utf8_str());
            break;
        }
    }
    // Translated labels may be wider.
    box->InvalidateBestSize();
}

}  // namespace

KaltoPrintDialog::KaltoPrintDialog(wxWindow* parent, wxPrintDialogData* data) : wxGenericPrintDialog(parent, data)
{
    ReportAsDialog(this);
    SetAccessibleName(this, GetTitle());
    // The toolkit's labels carry no mnemonics; OK and Cancel keep O and C.
    m_printToFileCheckBox->SetLabel(_("Print to &File"));
    SetAccessibleName(m_printToFileCheckBox, StripMnemonics(m_printToFileCheckBox->GetLabel()));
    m_setupButton->SetLabel(_("&Setup..."));
    if (m_rangeRadioBox)
        SetChoiceLabels(m_rangeRadioBox, {_("&All"), _("&Pages")});
    const struct {
        wxTextCtrl* field;
        wxString label;
    } fields[] = {{m_fromText, _("F&rom:")}, {m_toText, _("&To:")}, {m_noCopiesText, _("Cop&ies:")}};
    std::vector<wxWindow*> fieldLabels;
    for (const auto& row : fields) {
        if (!row.field)
            continue;
        if (wxStaticText* label = LabelBefore(this, row.field)) {
            label->SetLabel(row.label);
            SetAccessibleName(label, StripMnemonics(row.label));
            fieldLabels.push_back(label);
        }
        SetAccessibleName(row.field, StripMnemonics(row.label));
        SelectAfterFocusReport(row.field);
    }
    // The toolkit gives a static text or box the next control as the one
    // its words name, so "Printer options" would name "Print to File" and the
    // printer's status the range: the lines that name no field go last.
    std::vector<wxWindow*> loose;
    for (wxWindow* child : GetChildren()) {
        const bool label = dynamic_cast<wxStaticText*>(child) || dynamic_cast<wxStaticBox*>(child);
        if (label && std::find(fieldLabels.begin(), fieldLabels.end(), child) == fieldLabels.end())
            loose.push_back(child);
    }
    for (wxWindow* line : loose) {
        wxWindow* last = GetChildren().GetLast()->GetData();
        if (line != last)
            line->MoveAfterInTabOrder(last);
    }
    Layout();
    GetSizer()->Fit(this);
}

wxPrintDialogBase* NewPrintDialog(wxWindow* parent, wxPrintDialogData* data)
{
    return new KaltoPrintDialog(parent, data);
}

// A small dialog built the way the program's dialogs are, with the same
// helpers: controls created in keyboard order through the named-control
// factories, a static label before each field, the title as the dialog's
// name, OK and Cancel below.
#ifndef KALTO_TESTS_DIALOGS_SAMPLE_DIALOG_H
#define KALTO_TESTS_DIALOGS_SAMPLE_DIALOG_H

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "dialogs/kalto_accessible.h"
#include "dialogs/kalto_controls.h"
#include "dialogs/kalto_dialog.h"

class SampleDialog : public KaltoDialog {
public:
    SampleDialog() : KaltoDialog(nullptr, wxID_ANY, wxS("Go To"))
    {
        SetAccessibleName(this, GetTitle());
        wxFlexGridSizer* fields = new wxFlexGridSizer(2, 5, 10);
        page = AddLabelledField(this, fields, wxS("&Page:"));
        pageLabel = dynamic_cast<wxStaticText*>(GetChildren().GetFirst()->GetData());
        row = AddLabelledField(this, fields, wxS("&Row:"));

        wxBoxSizer* top = new wxBoxSizer(wxVERTICAL);
        top->Add(fields, 0, wxBOTTOM | wxEXPAND, 10);
        source = NewNamedReadOnlyText(this, wxS("Source:"));
        source->ChangeValue(wxS("Read-only source text"));
        source->SetMinSize(wxSize(260, -1));
        top->Add(source, 0, wxEXPAND);
        english = NewNamedRadioButton(this, wxS("Grade &1 U.S. English"), wxRB_GROUP);
        top->Add(english, 0, wxALL, 5);
        cantonese = NewNamedRadioButton(this, wxS("&Cantonese"), 0);
        top->Add(cantonese, 0, wxALL, 5);
        backwards = NewNamedCheckBox(this, wxS("Search &Backwards"), wxCHK_2STATE);
        top->Add(backwards, 0, wxALL, 5);
        wxStdDialogButtonSizer* buttons = NewOkCancelButtons(this);
        ok = buttons->GetAffirmativeButton();
        SetDialogContent(this, ContentOverButtons(top, buttons));
    }

    wxStaticText* pageLabel;
    wxTextCtrl* page;
    wxTextCtrl* row;
    KaltoTextCtrl* source;
    wxRadioButton* english;
    wxRadioButton* cantonese;
    wxCheckBox* backwards;
    wxButton* ok;
};

#endif

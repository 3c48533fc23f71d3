// A small dialog built the way the program's dialogs are: controls created
// in keyboard order through the named-control factories, a static label
// named " " before each field, the title as the dialog's name.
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
        pageLabel = NewNamedStaticText(this, wxS("&Page:"), wxS(" "));
        fields->Add(pageLabel, 0, wxALIGN_CENTER_VERTICAL);
        page = NewNamedTextCtrl(this, wxS("&Page:"), wxID_ANY, 0);
        fields->Add(page, 1, wxEXPAND);
        fields->Add(NewNamedStaticText(this, wxS("&Row:"), wxS(" ")), 0, wxALIGN_CENTER_VERTICAL);
        row = NewNamedTextCtrl(this, wxS("&Row:"), wxID_ANY, 0);
        fields->Add(row, 1, wxEXPAND);

        wxBoxSizer* top = new wxBoxSizer(wxVERTICAL);
        top->Add(fields, 0, wxALL | wxEXPAND, 10);
        source = new KaltoTextCtrl(this, wxID_ANY, wxS("Read-only source text"), wxDefaultPosition,
                                   wxSize(260, -1), wxTE_READONLY, wxDefaultValidator, wxS("Source:"));
        SetAccessibleName(source, wxS("Source:"));
        top->Add(source, 0, wxLEFT | wxRIGHT | wxEXPAND, 10);
        english = NewNamedRadioButton(this, wxS("Grade &1 U.S. English"), wxRB_GROUP);
        top->Add(english, 0, wxALL, 5);
        cantonese = NewNamedRadioButton(this, wxS("&Cantonese"), 0);
        top->Add(cantonese, 0, wxALL, 5);
        backwards = NewNamedCheckBox(this, wxS("Search &Backwards"), wxCHK_2STATE);
        top->Add(backwards, 0, wxALL, 5);
        wxStdDialogButtonSizer* buttons = new wxStdDialogButtonSizer;
        ok = new wxButton(this, wxID_OK, wxS("&OK"));
        buttons->AddButton(ok);
        buttons->AddButton(new wxButton(this, wxID_CANCEL, wxS("&Cancel")));
        buttons->Realize();
        top->Add(buttons, 0, wxALL | wxEXPAND, 10);
        SetSizerAndFit(top);
        ok->SetDefault();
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

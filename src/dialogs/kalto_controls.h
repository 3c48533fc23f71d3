// Dialog controls named for screen readers. A control's name is its
// accessible name: a labelled control is named after its visible label
// without the mnemonic markers, so "&Target:" is announced as "Target:".
// The static label before a field names the field for a screen reader (GTK
// relates the two), so both carry the label's words and the field is heard
// once, by its label.
#ifndef KALTO_DIALOGS_KALTO_CONTROLS_H
#define KALTO_DIALOGS_KALTO_CONTROLS_H

#include <vector>

#include <wx/textctrl.h>

#include "foundation/kalto_string.h"

class wxCheckBox;
class wxFlexGridSizer;
class wxIcon;
class wxRadioButton;
class wxStaticBitmap;
class wxStaticText;

// The label with each mnemonic marker '&' removed: "&&" keeps one '&', the
// character after a marker is kept whatever it is, a final '&' is dropped.
wxString StripMnemonics(const wxString& label);

// An empty text field named after label; the label itself is shown by the
// static text placed before the field. A single-line field selects its text
// when the keyboard reaches it (SelectAfterFocusReport).
wxTextCtrl* NewNamedTextCtrl(wxWindow* parent, const wxString& label, wxWindowID id, long style);
// A static text showing label, named after name, or after the label when
// name is empty.
wxStaticText* NewNamedStaticText(wxWindow* parent, const wxString& label, const wxString& name);
// A static text showing label, named after it, that names no control: a
// legend line, a count, a message. GTK makes a static text the label of the
// control after it, and a screen reader then reads the line as that
// control's name instead of with the dialog.
wxStaticText* NewLegendText(wxWindow* parent, const wxString& label);
// wxRB_GROUP for the first button of a group, 0 for the others.
wxRadioButton* NewNamedRadioButton(wxWindow* parent, const wxString& label, long style);
// wxCHK_2STATE, or wxCHK_3STATE with wxCHK_ALLOW_3RD_STATE_FOR_USER.
wxCheckBox* NewNamedCheckBox(wxWindow* parent, const wxString& label, long style);
// An image with no name of its own ("staticBitmap").
wxStaticBitmap* NewNamedStaticBitmap(wxWindow* parent, const wxIcon& icon);

class KaltoTextCtrl;

// A read-only KaltoTextCtrl named after label (created with the toolkit's
// name "text"); the label itself is shown by the static text before it.
KaltoTextCtrl* NewNamedReadOnlyText(wxWindow* parent, const wxString& label);

// One row of a two-column grid: a static label and, beside it, a field
// (style 0), both named after the label, created in that order so that the
// label's mnemonic reaches the field. A screen reader announces the field
// by the label that names it. Returns the field.
wxTextCtrl* AddLabelledField(wxWindow* parent, wxFlexGridSizer* grid, const wxString& label);
// The same row with a read-only field, which the keyboard and the label's
// mnemonic still reach, so that its text can be heard.
wxTextCtrl* AddLabelledReadOnlyText(wxWindow* parent, wxFlexGridSizer* grid, const wxString& label);

// Makes the members (the windows a group box's sizer places, in any order)
// the box's own children, as a GTK frame holds its fields: a screen reader
// then reads the group's title when the focus enters the group ("Margins",
// then "Left:"). The keyboard meets them where it met the first of them, in
// the order it met them; the box's title names the box alone, not the
// control after it, and goes unsaid where the first member is named after
// it.
void GroupBox(wxWindow* box, const std::vector<wxWindow*>& members);

// The index of the first checked button of a group, -1 when none is.
int CheckedButton(wxRadioButton* const buttons[], int count);
// Checks the button at index; an index outside the group changes nothing.
void CheckButton(wxRadioButton* const buttons[], int count, int index);

// A text control that, while read-only, reads like a label: it takes no
// keyboard focus (Tab skips it) and ignores the mouse, so clicks place no
// caret and the wheel does not scroll it; the program can still set its
// text. Editable, it behaves as a plain text control.
class KaltoTextCtrl : public wxTextCtrl {
public:
    KaltoTextCtrl(wxWindow* parent, wxWindowID id, const wxString& value = wxString(),
                  const wxPoint& position = wxDefaultPosition, const wxSize& size = wxDefaultSize, long style = 0,
                  const wxValidator& validator = wxDefaultValidator,
                  const wxString& name = wxASCII_STR(wxTextCtrlNameStr));

    bool AcceptsFocus() const override;
    void SetEditable(bool editable) override;

private:
    void OnMouse(wxMouseEvent& event);
    // GTK moves the focus itself, so a read-only control also leaves the
    // native focus chain.
    void UpdateNativeFocus();
};

#endif

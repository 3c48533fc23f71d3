// The dialog base of the program's own dialogs and the one message box
// through which every part of the program shows errors, notices and
// questions.
#ifndef KALTO_DIALOGS_KALTO_DIALOG_H
#define KALTO_DIALOGS_KALTO_DIALOG_H

#include <functional>

#include <wx/dialog.h>
#include <wx/weakref.h>

#include "dialogs/kalto_rule_message.h"

class wxSizer;
class wxStdDialogButtonSizer;

// Base of every dialog of the program except the progress dialog. Dialogs
// are built with no parent (a dialog opened from a dialog passes that one),
// wxID_ANY and their translated title, and then name themselves after the
// title with SetAccessibleName (kalto_accessible.h).
class KaltoDialog : public wxDialog {
public:
    // The toolkit's, then the focus goes back where it was (ModalFocusReturn).
    int ShowModal() override;

    KaltoDialog(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& position = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxDEFAULT_DIALOG_STYLE,
                const wxString& name = wxS("dialog"));

    // A check of the answer that OK runs after the dialog's own, from the
    // command that shows the dialog, which knows what the answer would do to
    // its document (take it past a limit of its file, for one). Its message
    // keeps the dialog open.
    void SetAnswerCheck(std::function<RuleMessage()> check) { answerCheck_ = std::move(check); }

protected:
    // OK's last check: true, the message shown, when the answer is refused.
    bool AnswerRefused();

private:
    std::function<RuleMessage()> answerCheck_;
};

// How a message box is shown for the style a caller gives.
struct MessageBoxStyle {
    long style;          // the style the native box gets
    bool yesNoQuestion;  // a plain Yes/No question shown with OK and Cancel
};

// Adds the question icon (with wxYES) or the information icon when the
// caller named none, and shows a plain Yes/No question with OK and Cancel.
MessageBoxStyle AdjustMessageBoxStyle(long style);

// The answer (wxYES, wxNO, wxOK, wxCANCEL) for the box's end code. An end
// code no button gives is reported as an assertion and answered wxCANCEL.
int MessageBoxAnswer(int endCode, bool yesNoQuestion);

// Shows message (already translated) modally with the toolkit's style flags
// and the application's display name as caption; parent may be null.
// Returns wxYES, wxNO, wxOK or wxCANCEL.
int KaltoMessageBox(const wxString& message, long style = wxOK, wxWindow* parent = nullptr);

// Gives the focus back when a modal box or dialog has closed: the window it
// was opened from (the active one then, else the parent's window, else the
// main window) is made the active window again, and the control that had
// the focus there has it again. A window manager does not always do it: when
// a question and the dialog that asked it close one after the other, openbox
// may activate neither the dialog, which is already going, nor the window
// under it, and then no window has the focus. Noted when made, before the
// modal is shown; given back once the events queued when it is destroyed
// have run, unless the window has gone or another modal window is up by
// then (the next dialog of a command).
class ModalFocusReturn {
public:
    // showing: the dialog about to be shown, when it is already made.
    explicit ModalFocusReturn(wxWindow* parent, wxWindow* showing = nullptr);
    ~ModalFocusReturn();
    ModalFocusReturn(const ModalFocusReturn&) = delete;
    ModalFocusReturn& operator=(const ModalFocusReturn&) = delete;

private:
    wxWeakRef<wxWindow> opener_;
    wxWeakRef<wxWindow> control_;
};

// The caption of every message box: start-up hands over the application's
// display name before the first box, and an empty one when it ends. Until
// then boxes have an empty caption.
void SetMessageBoxCaption(const wxString& caption);

// The dialog's "&OK" (wxID_OK) and "Cancel" (wxID_CANCEL) buttons, created
// in that order, in the standard button row. OK is the default button and has
// the focus when the dialog opens.
wxStdDialogButtonSizer* NewOkCancelButtons(wxWindow* dialog);

// The usual body of a dialog: content above its button row, 10 pixels
// apart, the row aligned right. Height the dialog gains goes to the content
// when contentGrows.
wxSizer* ContentOverButtons(wxSizer* content, wxSizer* buttons, bool contentGrows = false);

// Makes content, inside a border of 10 pixels, the dialog's sizer and fits
// the dialog to it, its minimum size widened and heightened by the given
// percentages (fractions of a pixel dropped) to leave room for growing
// fields.
void SetDialogContent(wxWindow* dialog, wxSizer* content, int widthPercent = 100, int heightPercent = 100);

#endif

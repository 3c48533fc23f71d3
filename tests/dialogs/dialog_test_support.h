// What the window tests of the dialogs share: answering the message boxes a
// dialog shows while it is up, and pressing its controls as a user does.
#ifndef KALTO_TESTS_DIALOGS_DIALOG_TEST_SUPPORT_H
#define KALTO_TESTS_DIALOGS_DIALOG_TEST_SUPPORT_H

#include <deque>
#include <vector>

#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/uiaction.h>

#include "kalto_gui_test.h"

namespace kalto_test {

// While alive, answers every message box with the next scripted end code
// (wxID_OK once the script has run out) and records it; other modal dialogs
// (the dialog under test) are shown as usual.
class MessageBoxAnswers : public wxModalDialogHook {
public:
    struct Seen {
        wxString message;
        long style;
        wxWindow* parent;
    };

    explicit MessageBoxAnswers(std::deque<int> endCodes = {}) : endCodes_(std::move(endCodes)) { Register(); }
    ~MessageBoxAnswers() override { Unregister(); }

    std::vector<Seen> seen;

    // The messages in the order shown.
    std::vector<wxString> Messages() const
    {
        std::vector<wxString> messages;
        for (const Seen& box : seen)
            messages.push_back(box.message);
        return messages;
    }

protected:
    int Enter(wxDialog* dialog) override
    {
        wxMessageDialog* box = dynamic_cast<wxMessageDialog*>(dialog);
        if (!box)
            return wxID_NONE;
        seen.push_back(Seen{box->GetMessage(), box->GetMessageDialogStyle(), box->GetParent()});
        if (endCodes_.empty())
            return wxID_OK;
        const int code = endCodes_.front();
        endCodes_.pop_front();
        return code;
    }
    void Exit(wxDialog*) override {}

private:
    std::deque<int> endCodes_;
};

// Clicks the middle of a control with the mouse.
inline void Click(wxWindow* control)
{
    wxUIActionSimulator mouse;
    mouse.MouseMove(control->GetScreenRect().GetPosition() + control->GetSize() / 2);
    mouse.MouseClick();
}

// Types ASCII text into the control that has the focus.
inline void Type(const char* text)
{
    wxUIActionSimulator keys;
    keys.Text(text);
}

}  // namespace kalto_test

#endif

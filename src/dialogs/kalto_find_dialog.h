// The Find & Replace dialog. It is one-shot: Find, Replace or Replace All
// stores the search for the rest of the run (GetStoredSearch), runs it once
// in the pane it was given and closes. Find Next repeats the stored search
// without showing the dialog.
#ifndef KALTO_DIALOGS_KALTO_FIND_DIALOG_H
#define KALTO_DIALOGS_KALTO_FIND_DIALOG_H

#include "dialogs/kalto_dialog.h"

class KaltoFile;
class SearchPane;
class wxCheckBox;
class wxCommandEvent;
class wxTextCtrl;

class KaltoFindDialog : public KaltoDialog {
public:
    // The title names the document's active pane ("Braille" or "Text"; Text
    // without a document). command (wxID_FIND, wxID_REPLACE or
    // wxID_REPLACE_ALL) picks the default button. The fields start from the
    // stored search.
    KaltoFindDialog(const KaltoFile* document, int command);

    // The pane the search runs in; not owned.
    void SetEditor(SearchPane* pane);
    // Find Next: runs the stored search in pane, or shows the dialog when no
    // target has been stored yet.
    void FindNext(SearchPane* pane);
    // Runs the stored search in the pane set, then tells the user what came
    // of it: nothing found, or how many a Replace All replaced.
    void RunSearch();

    // The question a SearchPane asks when a step runs off the end of the
    // document, shown as the program asks it (Yes/No, no parent); true for
    // Yes. question is the untranslated catalogue text.
    static bool AskContinue(const char* question);

private:
    void OnButton(wxCommandEvent& event);

    SearchPane* pane_;
    wxTextCtrl* target_;
    wxTextCtrl* replacement_;
    wxCheckBox* backwards_;
};

#endif

// Print Preview: the document's braille pages one at a time, exactly as
// they are embossed (the document's own page rendering), in a resizable
// dialog with page navigation above a read-only view.
#ifndef KALTO_DIALOGS_KALTO_PREVIEW_DIALOG_H
#define KALTO_DIALOGS_KALTO_PREVIEW_DIALOG_H

#include <wx/textctrl.h>

#include "dialogs/kalto_dialog.h"

class KltFile;
class wxButton;
class wxCommandEvent;
class wxFont;

// The read-only, non-wrapping view of one rendered page.
class KaltoPreview : public wxTextCtrl {
public:
    KaltoPreview(wxWindow* parent, KltFile* document);

    // Shows page (1 .. the document's page count) when it is not already
    // shown; an unchanged page keeps its scroll position.
    void ShowPage(int page);
    // The page the view holds; 0 before the first.
    int ShownPage() const { return shownPage_; }

private:
    KltFile* document_;
    int shownPage_;
};

class KaltoPreviewDialog : public KaltoDialog {
public:
    // Navigation ids; Ctrl+PageUp and Ctrl+PageDown act as Previous and Next.
    enum { ID_FIRST = 37, ID_PREVIOUS = 38, ID_NEXT = 39, ID_LAST = 40, ID_PAGE = 41 };

    // Opens on page 1 of document (nothing with no pages), the view in font
    // (the braille pane's). The page count shown is the one at this moment.
    KaltoPreviewDialog(KltFile* document, const wxFont& font);

    // ShowModal returns wxID_PRINT ("Print"; the caller then prints) or
    // wxID_CANCEL.

    // Shows wanted clamped into the document's pages and sets the buttons.
    void ShowPreviewPage(long long wanted);

private:
    // Writes the page number into the page field.
    void ShowPageNumber(int page);
    // Tells a screen reader the page the view shows, with the page count.
    void TellPage(int page);
    // The page the field asks for, stepped by step.
    long long FieldPage(int step) const;
    void OnFirst(wxCommandEvent& event);
    void OnPrevious(wxCommandEvent& event);
    void OnNext(wxCommandEvent& event);
    void OnLast(wxCommandEvent& event);
    void OnPageEnter(wxCommandEvent& event);
    void OnPrint(wxCommandEvent& event);

    KltFile* document_;
    wxTextCtrl* page_;
    wxButton* first_;
    wxButton* previous_;
    wxButton* next_;
    wxButton* last_;
    KaltoPreview* view_;
};

#endif

#include "dialogs/kalto_preview_dialog.h"

#include <climits>

#include <wx/accel.h>
#include <wx/button.h>
#include <wx/gbsizer.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "dialogs/kalto_accessible.h"
#include "dialogs/kalto_controls.h"
#include "dialogs/kalto_field_text.h"
#include "dialogs/kalto_preview_rules.h"
#include "document/kalto_klt_file.h"

namespace {

int PageCount(const KltFile* document)
{
    return document ? document->Pages().Count() : 0;
}

}  // namespace

KaltoPreview::KaltoPreview(wxWindow* parent, KltFile* document)
    : wxTextCtrl(parent, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize,
                 wxTE_MULTILINE | wxTE_READONLY | wxHSCROLL),
      document_(document), shownPage_(0)
{
}

void KaltoPreview::ShowPage(int page)
{
    if (page == shownPage_ || !document_)
        return;
    ByteString text;
    document_->RenderPage(text, page);
    SetFieldText(this, text);
    shownPage_ = page;
}

KaltoPreviewDialog::KaltoPreviewDialog(KltFile* document, const wxFont& font)
    : KaltoDialog(nullptr, wxID_ANY, _("Print Preview"), wxDefaultPosition, wxDefaultSize, wxDEFAULT_FRAME_STYLE),
      document_(document)
{
    SetAccessibleName(this, GetTitle());
    // A number, not a sentence: nothing to translate.
    const wxString countLabel = wxString::Format(wxS(" / %d"), PageCount(document));

    wxBoxSizer* bar = new wxBoxSizer(wxHORIZONTAL);
    auto add = [bar](wxWindow* control, int space) {
        bar->Add(control, 0, wxALIGN_CENTER_VERTICAL);
        if (space > 0)
            bar->AddSpacer(space);
    };
    first_ = new wxButton(this, ID_FIRST, _("&First"));
    add(first_, 5);
    previous_ = new wxButton(this, ID_PREVIOUS, _("&Previous"));
    add(previous_, 5);
    add(NewNamedStaticText(this, _("Pa&ge:"), wxString()), 5);
    page_ = NewNamedTextCtrl(this, _("Pa&ge:"), ID_PAGE, wxTE_PROCESS_ENTER);
    add(page_, 0);
    wxStaticText* count = NewLegendText(this, countLabel);
    add(count, 5);
    next_ = new wxButton(this, ID_NEXT, _("&Next"));
    // The count belongs to the page number, not to the button after it.
    DescribeByLine(page_, count);
    add(next_, 5);
    last_ = new wxButton(this, ID_LAST, _("&Last"));
    add(last_, 10);
    add(new wxButton(this, wxID_PRINT, _("Prin&t")), 5);
    add(new wxButton(this, wxID_CANCEL, _("&Cancel")), 0);

    wxGridBagSizer* grid = new wxGridBagSizer(10, 10);
    grid->Add(bar, wxGBPosition(0, 0), wxDefaultSpan, wxEXPAND);
    view_ = new KaltoPreview(this, document);
    // Tab reaches the page view; it is heard by the dialog's title.
    SetSpokenName(view_, GetTitle());
    grid->Add(view_, wxGBPosition(1, 0), wxDefaultSpan, wxEXPAND);
    grid->AddGrowableCol(0, 1);
    grid->AddGrowableRow(1, 1);

    // Four times as tall as the bar needs, so a page shows at once.
    SetDialogContent(this, grid, 100, 400);
    view_->SetFont(font);

    ShowPreviewPage(1);

    wxAcceleratorEntry keys[] = {
        wxAcceleratorEntry(wxACCEL_CTRL, WXK_PAGEUP, ID_PREVIOUS),
        wxAcceleratorEntry(wxACCEL_CTRL, WXK_NUMPAD_PAGEUP, ID_PREVIOUS),
        wxAcceleratorEntry(wxACCEL_CTRL, WXK_PAGEDOWN, ID_NEXT),
        wxAcceleratorEntry(wxACCEL_CTRL, WXK_NUMPAD_PAGEDOWN, ID_NEXT),
    };
    SetAcceleratorTable(wxAcceleratorTable(4, keys));

    Bind(wxEVT_BUTTON, &KaltoPreviewDialog::OnFirst, this, ID_FIRST);
    Bind(wxEVT_BUTTON, &KaltoPreviewDialog::OnPrevious, this, ID_PREVIOUS);
    Bind(wxEVT_BUTTON, &KaltoPreviewDialog::OnNext, this, ID_NEXT);
    Bind(wxEVT_BUTTON, &KaltoPreviewDialog::OnLast, this, ID_LAST);
    Bind(wxEVT_TEXT_ENTER, &KaltoPreviewDialog::OnPageEnter, this, ID_PAGE);
    Bind(wxEVT_BUTTON, &KaltoPreviewDialog::OnPrint, this, wxID_PRINT);
}

void KaltoPreviewDialog::ShowPreviewPage(long long wanted)
{
    const PreviewPage shown = ChoosePreviewPage(wanted, PageCount(document_), view_->ShownPage());
    first_->Enable(shown.firstEnabled);
    previous_->Enable(shown.firstEnabled);
    next_->Enable(shown.nextEnabled);
    last_->Enable(shown.nextEnabled);
    ShowPageNumber(shown.page);
    if (shown.render)
        view_->ShowPage(shown.page);
    TellPage(shown.page);
    view_->SetFocus();
}

// The field's number stays selected when it was (the focus selects it on its
// way through the field): a screen reader says "Text unselected." of a
// selection that goes, even in a field that has not the focus, and would say
// it in place of the page turned to.
void KaltoPreviewDialog::ShowPageNumber(int page)
{
    long from = 0;
    long to = 0;
    page_->GetSelection(&from, &to);
    const bool selected = from == 0 && to > 0 && to == page_->GetLastPosition();
    SetFieldNumber(page_, page);
    if (selected)
        page_->SelectAll();
}

// The view, where every turn leaves the focus, is described by the page it
// shows: a screen reader reads the description with the view when the focus
// comes to it, and at once when it changes while the view has the focus (a
// button's letter and Ctrl+PageDown leave it there), so the page turned to is
// heard once either way. Replacing the view's text alone says nothing of it.
void KaltoPreviewDialog::TellPage(int page)
{
    const int count = PageCount(document_);
    if (count <= 0)
        return;
    const wxString told = wxString::Format(_("Page %d / %d"), page, count);
    if (GetAccessibleDescription(view_) != told)
        SetAccessibleDescription(view_, told);
}

long long KaltoPreviewDialog::FieldPage(int step) const
{
    return PreviewFieldTarget(FieldText(page_), step);
}

void KaltoPreviewDialog::OnFirst(wxCommandEvent&)
{
    ShowPreviewPage(1);
}

// Ctrl+PageUp and Ctrl+PageDown arrive here too; like a click, they do
// nothing while their button is disabled.
void KaltoPreviewDialog::OnPrevious(wxCommandEvent&)
{
    if (previous_->IsEnabled())
        ShowPreviewPage(FieldPage(-1));
}

void KaltoPreviewDialog::OnNext(wxCommandEvent&)
{
    if (next_->IsEnabled())
        ShowPreviewPage(FieldPage(+1));
}

void KaltoPreviewDialog::OnLast(wxCommandEvent&)
{
    ShowPreviewPage(INT_MAX);
}

void KaltoPreviewDialog::OnPageEnter(wxCommandEvent&)
{
    ShowPreviewPage(FieldPage(0));
}

void KaltoPreviewDialog::OnPrint(wxCommandEvent&)
{
    EndModal(wxID_PRINT);
}

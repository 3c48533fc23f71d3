#include "dialogs/cbe_about_dialog.h"

#include <wx/button.h>
#include <wx/gbsizer.h>
#include <wx/icon.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

#include "dialogs/kalto_accessible.h"
#include "dialogs/kalto_controls.h"

namespace {

const char kVersion[] = "2.3.0";

// One line each, translated on its own, in the order shown.
const char* const kCredits[] = {
    wxTRANSLATE("wxWidgets used under wxWindows Library Licence v3.1."),
    wxTRANSLATE("GTK used under GNU LGPL v2.1 or later."),
    wxTRANSLATE("liblouis used under GNU LGPL v2.1 or later."),
    wxTRANSLATE("iksemel used under GNU LGPL v2.1 or later."),
    wxTRANSLATE("zlib used under the zlib License."),
    wxTRANSLATE("iconv of the GNU C Library used under GNU LGPL v2.1 or later."),
    wxTRANSLATE("libcups used under Apache License 2.0."),
    wxTRANSLATE("libcanberra used under GNU LGPL v2.1 or later."),
    wxTRANSLATE("Cantonese readings from rime-cantonese (CanCLID and contributors) used under CC BY 4.0."),
    wxTRANSLATE("Simplified characters from OpenCC used under Apache License 2.0."),
    wxTRANSLATE("Encoding detection frequency tables from chardet used under GNU LGPL v2.1 or later."),
};

wxString CreditLines()
{
    wxString lines;
    for (const char* credit : kCredits) {
        if (!lines.empty())
            lines += wxS("\n");
        lines += wxGetTranslation(credit);
    }
    return lines;
}

// Start-up may have found no icon; the box then shows the ones it has.
wxBoxSizer* NewIconColumn(wxWindow* parent, const AboutImages& images)
{
    wxBoxSizer* column = new wxBoxSizer(wxVERTICAL);
    for (const wxIcon* icon : {images.appIcon, images.orvaneLogo, images.tesmarLogo}) {
        if (!icon || !icon->IsOk())
            continue;
        if (!column->IsEmpty())
            column->AddSpacer(10);
        column->Add(NewNamedStaticBitmap(parent, *icon));
    }
    return column;
}

}  // namespace

CbeAboutDialog::CbeAboutDialog(const AboutImages& images)
    : KaltoDialog(nullptr, wxID_ANY, _("About Kalto"), wxDefaultPosition, wxSize(360, 150))
{
    SetAccessibleName(this, GetTitle());

    wxButton* ok = new wxButton(this, wxID_OK, _("&OK"));
    wxStdDialogButtonSizer* buttons = new wxStdDialogButtonSizer;
    buttons->AddButton(ok);
    buttons->Realize();

    const wxString lines[] = {
        _("Kalto Cantonese Braille Editor"),
        wxString::Format(_("Version %s"), kVersion),
        CreditLines(),
    };
    const int lineCount = static_cast<int>(WXSIZEOF(lines));
    wxGridBagSizer* grid = new wxGridBagSizer(10, 10);
    grid->Add(NewIconColumn(this, images), wxGBPosition(0, 0), wxGBSpan(lineCount, 1));
    wxStaticText* shown[lineCount];
    for (int row = 0; row < lineCount; ++row) {
        shown[row] = NewNamedStaticText(this, lines[row], wxString());
        grid->Add(shown[row], wxGBPosition(row, 1), wxGBSpan(1, 1), wxEXPAND);
    }
    // A screen reader reads a dialog's lines when it opens, but only those
    // of three words or more, and Chinese has no blanks between its words:
    // the program's name and the version line are heard as one line, and
    // the name line, which names the version, not on its own.
    SetSpokenName(shown[1], lines[0] + wxS(" ") + lines[1]);
    MarkAsLabelOf(shown[0], shown[1]);
    grid->AddGrowableCol(1, 1);
    SetDialogContent(this, ContentOverButtons(grid, buttons));

    ok->SetDefault();
    ok->SetFocus();
}

KaltoDialog* NewAboutDialog(const AboutImages& images)
{
    return new CbeAboutDialog(images);
}

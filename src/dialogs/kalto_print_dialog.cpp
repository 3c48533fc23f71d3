/*
 * Runs the print dialog over its own print data and a list of queues fixed when it is made. The
 * constructor builds the controls, and a change of printer or of Print to File goes through
 * UpdateDestination, which rewrites the line saying where the braille goes. OK checks the
 * destination, then the range and copies, then asks for a file, and only after that does Store
 * write to data_, so a refused OK leaves data_ as it was. The decisions come from the print rules;
 * the code here feeds them field texts and shows their answers.
 */
#include "dialogs/kalto_print_dialog.h"

#include <sys/stat.h>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dcprint.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "dialogs/kalto_accessible.h"
#include "dialogs/kalto_controls.h"
#include "dialogs/kalto_dialog.h"
#include "dialogs/kalto_field_text.h"

namespace {

// The narrowest the line that says where the braille goes wraps at, in
// pixels: a long queue name or message wraps rather than widening the dialog
// past the screen.
const int kMinLineWidth = 320;

wxString FromUtf8(const ByteString& text)
{
    return ToDialogText(text);
}

// A name typed without an extension gets the chosen filter's; a device (an
// embosser's port) keeps its name as it is.
wxString PrintFilePath(const wxString& chosen, int filterIndex)
{
    struct stat info;
    // Whatever exists and is not a regular file counts as a device. A path that stat cannot find
    // does not, so a new file still gets its extension.
    const bool device = stat(chosen.fn_str(), &info) == 0 && !S_ISREG(info.st_mode);
    const wxString extension = PrintFileExtension(filterIndex);
    if (device || extension.empty() || !wxFileName(chosen).GetExt().empty())
        return chosen;
    // Under the formatted filter both "book" and "book." become "book.bfm": a trailing dot is
    // reused, not doubled.
    return chosen + (chosen.EndsWith(wxS(".")) ? extension : wxS(".") + extension);
}

bool IsRegularFile(const wxString& path)
{
    struct stat info;
    return stat(path.fn_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// The braille kinds the Export commands write; the page bytes are
// formatted braille.
wxString PrintFileWildcard()
{
    // The order must match PrintFileFilter, because the chooser's filter index goes straight to
    // PrintFileExtension.
    return _("Formatted Braille Files (*.bfm)") + "|*.bfm|" + _("Braille Files (*.brl)") + "|*.brl|" +
           _("All Files (*.*)") + "|*.*";
}

// A label and then its field, both named after the label, made in that
// order so that the label's mnemonic reaches the field.
template <class Field, class MakeField>
Field* Labelled(wxWindow* parent, wxSizer* row, const wxString& label, MakeField makeField)
{
    row->Add(NewNamedStaticText(parent, label, wxString()), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
    // The field arrives as a callable because one built by the caller would exist before the
    // label.
    Field* field = makeField();
    row->Add(field, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 10);
    SetAccessibleName(field, StripMnemonics(label));
    return field;
}

wxTextCtrl* NumberField(wxWindow* parent, wxSizer* row, const wxString& label, long long value)
{
    // Capturing by reference holds because Labelled runs the lambda before it returns.
    return Labelled<wxTextCtrl>(parent, row, label, [&] {
        wxTextCtrl* field = new wxTextCtrl(parent, wxID_ANY);
        SetFieldNumber(field, value);
        SelectAfterFocusReport(field);
        return field;
    });
}

}  // namespace

KaltoPrintDialog::KaltoPrintDialog(wxWindow* parent, const wxPrintDialogData* data, const PrintQueueList& queues)
    : wxPrintDialogBase(parent, wxID_ANY, _("Print")), data_(data ? *data : wxPrintDialogData()), queues_(queues)
{
    ReportAsDialog(this);
    SetAccessibleName(this, GetTitle());
    // These values stay the fallback for fields without a whole number: opened with 2 copies, a
    // blanked Copies field still gives 2.
    opened_ = {data_.GetAllPages(), data_.GetFromPage(), data_.GetToPage(), data_.GetNoCopies()};

    // Created in keyboard order: the printer first, the buttons last.
    wxSizer* printerRow = BuildPrinterRow();
    wxSizer* range = BuildRange();
    wxBoxSizer* copiesRow = new wxBoxSizer(wxHORIZONTAL);
    copies_ = NumberField(this, copiesRow, _("Cop&ies:"), opened_.copies);
    toFile_ = NewNamedCheckBox(this, _("Print to &File"), wxCHK_2STATE);
    // With no queues the box starts checked whatever the data says.
    toFile_->SetValue(InitialPrintToFile(queues_) || data_.GetPrintToFile());
    wxStdDialogButtonSizer* buttons = NewOkCancelButtons(this);
    // Made last, the line names no control, so a screen reader reads it
    // when the dialog opens.
    destination_ = new wxStaticText(this, wxID_ANY, wxString());

    wxBoxSizer* content = new wxBoxSizer(wxVERTICAL);
    content->Add(printerRow, 0, wxBOTTOM, 5);
    content->Add(destination_, 0, wxBOTTOM, 10);
    content->Add(range, 0, wxEXPAND | wxBOTTOM, 10);
    content->Add(copiesRow, 0, wxBOTTOM, 10);
    content->Add(toFile_, 0);
    // Measured while destination_ is still empty, so the line's own text cannot set the width it
    // is wrapped to.
    lineWidth_ = wxMax(kMinLineWidth, content->CalcMin().x);
    // Needs lineWidth_ and the controls made above.
    UpdateDestination();
    SetDialogContent(this, ContentOverButtons(content, buttons));

    Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { UpdateDestination(); });
    Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { UpdateDestination(); });
    // OnOK does not skip the event, so the stock handling that closes the dialog does not run and
    // a plain return keeps it open.
    Bind(wxEVT_BUTTON, &KaltoPrintDialog::OnOK, this, wxID_OK);
}

wxSizer* KaltoPrintDialog::BuildPrinterRow()
{
    wxBoxSizer* row = new wxBoxSizer(wxHORIZONTAL);
    printer_ = Labelled<wxChoice>(this, row, _("Pri&nter:"), [this] { return new wxChoice(this, wxID_ANY); });
    // Entries are appended in queue order to an unsorted list, so a selection index is also an
    // index into queues_.queues.
    for (int i = 0; i < queues_.queues.Count(); ++i) {
        const PrintQueueInfo& queue = *queues_.queues[i];
        printer_->Append(wxString::Format(wxGetTranslation(PrintQueueLabelFormat(queue)), FromUtf8(queue.name)));
    }
    printer_->SetSelection(InitialPrintQueue(queues_.queues, FromDialogText(data_.GetPrintData().GetPrinterName())));
    return row;
}

wxSizer* KaltoPrintDialog::BuildRange()
{
    wxStaticBoxSizer* range = new wxStaticBoxSizer(wxHORIZONTAL, this, _("Print Range"));
    // wxRB_GROUP starts the group and the next button joins it, so setting one clears the other.
    allPages_ = NewNamedRadioButton(this, _("&All"), wxRB_GROUP);
    somePages_ = NewNamedRadioButton(this, _("&Pages"), 0);
    range->Add(allPages_, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    range->Add(somePages_, 0, wxALIGN_CENTER_VERTICAL | wxTOP | wxBOTTOM | wxRIGHT, 5);
    (opened_.allPages ? allPages_ : somePages_)->SetValue(true);
    from_ = NumberField(this, range, _("F&rom:"), opened_.from);
    to_ = NumberField(this, range, _("&To:"), opened_.to);
    return range;
}

int KaltoPrintDialog::ChosenQueue() const
{
    // With queues but nothing selected GetSelection gives wxNOT_FOUND, also -1, so the rules see
    // one value for no queue.
    return queues_.queues.Count() > 0 ? printer_->GetSelection() : -1;
}

PrintRangeFields KaltoPrintDialog::RangeFields() const
{
    return PrintRangeFields{allPages_->GetValue(), FieldText(from_), FieldText(to_), FieldText(copies_)};
}

void KaltoPrintDialog::UpdateDestination()
{
    const bool toFile = toFile_->GetValue();
    // Printing to a file, the printer does not matter.
    printer_->Enable(queues_.queues.Count() > 0 && !toFile);
    const PrintDestinationLine line = DescribePrintDestination(queues_, ChosenQueue(), toFile);
    wxString text = wxGetTranslation(line.format);
    // Only some of the lines carry a detail; the others are shown as translated.
    if (text.Contains(wxS("%s")))
        text = wxString::Format(text, FromUtf8(line.detail));
    if (text == destination_->GetLabelText())
        return;
    // SetLabelText escapes ampersands, so one in a queue name is displayed rather than taken as a
    // mnemonic.
    destination_->SetLabelText(text);
    destination_->Wrap(lineWidth_);
    // The spoken name takes the unwrapped text, as Wrap puts line breaks into the label.
    SetSpokenName(destination_, text);
    // Read when the dialog opens, in every language.
    SetSpokenDescription(this, text);
    // The constructor's first call comes before the content is set; later calls refit the dialog,
    // since the new text may wrap to a different number of lines.
    if (GetSizer()) {
        Layout();
        GetSizer()->Fit(this);
    }
}

bool KaltoPrintDialog::ChoosePrintFile(wxString& path)
{
    const wxFileName offered(data_.GetPrintData().GetFilename());
    wxFileDialog chooser(this, _("Print to File"), offered.GetPath(), offered.GetFullName(), PrintFileWildcard(),
                         wxFD_SAVE);
    if (chooser.ShowModal() != wxID_OK)
        return false;
    path = PrintFilePath(chooser.GetPath(), chooser.GetFilterIndex());
    // Tested on the final path, since the chooser saw the name before an extension was added. A
    // new file or a device has nothing to replace and is accepted without a question.
    if (!IsRegularFile(path))
        return true;
    const wxString question = wxString::Format(_("A file named \"%s\" already exists.\nDo you want to replace it?"),
                                               wxFileName(path).GetFullName());
    return KaltoMessageBox(question, wxOK | wxCANCEL | wxICON_QUESTION, this) == wxOK;
}

void KaltoPrintDialog::FocusField(PrintField field)
{
    // Indexed by PrintField's values, so the order must follow that enum; the null entry for None
    // leaves the focus alone.
    wxTextCtrl* fields[] = {nullptr, from_, to_, copies_};
    if (wxTextCtrl* refused = fields[static_cast<int>(field)])
        refused->SetFocus();
}

void KaltoPrintDialog::Store(int queue, const wxString& file, const PrintRange& range)
{
    wxPrintData& print = data_.GetPrintData();
    // Printing to a file can come with no queue (-1); the printer name already in the data then
    // stays.
    if (queue >= 0)
        print.SetPrinterName(FromUtf8(queues_.queues[queue]->name));
    // An empty path means the printer, so OnOK passes a name only when Print to File is checked.
    const bool toFile = !file.empty();
    print.SetPrintMode(toFile ? wxPRINT_MODE_FILE : wxPRINT_MODE_PRINTER);
    // When printing to a printer the earlier file name is kept, and ChoosePrintFile can offer it
    // again.
    if (toFile)
        print.SetFilename(file);
    data_.SetPrintToFile(toFile);
    data_.SetAllPages(range.allPages);
    data_.SetFromPage(range.from);
    data_.SetToPage(range.to);
    data_.SetNoCopies(range.copies);
}

// Everything OK can refuse is refused before the file chooser, with the
// dialog and what it holds kept for the correction.
void KaltoPrintDialog::OnOK(wxCommandEvent&)
{
    const bool toFile = toFile_->GetValue();
    const int queue = ChosenQueue();
    if (ShowRuleFailure(ValidatePrintDestination(queues_, queue, toFile), this))
        return;
    const int minPage = data_.GetMinPage();
    const int maxPage = data_.GetMaxPage();
    // Store receives the cut range, not the typed one: in a document of pages 1 to 20, From 0 and
    // To 99 become 1 and 20, while From 30 is refused with the focus put back in From.
    const PrintRangeCheck range =
        CheckPrintRange(ReadPrintRange(RangeFields(), opened_, minPage, maxPage), minPage, maxPage);
    if (ShowRuleFailure(range.refused, this)) {
        FocusField(range.field);
        return;
    }
    wxString file;
    // A cancelled chooser or a declined replacement returns to the open dialog with nothing
    // stored.
    if (toFile && !ChoosePrintFile(file))
        return;
    Store(queue, file, range.range);
    EndModal(wxID_OK);
}

wxDC* KaltoPrintDialog::GetPrintDC()
{
    return new wxPrinterDC(data_.GetPrintData());
}

wxPrintDialogBase* NewPrintDialog(wxWindow* parent, wxPrintDialogData* data)
{
    // The queues are listed once for each dialog, so one already open does not show a printer
    // added later.
    PrintQueueList queues;
    ListPrintQueues(queues);
    return new KaltoPrintDialog(parent, data, queues);
}

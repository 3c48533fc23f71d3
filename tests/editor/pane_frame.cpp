/*
 * Opens a braille pane and a text pane over one document in a real top-level window, so that
 * drawing, focus and posted events can be tested. The constructor builds the document first and
 * then the panes on it. Show displays the frame before Focus is used, and both return the result
 * of their wait.
 */
#include "pane_frame.h"

#include <wx/sizer.h>

#include "../document/doc_fixture.h"
#include "kalto_gui_test.h"

// The caret goes to the first cell before StartSelection, which fixes the anchor there, and to the
// last cell before UpdateSelection, which extends the selection to it.
void SelectCells(KaltoEditorModel& pane, int fromRow, int fromCell, int toRow, int toCell)
{
    pane.ClearSelection();
    pane.SetCaretCell(fromRow, pane.GetLineCursor(fromRow)->FieldAtCell(fromCell), fromCell);
    pane.StartSelection();
    pane.SetCaretCell(toRow, pane.GetLineCursor(toRow)->FieldAtCell(toCell), toCell);
    pane.UpdateSelection();
}

PaneFrame::PaneFrame(const std::string& description, int width, int height) : doc(new KaltoFile(ByteString("/tmp/")))
{
    RawPageFields(*doc).width = width;
    RawPageFields(*doc).height = height;
    BuildDocument(*doc, description);
    doc->SetActivePane(PaneKind::Braille);
    frame = new wxFrame(nullptr, wxID_ANY, wxS("Panes"), wxDefaultPosition, wxSize(640, 480));
    braille = NewEditor(doc.get(), PaneKind::Braille, frame, wxID_ANY, wxS("braille"));
    text = NewEditor(doc.get(), PaneKind::Text, frame, wxID_ANY, wxS("text"));
    wxBoxSizer* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(braille, 1, wxEXPAND);
    sizer->Add(text, 1, wxEXPAND);
    frame->SetSizer(sizer);
    // Command events propagate from a pane to its parent frame. One from any other control is
    // recorded too, with a null pane.
    frame->Bind(wxEVT_TEXT, [this](wxCommandEvent& event) {
        KaltoEditor* pane = event.GetId() == braille->GetId() ? braille
                            : event.GetId() == text->GetId()  ? text
                                                              : nullptr;
        notifications.emplace_back(pane, event.GetInt());
    });
}

PaneFrame::~PaneFrame()
{
    // The panes go before the document they show.
    delete frame;
}

bool PaneFrame::Show()
{
    frame->Show();
    frame->Layout();
    return kalto_test::WaitUntilDrawn(frame);
}

bool PaneFrame::Focus(KaltoEditor* pane)
{
    pane->SetFocus();
    // Waits for the toolkit's focus and the pane's own focus flag to agree.
    return kalto_test::WaitFor([&] { return wxWindow::FindFocus() == pane && pane->Model().Display().hasFocus; });
}

// A stand-in for the main window in pane window tests: a frame with the
// braille pane above the text pane, both made by NewEditor over one
// document, recording the notifications the panes post.
#ifndef KALTO_TESTS_EDITOR_PANE_FRAME_H
#define KALTO_TESTS_EDITOR_PANE_FRAME_H

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <wx/frame.h>

#include "editor/kalto_editor.h"
#include "framework_document/kalto_file.h"

// Selects from one cell to another of a pane (anchor first, caret last), in
// the fields that hold them.
void SelectCells(KaltoEditorModel& pane, int fromRow, int fromCell, int toRow, int toCell);

class PaneFrame {
public:
    // The document as BuildDocument describes it, on a page of the size.
    explicit PaneFrame(const std::string& description, int width = 40, int height = 26);
    ~PaneFrame();
    PaneFrame(const PaneFrame&) = delete;
    PaneFrame& operator=(const PaneFrame&) = delete;

    // Shows the frame and waits until it is drawn (and active where a window
    // manager runs).
    bool Show();
    // Gives a pane the focus and waits until it has it.
    bool Focus(KaltoEditor* pane);
    KaltoEditor* Pane(PaneKind kind) { return kind == PaneKind::Braille ? braille : text; }
    // The (pane, code) notifications that reached the frame.
    std::vector<std::pair<KaltoEditor*, int>> notifications;

    std::unique_ptr<KaltoFile> doc;
    wxFrame* frame;
    KaltoEditor* braille;
    KaltoEditor* text;
};

#endif

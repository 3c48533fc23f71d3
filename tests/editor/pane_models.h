// Both pane models over one document, each on a fake window (fake_view.h):
// what the headless pane tests and the editing tests share.
#ifndef KALTO_TESTS_EDITOR_PANE_MODELS_H
#define KALTO_TESTS_EDITOR_PANE_MODELS_H

#include <memory>
#include <string>

#include "editor/cbe_editor_model.h"
#include "fake_view.h"
#include "framework_document/kalto_file.h"

class PaneModels {
public:
    PaneModels();
    virtual ~PaneModels();

    // Makes both panes anew over the document as it stands, on fresh views,
    // each laid out and placed, with contextCount neighbours re-translated on
    // each side of an edit; the notifications of the making are forgotten.
    void MakePanes(int contextCount);
    // Drops both panes (before the document's list is replaced).
    void DropPanes();
    KaltoEditorModel& Pane(PaneKind kind) { return kind == PaneKind::Braille ? *braille : *text; }
    FakeView& View(PaneKind kind) { return kind == PaneKind::Braille ? brailleView : textView; }
    // The first phrase whose pane string of that kind is s ('.' for a blank
    // in braille).
    DocNode* Find(PaneKind kind, const std::string& s);

    KaltoFile doc;
    FakeView brailleView;
    FakeView textView;
    std::unique_ptr<KaltoEditorModel> braille;
    std::unique_ptr<KaltoEditorModel> text;
};

#endif

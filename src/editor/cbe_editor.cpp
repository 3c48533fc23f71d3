// The edition's pane window and the factory through which the main window
// makes both panes.
#include "editor/cbe_editor.h"

#include "editor/cbe_editor_model.h"

namespace {

KaltoEditorModel* MakeEditionModel(KaltoFile* document, PaneKind paneKind, KaltoEditorView* view)
{
    return new CbeEditorModel(document, paneKind, view);
}

}  // namespace

CbeEditor::CbeEditor(KaltoFile* document, PaneKind paneKind, wxWindow* parent, wxWindowID id, const wxString& name)
    : KaltoEditor(document, paneKind, parent, id, name, MakeEditionModel)
{
}

KaltoEditor* NewEditor(KaltoFile* document, PaneKind paneKind, wxWindow* parent, wxWindowID id, const wxString& name)
{
    return new CbeEditor(document, paneKind, parent, id, name);
}

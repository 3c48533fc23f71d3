// CbeEditor: the Cantonese edition's pane window. Its input filters, word
// moves and keeping of unchanged phrases are all in its model
// (cbe_editor_model.h); the window is the framework's.
#ifndef KALTO_EDITOR_CBE_EDITOR_H
#define KALTO_EDITOR_CBE_EDITOR_H

#include "editor/kalto_editor.h"

class CbeEditor : public KaltoEditor {
public:
    CbeEditor(KaltoFile* document, PaneKind paneKind, wxWindow* parent, wxWindowID id, const wxString& name);
};

#endif

// The toolkit side of a pane's clipboard and drag data: a data object that
// carries a piece of the document as clipboard XML under the pane's private
// format and as Unicode text, the drop target that hands drops to the pane
// model, and the few calls the pane window makes to put data on the
// clipboard, read it and run a drag. On X11 the private format is a selection
// target of its name ("CBE_BRAILLE", "CBE_TEXT") and Unicode text is
// UTF8_STRING.
#ifndef KALTO_EDITOR_KALTO_DATA_OBJECT_H
#define KALTO_EDITOR_KALTO_DATA_OBJECT_H

#include <wx/dataobj.h>
#include <wx/dnd.h>

#include "document/kalto_node.h"
#include "editor/kalto_pane_input.h"
#include "foundation/kalto_string.h"

class KaltoEditorModel;
class wxWindow;

// One pane kind's data: its own private format first, then Unicode text. It
// never offers or takes the other pane kind's private format, so across
// panes and from other programs only the text travels.
class KaltoDataObject : public wxTextDataObject {
public:
    explicit KaltoDataObject(PaneKind pane);

    wxDataFormat GetPreferredFormat(Direction dir = Get) const override;
    size_t GetFormatCount(Direction dir = Get) const override;
    void GetAllFormats(wxDataFormat* formats, Direction dir = Get) const override;
    size_t GetDataSize(const wxDataFormat& format) const override;
    bool GetDataHere(const wxDataFormat& format, void* buf) const override;
    bool SetData(const wxDataFormat& format, size_t len, const void* buf) override;

    // The clipboard XML and plain text of the nodes from first on; false,
    // changing nothing, for null. The caller keeps the nodes.
    bool SetNodes(DocNode* first);
    // The payload and the text (UTF-8) as the pane model gives them.
    void Fill(const ByteString& payload, const ByteString& text);
    bool HasPayload() const { return payload_.Length() > 0; }
    // What the pane model inserts: the payload, or else the text as UTF-8.
    void GetPaneData(PaneData& data) const;
    void Clear();

private:
    wxDataFormat OwnFormat() const;
    wxDataFormat OtherFormat() const;

    ByteString payload_;
    PaneKind pane_;
};

// Puts the data on the system clipboard; false when it cannot be opened.
bool PutPaneDataOnClipboard(PaneKind pane, const ByteString& payload, const ByteString& text);
// Reads what the clipboard offers a pane of the kind; false when it cannot
// be opened or offers nothing the pane reads.
bool ReadPaneDataFromClipboard(PaneKind pane, PaneData& data);
// Runs a drag of the data from the window, moving allowed and the default.
PaneDragResult RunPaneDrag(wxWindow* source, PaneKind pane, const ByteString& payload, const ByteString& text);

PaneDragResult FromDragResult(wxDragResult result);
wxDragResult ToDragResult(PaneDragResult result);

// The drop target of a pane: it owns its data object and tells the pane
// model where the drag is and what was dropped.
class KaltoDropTarget : public wxDropTarget {
public:
    // carrier: the window the target is set on (drag points come in its
    // client coordinates); paneWindow: the window of the pane model.
    KaltoDropTarget(wxWindow* carrier, wxWindow* paneWindow, KaltoEditorModel* pane);

    wxDragResult OnDragOver(wxCoord x, wxCoord y, wxDragResult def) override;
    void OnLeave() override;
    wxDragResult OnData(wxCoord x, wxCoord y, wxDragResult def) override;

private:
    wxPoint ToPane(wxCoord x, wxCoord y) const;

    wxWindow* carrier_;
    wxWindow* paneWindow_;
    KaltoEditorModel* pane_;
    KaltoDataObject* data_;  // owned by the toolkit's base
};

// Makes the pane's drop target and sets it on its window, which owns it.
void InstallDropTarget(wxWindow* paneWindow, KaltoEditorModel* pane);

#endif

/*
 * Carries pane content over the clipboard and drag and drop in two forms at once: serialized nodes
 * under a format named for the pane, and plain text through the wxTextDataObject base. A sender
 * fills both; a receiver takes the nodes when they came and otherwise the text. The other pane's
 * format is recognised only to be turned down. The drop target keeps one data object for its
 * lifetime, so each delivered drop is copied out and cleared before the pane handles it.
 */
#include "editor/kalto_data_object.h"

#include <wx/clipbrd.h>
#include <wx/window.h>

#include <cstring>

#include "document/kalto_clipboard.h"
#include "document/kalto_io.h"
#include "editor/kalto_editor_model.h"
#include "editor/kalto_editor_names.h"

namespace {

wxDataFormat FormatNamed(const ByteString& name)
{
    return wxDataFormat(wxString::FromUTF8(name.Data(), static_cast<size_t>(name.Length())));
}

}  // namespace

KaltoDataObject::KaltoDataObject(PaneKind pane) : pane_(pane) {}

wxDataFormat KaltoDataObject::OwnFormat() const
{
    return FormatNamed(PaneFormatName(pane_));
}

wxDataFormat KaltoDataObject::OtherFormat() const
{
    return FormatNamed(PaneFormatName(OtherPane(pane_)));
}

wxDataFormat KaltoDataObject::GetPreferredFormat(Direction) const
{
    return OwnFormat();
}

size_t KaltoDataObject::GetFormatCount(Direction) const
{
    return 2;
}

void KaltoDataObject::GetAllFormats(wxDataFormat* formats, Direction) const
{
    // Writes exactly as many entries as GetFormatCount reports, since the caller sizes the array
    // by that count.
    formats[0] = OwnFormat();
    formats[1] = GetFormat();
}

size_t KaltoDataObject::GetDataSize(const wxDataFormat& format) const
{
    if (format == OwnFormat())
        return static_cast<size_t>(payload_.Length());
    // Answered here so that the base class, which deals in text, is not asked about a format of
    // nodes.
    if (format == OtherFormat())
        return 0;
    return wxTextDataObject::GetDataSize(format);
}

bool KaltoDataObject::GetDataHere(const wxDataFormat& format, void* buf) const
{
    if (format == OwnFormat()) {
        std::memcpy(buf, payload_.Data(), static_cast<size_t>(payload_.Length()));
        return true;
    }
    if (format == OtherFormat())
        return false;
    return wxTextDataObject::GetDataHere(format, buf);
}

bool KaltoDataObject::SetData(const wxDataFormat& format, size_t len, const void* buf)
{
    if (!buf)
        return false;
    // The length is compared while still a size_t, before it is narrowed to int.
    if (format == OwnFormat()) {
        // Beyond what a document may be, nothing is taken.
        if (len > static_cast<size_t>(kMaxDocumentBytes))
            return false;
        payload_.AssignBytes(static_cast<const char*>(buf), static_cast<int>(len));
        return true;
    }
    if (format == OtherFormat())
        return false;
    return wxTextDataObject::SetData(format, len, buf);
}

// Both forms come from the same list, so they describe the same nodes. A null list leaves the
// previous content in place.
bool KaltoDataObject::SetNodes(DocNode* first)
{
    if (!first)
        return false;
    ByteString payload;
    ByteString text;
    SerializeNodes(payload, first);
    ExtractPlainText(text, first, pane_);
    Fill(payload, text);
    return true;
}

void KaltoDataObject::Fill(const ByteString& payload, const ByteString& text)
{
    payload_ = payload;
    SetText(wxString::FromUTF8(text.Data(), static_cast<size_t>(text.Length())));
}

// Hands over one form only: with a payload present, data.text stays empty.
void KaltoDataObject::GetPaneData(PaneData& data) const
{
    data.Clear();
    if (HasPayload()) {
        data.payload = payload_;
        return;
    }
    // Text that does not convert counts as empty.
    // The buffer belongs to the string it came from, which must outlive it.
    const wxString text = GetText();
    const wxScopedCharBuffer utf8 = text.utf8_str();
    data.text = ByteString(utf8.data(), static_cast<int>(utf8.length()));
}

void KaltoDataObject::Clear()
{
    payload_ = ByteString();
    SetText(wxString());
}

bool PutPaneDataOnClipboard(PaneKind pane, const ByteString& payload, const ByteString& text)
{
    if (!wxTheClipboard->Open())
        return false;
    // On the heap because the clipboard owns the object once SetData is called; it must not be
    // deleted here.
    KaltoDataObject* data = new KaltoDataObject(pane);
    data->Fill(payload, text);
    bool done = wxTheClipboard->SetData(data);
    wxTheClipboard->Close();
    return done;
}

bool ReadPaneDataFromClipboard(PaneKind pane, PaneData& data)
{
    data.Clear();
    if (!wxTheClipboard->Open())
        return false;
    KaltoDataObject received(pane);
    bool got = wxTheClipboard->GetData(received);
    wxTheClipboard->Close();
    if (!got)
        return false;
    received.GetPaneData(data);
    // A successful transfer can still bring nothing usable, which counts as failure.
    return data.payload.Length() > 0 || data.text.Length() > 0;
}

PaneDragResult FromDragResult(wxDragResult result)
{
    switch (result) {
    case wxDragCopy:
    // A link leaves the source untouched, so the pane treats it as a copy.
    case wxDragLink: return PANE_DRAG_COPY;
    case wxDragMove: return PANE_DRAG_MOVE;
    case wxDragCancel: return PANE_DRAG_CANCEL;
    default: return PANE_DRAG_NONE;
    }
}

wxDragResult ToDragResult(PaneDragResult result)
{
    switch (result) {
    case PANE_DRAG_COPY: return wxDragCopy;
    case PANE_DRAG_MOVE: return wxDragMove;
    case PANE_DRAG_CANCEL: return wxDragCancel;
    default: return wxDragNone;
    }
}

PaneDragResult RunPaneDrag(wxWindow* source, PaneKind pane, const ByteString& payload, const ByteString& text)
{
    // May live on the stack: DoDragDrop returns only when the drag is over, and the drop source
    // does not own it.
    KaltoDataObject data(pane);
    data.Fill(payload, text);
    wxDropSource drop(data, source);
    return FromDragResult(drop.DoDragDrop(wxDrag_DefaultMove));
}

KaltoDropTarget::KaltoDropTarget(wxWindow* carrier, wxWindow* paneWindow, KaltoEditorModel* pane)
    : wxDropTarget(nullptr), carrier_(carrier), paneWindow_(paneWindow), pane_(pane), data_(nullptr)
{
    // The base class owns the object after SetDataObject; data_ is only a typed pointer to it.
    data_ = new KaltoDataObject(pane->Kind());
    SetDataObject(data_);
}

// With the carrier's client origin at screen (100, 50) and the pane's at (120, 80), the point (30,
// 40) becomes screen (130, 90) and pane (10, 10).
wxPoint KaltoDropTarget::ToPane(wxCoord x, wxCoord y) const
{
    if (carrier_ == paneWindow_)
        return wxPoint(x, y);
    return paneWindow_->ScreenToClient(carrier_->ClientToScreen(wxPoint(x, y)));
}

wxDragResult KaltoDropTarget::OnDragOver(wxCoord x, wxCoord y, wxDragResult def)
{
    wxPoint p = ToPane(x, y);
    return ToDragResult(pane_->OnDragOver(p.x, p.y, FromDragResult(def)));
}

void KaltoDropTarget::OnLeave()
{
    pane_->OnDragLeave();
}

wxDragResult KaltoDropTarget::OnData(wxCoord x, wxCoord y, wxDragResult def)
{
    wxPoint p = ToPane(x, y);
    if (!pane_->AcceptDrop(p.x, p.y, FromDragResult(def)))
        return wxDragNone;
    // A drop that inserts nothing is refused, or a moving source would
    // delete what never arrived.
    if (!GetData())
        return wxDragNone;
    PaneData data;
    data_->GetPaneData(data);
    // A payload left here would win over the text of a later drop that brings text only.
    data_->Clear();
    // Returns def itself, so a link is still reported as a link although the pane saw a copy.
    return pane_->OnDropData(FromDragResult(def), data) ? def : wxDragNone;
}

void InstallDropTarget(wxWindow* paneWindow, KaltoEditorModel* pane)
{
    paneWindow->SetDropTarget(new KaltoDropTarget(paneWindow, paneWindow, pane));
}

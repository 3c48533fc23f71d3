// Fuzz target: what other programs offer a pane on the clipboard or in a
// drag, taken through the pane's data object as the toolkit hands it over:
// any bytes under the pane's own private format, under the other pane's, or
// as UTF8_STRING text, pasted or dropped at any point of either pane of a
// small document with sections of one and of two fields; between them the
// caret moves and selects, a pane copies and moves its own selection by
// dragging, and steps are undone and redone. After every step the whole node
// list must be sound (fuzz_panes.h), the data object must hand back
// exactly what it took, and undoing every step must give back the document
// as it started.
#include <wx/dataobj.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "../document/doc_fixture.h"
#include "../translation/fuzz_translator_setup.h"
#include "editor/kalto_data_object.h"
#include "editor/kalto_editor_names.h"
#include "foundation/kalto_text.h"
#include "fuzz_input.h"
#include "fuzz_panes.h"

namespace {

const char kDocument[] =
    "S\nF\nP : h3k;a{\xE9\xA6\x99\xE6\xB8\xAF} | .!.qk{ the quick}\nP : jump..{jump  } | ov{over}\n"
    "S before\nF width=8\nP : c8{\xE4\xB8\xAD} | fox{fox}\nF pad=1\nP : dog{dog}\nP : {}\n"
    "S\nF\nP : end{end}\n";

wxDataFormat Named(const ByteString& name)
{
    return wxDataFormat(wxString::FromUTF8(name.Data(), static_cast<size_t>(name.Length())));
}

// Up to 4095 bytes of any value, their count first in two bytes.
ByteString Offered(FuzzInput& in)
{
    int count = (in.Byte() << 8 | in.Byte()) & 0xFFF;
    ByteString bytes;
    for (int i = 0; i < count && in.More(); ++i)
        bytes.AppendChar(static_cast<char>(in.Byte()));
    return bytes;
}

// The toolkit fills the pane's data object from one format another program
// offers: the pane's own private one, the other pane's or UTF8_STRING. The
// object takes its own format's bytes whole and refuses the other pane's.
bool Receive(KaltoDataObject& object, PaneKind pane, int format, const ByteString& bytes, PaneData& data)
{
    wxDataFormat own = Named(pane == PaneKind::Braille ? BrailleFormatName : TextFormatName);
    wxDataFormat other = Named(pane == PaneKind::Braille ? TextFormatName : BrailleFormatName);
    wxDataFormat offered = format == 0 ? own : format == 1 ? other : wxDataFormat(wxDF_UNICODETEXT);
    bool taken = object.SetData(offered, static_cast<size_t>(bytes.Length()), bytes.Data());
    if (format == 1 && taken)
        std::abort();
    if (format == 0 && taken) {
        if (object.GetDataSize(own) != static_cast<size_t>(bytes.Length()))
            std::abort();
        std::string back(static_cast<size_t>(bytes.Length()), '\0');
        if (!object.GetDataHere(own, back.data()) || std::memcmp(back.data(), bytes.Data(), back.size()) != 0)
            std::abort();
    }
    object.GetPaneData(data);
    // Text never travels beside a payload, and never as anything but UTF-8.
    if (data.payload.Length() > 0 && data.text.Length() > 0)
        std::abort();
    ByteString valid(data.text);
    StripInvalidUtf8(valid);
    if (valid.Length() != data.text.Length())
        std::abort();
    return taken;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static FuzzTranslator translator;
    KaltoFile doc(ByteString("/tmp/"));
    BuildDocument(doc, kDocument);
    std::vector<DocNode*> phrases = PhraseNodes(doc.Head());
    for (size_t i = 0; i < phrases.size(); ++i)
        phrases[i]->AsPhrase()->mode = i == 0 || i == 4 ? TranslationMode::Cantonese : TranslationMode::UsGrade2;
    FuzzInput in{data, size, 0};
    doc.SetNewTextMode(FuzzMode(static_cast<uint8_t>(in.Byte())));
    FuzzPanes panes(doc);
    CheckWholeList(doc);
    const std::string start = SerializedDocument(doc);
    for (int steps = 0; in.More() && steps < 24; ++steps) {
        int op = in.Byte();
        PaneKind kind = PaneOfCode(op & 1);
        KaltoEditorModel& pane = panes.Pane(kind);
        doc.SetActivePane(kind);
        switch ((op >> 1) % 8) {
        case 0: {
            // Pasted: Ctrl+V reads the clipboard into the pane's object.
            int format = in.Byte() % 3;
            KaltoDataObject object(kind);
            PaneData received;
            if (Receive(object, kind, format, Offered(in), received)) {
                pane.InsertDataObject(StepLabel(&UndoNames[UNDO_PASTE], StepRun::Alone), received);
            }
            break;
        }
        case 1: {
            // Dropped from another program at a point of the pane; the main
            // window completes the drop once the drag has returned.
            int x = in.Byte() * 3;
            int y = in.Byte();
            PaneDragResult suggested = in.Byte() % 2 ? PANE_DRAG_MOVE : PANE_DRAG_COPY;
            int format = in.Byte() % 3;
            ByteString bytes = Offered(in);
            pane.OnDragOver(x, y, suggested);
            if (!pane.AcceptDrop(x, y, suggested))
                break;
            KaltoDataObject object(kind);
            PaneData received;
            if (Receive(object, kind, format, bytes, received) && pane.OnDropData(suggested, received))
                pane.CompleteDrop();
            break;
        }
        case 2: {
            static const PaneKeyCode moves[] = {PANE_KEY_LEFT, PANE_KEY_RIGHT, PANE_KEY_UP,       PANE_KEY_DOWN,
                                                PANE_KEY_HOME, PANE_KEY_END,   PANE_KEY_PAGE_DOWN};
            int m = in.Byte();
            pane.OnKeyDown(PaneKey{moves[m % 7], (m & 8) != 0, (m & 16) != 0, false});
            break;
        }
        case 3: {
            // The pane's own selection dragged and dropped inside it.
            int x = in.Byte() * 3;
            int y = in.Byte();
            PaneDragResult result = in.Byte() % 2 ? PANE_DRAG_MOVE : PANE_DRAG_COPY;
            FixedWidthView& view = panes.views[PaneCode(kind)];
            view.duringDrag = [&]() {
                if (!pane.AcceptDrop(x, y, result))
                    return PANE_DRAG_NONE;
                KaltoDataObject object(kind);
                PaneData received;
                ByteString payload(view.dragPayload.data(), static_cast<int>(view.dragPayload.size()));
                Receive(object, kind, 0, payload, received);
                pane.OnDropData(result, received);
                return result;
            };
            pane.StartDrag();
            view.duringDrag = nullptr;
            break;
        }
        case 4: {
            // What the other pane copied, offered as that pane offers it.
            KaltoEditorModel& other = panes.Pane(OtherPane(kind));
            ByteString payload;
            ByteString plain;
            if (!other.FillDataObject(payload, plain))
                break;
            KaltoDataObject object(kind);
            PaneData received;
            if (Receive(object, kind, in.Byte() % 2 ? 1 : 2, plain, received)) {
                pane.InsertDataObject(StepLabel(&UndoNames[UNDO_PASTE], StepRun::First), received);
            }
            break;
        }
        case 5:
            pane.OnMouse(PaneMouse{PANE_MOUSE_LEFT_DOWN, in.Byte() * 3, in.Byte()});
            pane.OnMouse(PaneMouse{PANE_MOUSE_LEFT_UP, in.Byte() * 3, in.Byte()});
            break;
        case 6: doc.Undo(); break;
        default: doc.Redo(); break;
        }
        panes.Sync();
        if (std::getenv("KALTO_TRACE_DATA")) {
            std::string kinds;
            for (DocNode* n = doc.Head(); n; n = n->Next())
                kinds += "<>pPFS"[n->type];
            std::fprintf(stderr, "step %d op %d pane %d: %s\n", steps, (op >> 1) % 8, int(PaneCode(kind)),
                         kinds.c_str());
        }
        CheckWholeList(doc);
    }
    CheckUndoneToStart(doc, start);
    return 0;
}

// Fuzz target: random edit scripts on both panes of a small document with
// Cantonese and English phrases, locked phrases and a multi-field section:
// typing (any bytes), deleting, pasting clipboard XML (any bytes, or a copy
// of the selection), selecting, moving, undoing and redoing, locking and
// re-translating. After every step the list must be whole, no phrase may
// hold a structure mark, and undoing every step must give back the document
// exactly as it started.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "../document/doc_fixture.h"
#include "../translation/fuzz_translator_setup.h"
#include "document/kalto_clipboard.h"
#include "document/kalto_framework_file.h"
#include "editor/cbe_editor_model.h"
#include "editor/kalto_editor_names.h"
#include "fixed_width_view.h"
#include "fuzz_input.h"

namespace {

const char kDocument[] =
    "S\nF\nP : k_)4{\xE4\xBB\x8A\xE5\xA4\xA9} | h3k;a{\xE9\xA6\x99\xE6\xB8\xAF} | .!.qk{ the quick}\n"
    "P indent=2,0,0 : jump..{jump  } | ov{over}\n"
    "S\nF width=8\nP : c8{\xE4\xB8\xAD} | fox{fox}\nF pad=1\nP : dog{dog}\n";

std::string Serialized(KaltoFile& doc)
{
    ByteString out;
    SerializeNodes(out, doc.head);
    return std::string(out.Data(), static_cast<size_t>(out.Length()));
}

void CheckWhole(KaltoFile& doc)
{
    DocNode* previous = doc.head;
    long count = 0;
    for (DocNode* n = doc.head->Next(); n; n = n->Next()) {
        if (n->Prev() != previous || ++count > 1000000)
            std::abort();
        if (n->type == NODE_END)
            return;
        DocNode* next = n->Next();
        if (!next || !n->payload)
            std::abort();
        if ((n->type == NODE_SECTION && next->type != NODE_COLUMN) ||
            (n->type == NODE_COLUMN && next->type != NODE_PARAGRAPH) ||
            (n->type == NODE_PARAGRAPH && next->type != NODE_PHRASE))
            std::abort();
        if (const Phrase* p = n->AsPhrase()) {
            for (const ByteString* s : {&p->braille, &p->text})
                for (int i = 0; i < s->Length(); ++i)
                    if (s->Data()[i] == '\n' || s->Data()[i] == '\v' || s->Data()[i] == '\f')
                        std::abort();
        }
        previous = n;
    }
    std::abort();  // no end marker
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static FuzzTranslator translator;
    KaltoFile doc(ByteString("/tmp/"));
    BuildDocument(doc, kDocument);
    std::vector<DocNode*> phrases = PhraseNodes(doc.head);
    for (size_t i = 0; i < phrases.size(); ++i) {
        phrases[i]->AsPhrase()->mode = i < 2 || i == 5 ? 'C' : '2';
        phrases[i]->AsPhrase()->locked = i == 4 ? 1 : 0;
    }
    FuzzInput in{data, size, 0};
    doc.mode = in.Byte() % 2 ? '2' : 'C';
    FixedWidthView views[2];
    CbeEditorModel braille(&doc, 1, &views[0]);
    CbeEditorModel text(&doc, 0, &views[1]);
    KaltoEditorModel* panes[2] = {&text, &braille};
    for (KaltoEditorModel* pane : panes) {
        pane->Initialise();
        pane->SetContextPhraseCount(2);
    }
    const std::string start = Serialized(doc);
    ByteString clipboard;
    for (int steps = 0; in.More() && steps < 40; ++steps) {
        int op = in.Byte();
        KaltoEditorModel& pane = *panes[op & 1];
        doc.activePane = static_cast<unsigned char>(pane.paneKind);
        if (std::getenv("KALTO_TRACE_EDITS")) {
            auto [s, so, e, eo] = pane.GetSelectedRange();
            int si = 0;
            int ei = 0;
            int i = 0;
            for (DocNode* n = doc.head; n; n = n->Next(), ++i) {
                if (n == s)
                    si = i;
                if (n == e)
                    ei = i;
            }
            std::fprintf(stderr, "  selection %d@%d .. %d@%d%s%s\n", si, so, ei, eo,
                         pane.anchorSection && pane.selStart.wholeSection ? " start widened" : "",
                         pane.anchorSection && pane.selEnd.wholeSection ? " end widened" : "");
        }
        switch ((op >> 1) % 14) {
        case 0:
        case 1: {
            std::string s = in.Text(12);
            pane.InsertTextAtCaret(&UndoNames[UNDO_TYPING], s.c_str());
            break;
        }
        case 2:
            pane.OnKeyDown(PaneKey{in.Byte() % 2 ? PANE_KEY_BACKSPACE : PANE_KEY_DELETE, false, false, false});
            break;
        case 3: {
            PaneData pasted;
            if (in.Byte() % 2) {
                pasted.payload = clipboard;
            } else {
                std::string s = in.Text(200);
                pasted.payload = ByteString(s.data(), static_cast<int>(s.size()));
            }
            if (std::getenv("KALTO_TRACE_EDITS"))
                std::fprintf(stderr, "  paste %s\n", pasted.payload.Data());
            pane.InsertDataObject(&UndoNames[UNDO_PASTE], pasted);
            break;
        }
        case 4: {
            ByteString t;
            pane.FillDataObject(clipboard, t);
            break;
        }
        case 5:
            pane.StartSelection();
            break;
        case 6: {
            static const PaneKeyCode moves[] = {PANE_KEY_LEFT, PANE_KEY_RIGHT, PANE_KEY_UP, PANE_KEY_DOWN,
                                                PANE_KEY_HOME, PANE_KEY_END};
            int m = in.Byte();
            pane.OnKeyDown(PaneKey{moves[m % 6], (m & 8) != 0, (m & 16) != 0, (m & 32) != 0});
            break;
        }
        case 7:
            doc.Undo();
            break;
        case 8:
            doc.Redo();
            break;
        case 9:
            pane.LockTranslation();
            break;
        case 10:
            pane.AutoTranslateSelection();
            break;
        case 11:
            pane.OverwriteText(in.Text(4).c_str());
            break;
        case 12:
            pane.OnKeyDown(PaneKey{in.Byte() % 2 ? PANE_KEY_ENTER : PANE_KEY_TAB, in.Byte() % 2 != 0, false, false});
            break;
        default:
            pane.OnMouse(PaneMouse{PANE_MOUSE_LEFT_DOWN, in.Byte() * 3, in.Byte()});
            pane.OnMouse(PaneMouse{PANE_MOUSE_LEFT_UP, in.Byte() * 3, in.Byte()});
            break;
        }
        for (KaltoEditorModel* p : panes)
            p->SyncWithDocument();
        if (std::getenv("KALTO_TRACE_EDITS")) {
            std::string kinds;
            for (DocNode* n = doc.head; n; n = n->Next())
                kinds += "<>pPFS"[n->type];
            std::fprintf(stderr, "step %d op %d pane %d: %s\n", steps, (op >> 1) % 14, op & 1, kinds.c_str());
        }
        CheckWhole(doc);
    }
    while (doc.CanUndo())
        doc.Undo();
    CheckWhole(doc);
    // A redo stack left from undoing may hold steps, but nothing undone may
    // be missing from the start.
    if (Serialized(doc) != start)
        std::abort();
    doc.undoStack.Clear();
    doc.redoStack.Clear();
    return 0;
}

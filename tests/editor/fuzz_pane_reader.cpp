// Fuzz target: what a screen reader hands a pane's text object: offsets,
// ranges, boundaries, points, cells and scroll positions of any value, mixed
// with edits that put any bytes (malformed UTF-8 included) into a phrase and
// undo them, while the changes are tracked. Every answer must stay inside
// the text.
#include <cstdint>
#include <vector>

#include "../document/doc_fixture.h"
#include "editor/cbe_editor_model.h"
#include "editor/kalto_pane_text.h"
#include "fixed_width_view.h"
#include "framework_document/kalto_file.h"
#include "fuzz_input.h"

namespace {

// The bytes cover one-, three- and four-byte characters and an ideographic space, and {\xE7\x94}
// is a three-byte sequence cut short, so even before the first edit the text holds malformed
// UTF-8. The {} phrase gives an empty one.
const char kDocument[] = "S\nF width=8\nP : ab.cd.ef.gh{\xE7\x94\xB2\xE4\xB9\x99 cd} | ij{\xF0\x9D\x84\x9E}\nP "
                         "space=1,1,1 : kl.mn{\xE7\x94}\n"
                         "F pad=1\nP align=1 : op.qr.st{op\xE3\x80\x80qr st}\n"
                         "S before number=3\nF\nP : uv{\xE4\xB8\x99}\nP : {}\nP : wx.yz{wx yz}\n";

// Puts the bytes into a phrase, as an edit does; false when it was refused.
bool Edit(KaltoFile& doc, int which, const ByteString& bytes, PaneKind kind)
{
    std::vector<DocNode*> phrases = PhraseNodes(doc.Head());
    if (phrases.empty())
        return false;
    // The remainder brings any choice into the list: with 5 phrases, 12 picks index 2. The empty
    // list has to be turned away first, or this would divide by zero.
    DocNode* old = phrases[static_cast<size_t>(which) % phrases.size()];
    Phrase* copy = new Phrase(*old->AsPhrase());
    // Only the chosen side changes; the other keeps its old string, so the two need not correspond
    // afterwards. The copied line breaks belong to the old string and are dropped with it.
    copy->GetString(kind) = bytes;
    copy->lineBreaks.Clear();
    DocNode* chain = DocNode::InitPhrase(copy);
    // The new node points at the old one's neighbours, but they still point at the old node:
    // linking it in is left to RecordEdit, which gets the old and the new node as one-node ranges.
    chain->prev = old->prev;
    chain->next = old->next;
    return doc.RecordEdit(StepLabel(nullptr, StepRun::First), SelectionRange(old, 0, nullptr, 0),
                          SelectionRange(chain, 0, nullptr, 0), nullptr);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Built anew for each input, since steps edit it: a crash then depends on its own input alone.
    KaltoFile doc{ByteString("/tmp/")};
    RawPageFields(doc).width = 20;
    RawPageFields(doc).height = 4;
    BuildDocument(doc, kDocument);
    FixedWidthView view;
    FuzzInput in{data, size, 0};
    CbeEditorModel pane(&doc, PaneOfCode(in.Byte() & 1), &view);
    pane.Initialise();
    KaltoPaneText text(pane);
    text.StartTracking();
    LastChangeSpan told(doc);
    std::vector<TextChange> changes;
    long start = 0;
    long end = 0;
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    for (int steps = 0; steps < 64 && in.at < in.size; ++steps) {
        switch (in.Byte() % 18) {
        // The comma makes the first read finish before the second. As two arguments of one call
        // their order would be unspecified, and the same input could mean different ranges under
        // different compilers.
        case 0: start = in.Long(), text.GetText(start, in.Long()); break;
        case 1: text.CharacterAt(in.Long()); break;
        case 2: {
            long offset = in.Long();
            int boundary = in.Byte() % 7;
            text.TextAtBoundary(offset, static_cast<TextBoundary>(boundary), static_cast<TextSide>(in.Byte() % 3),
                                &start, &end);
            // An empty range passes, also at the very end: with 10 characters, 10 to 10 is fine,
            // while 4 to 3 or 9 to 11 traps.
            if (start < 0 || end > text.CharacterCount() || start > end)
                __builtin_trap();
            break;
        }
        case 3:
            start = in.Long(), text.StringAtOffset(start, static_cast<TextGranularity>(in.Byte() % 5), &start, &end);
            break;
        case 4: text.SetCaretOffset(in.Long()); break;
        case 5: start = in.Long(), text.SetSelection(start, in.Long()); break;
        case 6: text.RemoveSelection(), text.GetSelection(&start, &end); break;
        case 7: text.CharacterExtents(in.Long(), &x, &y, &w, &h); break;
        case 8: x = static_cast<int>(in.Long()), text.OffsetAtPoint(x, static_cast<int>(in.Long())); break;
        case 9: start = in.Long(), text.PointFromCell(start, in.Long(), &x, &y); break;
        case 10: {
            long row = -1;
            long cell = -1;
            x = static_cast<int>(in.Long());
            // The cell is checked only when the call reports a hit. Both start at -1, so a hit
            // that leaves either unset traps too. On this page of width 20 the last valid cell is
            // 19.
            if (text.CellFromPoint(x, static_cast<int>(in.Long()), &row, &cell) &&
                (row < 0 || row >= doc.LineCount() || cell < 0 || cell >= doc.PageWidth()))
                __builtin_trap();
            break;
        }
        case 11: text.CaretOffset(); break;
        case 12: start = in.Long(), pane.GetRange(start, in.Long()); break;
        case 13: start = in.Long(), text.SetSelection(start, in.Long()), text.SelectionCount(); break;
        case 14: x = static_cast<int>(in.Long()), view.ScrollTo(x, static_cast<int>(in.Long())); break;
        case 15: {
            int which = in.Byte();
            PaneKind kind = PaneOfCode(in.Byte() & 1);
            // After an accepted edit the pane catches up before the text object is told the span.
            // The changes are taken even when the edit was refused.
            if (Edit(doc, which, in.Bytes(), kind)) {
                pane.SyncWithDocument();
                text.NoteChange(told.span);
            }
            text.TakeChanges(changes);
            break;
        }
        // Undo runs without asking whether there is a step, and no span is noted, so TakeChanges
        // also meets changes it was not told about.
        case 16: doc.Undo(), pane.SyncWithDocument(), text.TakeChanges(changes); break;
        default: text.GetSelection(&start, &end); break;
        }
        // With 6 lines the caret row must be 0 to 5; a document without lines only rules out
        // negative rows.
        if (pane.Selection().caretRow < 0 || (doc.LineCount() > 0 && pane.Selection().caretRow >= doc.LineCount()))
            __builtin_trap();
    }
    return 0;
}

// Fuzz target: what assistive-technology clients and the find dialog hand a
// pane: search text of any bytes, positions and ranges of any value, page,
// line and column numbers, cells, mixed with caret moves (the moving keys
// among them) and selections, on a document with multi-field sections,
// spacing lines and multibyte text.
// Every query must answer within the document and never read outside it.
#include <cstdint>
#include <cstring>
#include <vector>

#include "../document/doc_fixture.h"
#include "editor/cbe_editor_model.h"
#include "fixed_width_view.h"
#include "framework_document/kalto_file.h"
#include "fuzz_input.h"

namespace {

const char kDocument[] =
    "S\nF width=8\nP : ab.cd.ef.gh{\xE7\x94\xB2\xE4\xB9\x99 cd} | ij{\xF0\x9D\x84\x9E}\nP space=1,1,1 : kl.mn\n"
    "F pad=1\nP align=1 : op.qr.st{op qr st}\n"
    "S before number=3\nF\nP : uv{\xE4\xB8\x99}\nP : {}\nP : wx.yz{wx yz}\n";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static KaltoFile* doc = [] {
        KaltoFile* d = new KaltoFile(ByteString("/tmp/"));
        RawPageFields(*d).width = 20;
        RawPageFields(*d).height = 4;
        BuildDocument(*d, kDocument);
        return d;
    }();
    FixedWidthView view;
    FuzzInput in{data, size, 0};
    CbeEditorModel pane(doc, PaneOfCode(in.Byte() & 1), &view);
    pane.Initialise();
    long x = 0;
    long y = 0;
    ByteString out;
    for (int steps = 0; steps < 64 && in.at < in.size; ++steps) {
        switch (in.Byte() % 16) {
        case 0: pane.FindNext(in.Text(40).c_str()); break;
        case 1: pane.FindPrevious(in.Text(40).c_str()); break;
        case 2: {
            int row = static_cast<int>(in.Long());
            int field = static_cast<int>(in.Long());
            pane.SetCaretCell(row, field, static_cast<int>(in.Long()));
            pane.UpdateSelection();
            break;
        }
        case 3: {
            long from = in.Long();
            out = pane.GetRange(from, in.Long());
            break;
        }
        case 4: {
            long position = in.Long();
            pane.PositionToXY(position, &x, &y);
            pane.PositionToXY(pane.XYToPosition(position, in.Long() * 65536L), &x, &y);
            break;
        }
        case 5: {
            int page = static_cast<int>(in.Long());
            int line = static_cast<int>(in.Long());
            pane.GotoPosition(page, line, static_cast<int>(in.Long()));
            break;
        }
        case 6: out = pane.GetLineText(in.Long()); break;
        case 7: {
            int row = static_cast<int>(in.Long());
            int field = static_cast<int>(in.Long());
            pane.IsPositionSelected(row, field, static_cast<int>(in.Long()));
            break;
        }
        case 8: pane.SelectAll(); break;
        case 9: in.Byte() & 1 ? pane.WordLeft() : pane.WordRight(); break;
        case 10: {
            // The moving keys, with Ctrl and Shift (Alt would edit).
            static const PaneKeyCode kMoves[] = {PANE_KEY_LEFT, PANE_KEY_RIGHT, PANE_KEY_UP,      PANE_KEY_DOWN,
                                                 PANE_KEY_HOME, PANE_KEY_END,   PANE_KEY_PAGE_UP, PANE_KEY_PAGE_DOWN};
            int key = in.Byte();
            pane.OnKeyDown(PaneKey{kMoves[key % 8], (key & 8) != 0, (key & 16) != 0, false});
            break;
        }
        case 11: in.Byte() & 1 ? pane.MovePageUp() : pane.MoveRowDown(); break;
        case 12: pane.StartSelection(); break;
        case 13: pane.MoveToField(in.Byte() % 4 - 1); break;
        case 14: pane.GetSelectedText(out); break;
        default: {
            pane.GetSelection(&x, &y);
            int values[5];
            pane.GetStatusPosition(&values[0], &values[1], &values[2], &values[3], &values[4]);
            break;
        }
        }
        if (pane.Selection().caretRow < 0 || pane.Selection().caretRow >= doc->LineCount() ||
            pane.Selection().caretCell < 0 || pane.Selection().caretCell > doc->PageWidth())
            __builtin_trap();
    }
    return 0;
}

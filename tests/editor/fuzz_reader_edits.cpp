// Fuzz target: a screen-reader client editing a pane through its accessible
// text: inserting any bytes, deleting, copying, cutting and pasting at any
// offset, selecting and moving the caret, with undo and redo between, over
// a document with Cantonese and English phrases, an empty paragraph, a
// wrapped paragraph and two fields side by side. The client keeps its copy
// of the text only from the changes the pane reports, as a screen reader
// does from text-changed events; after every step that copy must be the
// pane's text, every answer (caret, selection, line) must lie inside it,
// and the whole node list must hold together.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "../document/doc_fixture.h"
#include "../translation/fuzz_translator_setup.h"
#include "editor/cbe_editor_model.h"
#include "editor/kalto_pane_paint.h"
#include "editor/kalto_pane_text.h"
#include "fake_view.h"
#include "framework_document/kalto_file.h"
#include "fuzz_input.h"
#include "whole_list.h"

namespace {

const char kDocument[] =
    "S\nF\nP : k_)4{\xE4\xBB\x8A\xE5\xA4\xA9} | h3k;a{\xE9\xA6\x99\xE6\xB8\xAF} | .!.qk{ the quick}\n"
    "P : {}\n"
    "P : alpha.beta.gamma.delta{alpha beta gamma delta}\n"
    "S\nF width=8\nP : c8{\xE4\xB8\xAD} | fox{fox}\nF\nP : dog{dog}\n";

// The pane's window as far as the reader needs it: the span of every change
// reaches the reader when the document tells of it, as the pane window
// passes it.
class ReaderWatch : public DocumentWatcher {
public:
    void OnDocumentChanged(const DocumentChange& change) override
    {
        if (reader && (change.what & DOCUMENT_CONTENT))
            reader->NoteChange(change.span);
    }
    KaltoPaneText* reader = nullptr;
};

void Fail(const char* what, const std::string& detail = std::string())
{
    std::fprintf(stderr, "%s %s\n", what, detail.c_str());
    std::abort();
}

// An offset a client may send: mostly inside the text (its end and one
// before its start included), sometimes any value at all.
long Offset(FuzzInput& in, long count)
{
    int lead = in.Byte();
    if (lead & 0x80)
        return in.Long();
    long v = static_cast<long>((lead << 8) | in.Byte());
    return v % (count + 2) - 1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static FuzzTranslator translator;
    KaltoFile doc(ByteString("/tmp/"));
    RawPageFields(doc).width = 20;
    RawPageFields(doc).height = 6;
    BuildDocument(doc, kDocument);
    for (DocNode* node : PhraseNodes(doc.Head())) {
        Phrase* p = node->AsPhrase();
        p->mode =
            static_cast<unsigned char>(p->text.At(0)) >= 0x80 ? TranslationMode::Cantonese : TranslationMode::UsGrade2;
    }
    FuzzInput in{data, size, 0};
    int setup = in.Byte();
    doc.SetNewTextMode(setup & 2 ? TranslationMode::UsGrade2 : TranslationMode::Cantonese);
    FakeView views[2];
    CbeEditorModel braille(&doc, PaneKind::Braille, &views[1]);
    CbeEditorModel text(&doc, PaneKind::Text, &views[0]);
    KaltoEditorModel* panes[2] = {&text, &braille};
    PaneKind kind = PaneOfCode(setup & 1);
    KaltoEditorModel& pane = *panes[PaneCode(kind)];
    doc.SetActivePane(kind);
    for (KaltoEditorModel* p : panes) {
        p->Initialise();
        p->SetContextPhraseCount(2);
    }
    KaltoPaneText reader(pane);
    ReaderWatch watch;
    watch.reader = &reader;
    doc.AddWatcher(&watch);
    reader.StartTracking();
    std::u32string heard = PaneCharacters(reader.GetText(0, -1), PaneKind::Text);
    std::vector<TextChange> changes;

    for (int steps = 0; in.More() && steps < 48; ++steps) {
        long count = reader.CharacterCount();
        int op = in.Byte() % 10;
        switch (op) {
        case 0: {
            long at = Offset(in, count);
            reader.InsertText(at, in.Bytes());
            break;
        }
        case 1: {
            long at = Offset(in, count);
            std::string typed = in.Text(24);
            reader.InsertText(at, ByteString(typed.data(), static_cast<int>(typed.size())));
            break;
        }
        case 2: {
            long start = Offset(in, count);
            reader.DeleteText(start, Offset(in, count));
            break;
        }
        case 3: {
            long start = Offset(in, count);
            reader.CopyText(start, Offset(in, count));
            break;
        }
        case 4: {
            long start = Offset(in, count);
            reader.CutText(start, Offset(in, count));
            break;
        }
        case 5: reader.PasteText(Offset(in, count)); break;
        case 6: doc.Undo(); break;
        case 7: doc.Redo(); break;
        case 8: {
            long start = Offset(in, count);
            reader.SetSelection(start, Offset(in, count));
            break;
        }
        default: {
            long at = Offset(in, count);
            reader.SetCaretOffset(at);
            // Every offset of the text pane is a place of the caret.
            long last = std::max(count - 1, 0L);
            if (kind == PaneKind::Text && reader.CaretOffset() != std::min(std::max(at, 0L), last))
                Fail("the caret put at an offset reports another", std::to_string(at));
            break;
        }
        }
        for (KaltoEditorModel* p : panes)
            p->SyncWithDocument();

        if (std::getenv("KALTO_TRACE_READER")) {
            std::string kinds;
            for (DocNode* n = doc.Head(); n; n = n->next)
                kinds += "<>pPFS"[n->type];
            std::fprintf(stderr, "step %d op %d: %s\n", steps, op, kinds.c_str());
        }
        std::string fault = WholeListFault(doc);
        if (!fault.empty())
            Fail("node list:", fault);
        // What the reader was told, applied to what it heard before, is the
        // text now.
        reader.TakeChanges(changes);
        for (const TextChange& change : changes) {
            std::u32string characters = PaneCharacters(change.text, PaneKind::Text);
            if (static_cast<long>(characters.size()) != change.length || change.offset < 0 ||
                change.offset > static_cast<long>(heard.size()))
                Fail("a change out of the text");
            size_t at = static_cast<size_t>(change.offset);
            if (change.inserted) {
                heard.insert(at, characters);
            } else {
                if (heard.compare(at, characters.size(), characters) != 0)
                    Fail("a removal of text the reader did not hear");
                heard.erase(at, characters.size());
            }
        }
        count = reader.CharacterCount();
        if (std::getenv("KALTO_TRACE_READER"))
            std::fprintf(stderr, "step %d op %d: %s\n", steps, op, reader.GetText(0, -1).Data());
        if (heard != PaneCharacters(reader.GetText(0, -1), PaneKind::Text) || static_cast<long>(heard.size()) != count)
            Fail("the text told differs from the text");
        long caret = reader.CaretOffset();
        long start = 0;
        long end = 0;
        if (caret < 0 || caret > count)
            Fail("the caret outside the text");
        if (reader.GetSelection(&start, &end) && (start < 0 || start > end || end > count))
            Fail("the selection outside the text");
        reader.TextAtBoundary(caret, BOUNDARY_LINE_START, TEXT_AT, &start, &end);
        if (start > caret || caret > end)
            Fail("the caret's line does not hold it");
    }
    doc.RemoveWatcher(&watch);
    doc.ClearHistory();
    return 0;
}

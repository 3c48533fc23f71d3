// Fuzz target: the bytes of a plain file opened (into a fresh document) or
// imported (at the caret, or over a selection, of a document that holds text
// in two sections, one of two fields) into either pane, as the File commands
// and the edition do it: decoded, Cantonese braille normalised, then inserted
// locked (print text) or back-translated (braille). Afterwards the list is
// whole; the layout the insertion left is the one a full layout makes; every
// page and every pane row lies within its page; print text from the file is
// locked; an import undoes to the document as it was and redoes to what it
// made, and an opened file leaves nothing to undo.
//
// Input: a byte of choices (bit 0 the braille pane, bit 1 import, bit 2 a
// Cantonese document mode), a byte of caret moves before an import (bit 7
// selects while moving), then the file's bytes.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "../document/doc_fixture.h"
#include "../editor/fuzz_input.h"
#include "../editor/fuzz_panes.h"
#include "../translation/fuzz_translator_setup.h"
#include "app/kalto_plain_file.h"
#include "editor/kalto_editor_names.h"
#include "foundation/kalto_globals.h"
#include "framework_document/kalto_file.h"
#include "fuzz_pane_checks.h"
#include "translation/kalto_input_filter.h"

namespace {

const char kImportInto[] =
    "S header=.|$page|. footer=left||right\nF\nP : k_){\xE4\xBB\x8A} | .h3k;{\xE9\xA6\x99\xE6\xB8\xAF} | quick{quick}\n"
    "P indent=2,0,1 space=1,0,0 : lazy.dog{lazy dog}\n"
    "S after\nF width=9\nP align=1 : c8{\xE4\xB8\xAD}\nF pad=2\nP : ab{ab}\n";

const size_t kLargestFile = 4096;
const int kRowsChecked = 300;

// Pages and rows as they are, then as a full layout makes them: the same.
void RequireLayoutAsAFullOne(KaltoFile& doc)
{
    auto pages = [&] {
        std::vector<int> shape;
        for (int i = 0; i < doc.Pages().Count(); ++i)
            shape.insert(shape.end(), {doc.Pages()[i]->firstLine, doc.Pages()[i]->capacity, doc.Pages()[i]->number});
        return shape;
    };
    const std::vector<int> pagesLeft = pages();
    const std::vector<std::string> braille = AllRows(doc, PaneKind::Braille);
    const std::vector<std::string> text = AllRows(doc, PaneKind::Text);
    doc.Relayout();
    Require(pages() == pagesLeft && AllRows(doc, PaneKind::Braille) == braille && AllRows(doc, PaneKind::Text) == text);
}

void RequireShownWithinPages(KaltoFile& doc, FuzzPanes& panes)
{
    RequireWholeList(doc);
    RequireLayoutAsAFullOne(doc);
    for (KaltoEditorModel* pane : panes.all) {
        pane->SyncWithDocument();
        RequireWithinPages(doc, *pane, kRowsChecked);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static FuzzTranslator translator;
    DefaultPhraseMode = TranslationMode::Cantonese;
    DefaultDocumentMode = TranslationMode::Cantonese;
    FuzzInput in{data, size, 0};
    const int choices = in.Byte();
    const int moves = in.Byte();
    if (size - in.at > kLargestFile)
        return 0;
    const bool braillePane = choices & 1;
    const bool import = choices & 2;

    KaltoFile doc(ByteString("/tmp/"));
    if (import)
        BuildDocument(doc, kImportInto);
    else
        doc.Open(nullptr);
    doc.SetNewTextMode(choices & 4 ? TranslationMode::Cantonese : TranslationMode::UsGrade2);
    FuzzPanes panes(doc);
    KaltoEditorModel& pane = panes.Pane(braillePane ? PaneKind::Braille : PaneKind::Text);
    doc.SetActivePane(braillePane ? PaneKind::Braille : PaneKind::Text);
    pane.ResetForNewDocument();
    if (import) {
        if (moves & 0x80)
            pane.StartSelection();
        static const PaneKeyCode kMoves[] = {PANE_KEY_RIGHT, PANE_KEY_DOWN, PANE_KEY_END, PANE_KEY_DOWN};
        for (int i = 0; i < (moves & 0x1F); ++i)
            pane.OnKeyDown(PaneKey{kMoves[i % 4], false, (moves & 0x80) != 0, false});
    }

    // As LoadTextFile and the edition's main window give the text to the pane.
    ByteString file(reinterpret_cast<const char*>(data + in.at), static_cast<int>(size - in.at));
    if (!DecodePlainText(file))
        return 0;
    if (doc.NewTextMode() == TranslationMode::Cantonese && braillePane)
        NormaliseCantoneseBraille(file);

    const std::string before = SerializedDocument(doc);
    pane.InsertParagraphsAtCaret(StepLabel(import ? &UndoNames[UNDO_IMPORT_FILE] : nullptr, StepRun::Alone),
                                 file.Data(), braillePane ? 0 : 1, nullptr, nullptr);
    if (!import)
        doc.ClearUndo();
    RequireShownWithinPages(doc, panes);

    if (!import) {
        Require(!doc.CanUndo());
        // Print text arrives locked: every phrase of the opened file is.
        if (!braillePane)
            for (DocNode* node : PhraseNodes(doc.Head())) {
                const Phrase* phrase = node->AsPhrase();
                Require(phrase->locked || (phrase->braille.Length() == 0 && phrase->text.Length() == 0));
            }
        return 0;
    }
    if (!doc.CanUndo()) {
        Require(SerializedDocument(doc) == before);
        return 0;
    }
    const std::string after = SerializedDocument(doc);
    doc.Undo();
    Require(SerializedDocument(doc) == before);
    RequireShownWithinPages(doc, panes);
    doc.Redo();
    Require(SerializedDocument(doc) == after);
    RequireShownWithinPages(doc, panes);
    return 0;
}

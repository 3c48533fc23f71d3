// Fuzz target: any bytes as a document file opened as the program opens it
// (the edition's document, compressed or plain), then every page rendered
// and the document shown in both panes. Whether it reads or not, what is
// shown must lie within its pages: every page as high and every line as
// wide as the page, every pane row on a line of a page, the caret able to
// reach the last page.
#include <cstdint>
#include <memory>

#include "../editor/fixed_width_view.h"
#include "../fuzz/fuzz_support.h"
#include "../translation/fuzz_translator_setup.h"
#include "editor/cbe_editor_model.h"
#include "foundation/kalto_globals.h"
#include "framework_document/kalto_file.h"
#include "fuzz_pane_checks.h"

namespace {

// Rows of each pane whose text is compared: enough for a few pages of every
// shape, few enough to keep runs quick.
const int kRowsChecked = 400;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static FuzzTranslator translator;
    static ScratchFile scratch;
    DefaultPhraseMode = TranslationMode::Cantonese;
    DefaultDocumentMode = TranslationMode::Cantonese;
    scratch.Write(data, size);

    std::unique_ptr<KaltoFile> doc(NewDocument(ByteString("/tmp/")));
    doc->Open(scratch.path.c_str());
    RequireWholeList(*doc);

    FixedWidthView views[2];
    CbeEditorModel braille(doc.get(), PaneKind::Braille, &views[0]);
    CbeEditorModel text(doc.get(), PaneKind::Text, &views[1]);
    for (KaltoEditorModel* pane : {static_cast<KaltoEditorModel*>(&braille), static_cast<KaltoEditorModel*>(&text)}) {
        pane->Initialise();
        pane->ResetForNewDocument();
        RequireWithinPages(*doc, *pane, kRowsChecked);
        // Going to the last page puts the caret on a row of it, when it has
        // text to stand on.
        const int pages = doc->Pages().Count();
        if (pane->GotoPosition(pages, 1, 1))
            Require(pane->PageIndexOfRow(pane->Selection().caretRow) == pages - 1);
    }
    return 0;
}

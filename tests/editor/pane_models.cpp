/*
 * Keeps a braille and a text pane model over one shared document and finds its phrases by either
 * pane's string.
 */
#include "pane_models.h"

#include <gtest/gtest.h>

#include "../document/doc_fixture.h"

PaneModels::PaneModels() : doc(ByteString("/tmp/")) {}

PaneModels::~PaneModels()
{
    DropPanes();
}

void PaneModels::DropPanes()
{
    braille.reset();
    text.reset();
}

void PaneModels::MakePanes(int contextCount)
{
    // The old models were given pointers to these views, so they go before the views are
    // overwritten.
    DropPanes();
    brailleView = FakeView();
    textView = FakeView();
    braille.reset(new CbeEditorModel(&doc, PaneKind::Braille, &brailleView));
    text.reset(new CbeEditorModel(&doc, PaneKind::Text, &textView));
    for (KaltoEditorModel* pane : {braille.get(), text.get()}) {
        pane->Initialise();
        pane->SetContextPhraseCount(contextCount);
    }
    brailleView.notifications.clear();
    textView.notifications.clear();
}

DocNode* PaneModels::Find(PaneKind kind, const std::string& s)
{
    for (DocNode* n : PhraseNodes(doc.Head())) {
        const ByteString& own = n->AsPhrase()->GetString(kind);
        std::string value(own.Data(), static_cast<size_t>(own.Length()));
        // Braille is compared in its Dots form: a stored "ab " is found by "ab.".
        if ((kind == PaneKind::Braille ? Dots(value) : value) == s)
            return n;
    }
    // The failure does not end the test, so a caller can go on with null.
    ADD_FAILURE() << "no phrase " << s;
    return nullptr;
}

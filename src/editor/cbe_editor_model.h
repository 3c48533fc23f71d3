// CbeEditorModel: the Cantonese edition's pane model. Its word moves take a
// Cantonese phrase as one word and the ideographic space as a blank; its
// input filters normalise braille and text for Cantonese; an edit of braille
// keeps the old phrases whose braille it did not change, with their text,
// lock and bookmark, where they stood.
#ifndef KALTO_EDITOR_CBE_EDITOR_MODEL_H
#define KALTO_EDITOR_CBE_EDITOR_MODEL_H

#include "editor/kalto_editor_model.h"

class CbeEditorModel : public KaltoEditorModel {
public:
    CbeEditorModel(KaltoFile* document, PaneKind paneKind, KaltoEditorView* view);

    void KeepUnchangedPhrases(DocNode* newFirst, DocNode* oldFirst, DocNode* oldLast,
                              const UnchangedEnds& unchanged) override;
    ByteString FilterInput(const ByteString& text, DocNode* node, int offset) override;
    bool WordLeft() override;
    bool WordRight() override;

private:
    // A Cantonese phrase is one word; elsewhere words end at ' ' and U+3000.
    bool WordMove(bool right);
};

#endif

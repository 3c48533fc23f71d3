// Pane models that edit: a document with a braille pane and a text pane over
// fake windows, the translator running on the fixture dictionaries and the
// staged liblouis tables.
#ifndef KALTO_TESTS_EDITOR_EDIT_FIXTURE_H
#define KALTO_TESTS_EDITOR_EDIT_FIXTURE_H

#include <string>

#include "../translation/translator_fixture.h"
#include "pane_models.h"

class EditTest : public TranslatorTest, public PaneModels {
public:
    EditTest();
    void SetUp() override;
    void TearDown() override;

    // Replaces the document (the description of BuildDocument, doc_fixture.h)
    // and makes both panes anew, neighbours re-translated two on each side.
    // Every phrase and the document take the mode.
    void Build(const std::string& description, TranslationMode mode);
    // Makes the pane active and puts its caret there, ending any typing run.
    void CaretAt(PaneKind kind, const std::string& phrase, int offset);
    // Selects from one position to another in the pane.
    void Select(PaneKind kind, const std::string& from, int fromOffset, const std::string& to, int toOffset);
    void Lock(PaneKind kind, const std::string& phrase);
    // The clipboard XML of the whole document.
    std::string Serialized();
    // The pane strings of every phrase, joined ('.' for a braille blank).
    std::string Joined(PaneKind kind);
    // Every link valid both ways, every structure node followed by what it
    // needs, no pane string holding a line, field or page break.
    void ExpectWellFormed();
};

#endif

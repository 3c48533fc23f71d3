// A pane model over a fake window (fake_view.h).
#ifndef KALTO_TESTS_EDITOR_EDITOR_FIXTURE_H
#define KALTO_TESTS_EDITOR_EDITOR_FIXTURE_H

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "pane_models.h"

std::string Str(const ByteString& s);

// The caret's cell as (row, field, column).
typedef std::tuple<int, int, int> Cell;
Cell CaretCell(const KaltoEditorModel& model);
// A document position, the node named by its pane string.
struct Position {
    DocNode* node;
    int offset;
};

// Multi-field sections with fields of unequal length, wrapped lines, spacing
// lines, a page break, a restarted page number and a character outside the
// BMP in the text.
extern const char kMixedDocument[];
// Makes the "fox" phrase Cantonese, the others Grade 2, and locks "more".
void DecorateMixed(KltFile& doc);

// A document over a page of the given size and a model of each pane on it,
// the braille pane active, both placed at the document's start.
class PaneTest : public ::testing::Test, public PaneModels {
protected:
    PaneTest();
    // Replaces the document (BuildDocument's description) and resets the
    // models; width and height of the page first.
    void Build(const std::string& description, int width = 40, int height = 26);
    // The phrase whose braille is b (the first one).
    DocNode* Phrase(const std::string& b) { return Find(PaneKind::Braille, b); }
    // The rows of a pane, rendered, blanks of the braille pane as '.'.
    std::vector<std::string> Rows(PaneKind kind);
    // The selection of the braille pane as "braille@offset-braille@offset".
    std::string Range(KaltoEditorModel& model);
};

#endif

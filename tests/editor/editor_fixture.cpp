/*
 * Puts a small document under a model of each pane and turns rows, carets and selections into
 * plain values that a test can compare. Build runs once from the constructor, so a test has
 * working panes from the start, and again whenever a test wants another document or page size. It
 * drops the models before it replaces the document and makes them anew at the end.
 */
#include "editor_fixture.h"

#include <algorithm>

#include "../document/doc_fixture.h"

std::string Str(const ByteString& s)
{
    return std::string(s.Data(), static_cast<size_t>(s.Length()));
}

Cell CaretCell(const KaltoEditorModel& model)
{
    return Cell(model.Selection().caretRow, model.Selection().caretField, model.Selection().caretCell);
}

PaneTest::PaneTest()
{
    Build("S\nF\nP : abc");
}

void PaneTest::Build(const std::string& description, int width, int height)
{
    // The models hold places in the old document, so they go before its nodes do.
    DropPanes();
    RawPageFields(doc).width = width;
    RawPageFields(doc).height = height;
    BuildDocument(doc, description);
    doc.SetActivePane(PaneKind::Braille);
    // A null second node makes this a caret at the head of the list and not a selection.
    doc.RestoreSelection(SelectionRange(doc.Head(), 0, nullptr, 0));
    MakePanes(0);
}

std::vector<std::string> PaneTest::Rows(PaneKind kind)
{
    std::vector<std::string> rows;
    for (int r = 0; r < Pane(kind).GetNumberOfLines(); ++r) {
        std::string row = Str(Pane(kind).GetLineText(r));
        rows.push_back(kind == PaneKind::Braille ? Dots(row) : row);
    }
    return rows;
}

std::string PaneTest::Range(KaltoEditorModel& model)
{
    auto [s, so, e, eo] = model.GetSelectedRange();
    // A null node, or one that is not a phrase, prints as a dash: a caret at the start of abc with
    // no other end reads abc@0--@0.
    auto name = [](DocNode* n) { return n && n->AsPhrase() ? Dots(n->AsPhrase()->braille) : std::string("-"); };
    return name(s) + "@" + std::to_string(so) + "-" + name(e) + "@" + std::to_string(eo);
}

const char kMixedDocument[] = "S\n"
                              "F width=12\n"
                              "P indent=2,0,0 : the.quick.brown.{the quick brown } | fox.jumps.{狐狸跳 } | over{over}\n"
                              "P space=1,0,1 : ab.{\xF0\x9D\x84\x9E\x62 } | clef{clef}\n"
                              "F pad=1 width=10\n"
                              "P : short{短}\n"
                              "F pad=1\n"
                              "P align=1 : third.field.is.long{第三欄很長} | er.than.others{er than others}\n"
                              "S before\n"
                              "F\n"
                              "P : single.field.section.here{single field section here}\n"
                              "P : {}\n"
                              "P : next{next}\n"
                              "S number=5\n"
                              "F width=15\n"
                              "P : two.fields.again{兩欄又來} | more{more}\n"
                              "F pad=2\n"
                              "P : x{x}\n";

void DecorateMixed(KltFile& doc)
{
    for (DocNode* node : PhraseNodes(doc.Head())) {
        Phrase* p = node->AsPhrase();
        // rfind from position 0 tests for a prefix, so fox.jumps. matches while a fox further
        // inside a phrase would not.
        p->mode = Dots(p->braille).rfind("fox", 0) == 0 ? TranslationMode::Cantonese : TranslationMode::UsGrade2;
        if (Dots(p->braille) == "more")
            p->locked = 1;
    }
}

// What the pane fuzz targets share: both panes over a document, and what
// they check of it: after every step the whole node list from its head to
// its tail, never only to the first end marker it meets, and at the end that
// undoing every step gives back the document as it started. Any fault
// aborts, so that libFuzzer keeps the input.
#ifndef KALTO_TESTS_EDITOR_FUZZ_PANES_H
#define KALTO_TESTS_EDITOR_FUZZ_PANES_H

#include <cstdlib>
#include <cstring>
#include <string>

#include "document/kalto_clipboard.h"
#include "editor/cbe_editor_model.h"
#include "fixed_width_view.h"
#include "framework_document/kalto_file.h"

// Every link valid both ways; one start and one end marker, the document's
// own; a section first; every section followed by a field, every field by a
// paragraph and every paragraph by a phrase; every phrase of a known mode,
// holding no control byte (no structure mark) and braille ASCII only in its
// braille.
inline void CheckWholeList(const KltFile& doc)
{
    if (!doc.Head() || doc.Head()->type != NODE_START || doc.Head()->Prev())
        std::abort();
    const DocNode* first = doc.Head()->Next();
    if (!first || first->type != NODE_SECTION)
        std::abort();
    const DocNode* previous = doc.Head();
    long count = 0;
    for (const DocNode* n = first; n; n = n->Next()) {
        if (n->Prev() != previous || ++count > 10000000)
            std::abort();
        if (n->type == NODE_END) {
            if (n != doc.Tail() || n->Next())
                std::abort();
            return;
        }
        const DocNode* next = n->Next();
        if (!next || !n->payload || n->type == NODE_START)
            std::abort();
        int needed = n->type == NODE_SECTION     ? NODE_COLUMN
                     : n->type == NODE_COLUMN    ? NODE_PARAGRAPH
                     : n->type == NODE_PARAGRAPH ? NODE_PHRASE
                                                 : -1;
        if (needed >= 0 && next->type != needed)
            std::abort();
        if (const Phrase* p = n->AsPhrase()) {
            if (!IsKnownMode(p->mode))
                std::abort();
            for (int i = 0; i < p->braille.Length(); ++i) {
                unsigned char c = static_cast<unsigned char>(p->braille.Data()[i]);
                if (c < 0x20 || c >= 0x7F)
                    std::abort();
            }
            for (int i = 0; i < p->text.Length(); ++i) {
                unsigned char c = static_cast<unsigned char>(p->text.Data()[i]);
                if (c < 0x20 || c == 0x7F)
                    std::abort();
            }
        }
        previous = n;
    }
    std::abort();  // the list ends before the document's end marker
}

// The text pane and the braille pane over a document, each on a view of its
// own, laid out and placed, two neighbours re-translated on each side of an
// edit.
struct FuzzPanes {
    explicit FuzzPanes(KaltoFile& doc)
        : text(&doc, PaneKind::Text, &views[0]), braille(&doc, PaneKind::Braille, &views[1])
    {
        for (KaltoEditorModel* pane : all) {
            pane->Initialise();
            pane->SetContextPhraseCount(2);
        }
    }
    KaltoEditorModel& Pane(PaneKind kind) { return *all[PaneCode(kind)]; }
    // After a step, as the panes catch up with an edit or an undo.
    void Sync()
    {
        for (KaltoEditorModel* pane : all)
            pane->SyncWithDocument();
    }

    FixedWidthView views[2];
    CbeEditorModel text;
    CbeEditorModel braille;
    KaltoEditorModel* all[2] = {&text, &braille};
};

// The clipboard XML of the whole document: what undo must give back.
inline std::string SerializedDocument(const KltFile& doc)
{
    ByteString out;
    SerializeNodes(out, doc.Head());
    return std::string(out.Data(), static_cast<size_t>(out.Length()));
}

// Undoes every step, checks the list and that the document is start again,
// then drops the history (its kept chains point into the list that goes).
inline void CheckUndoneToStart(KaltoFile& doc, const std::string& start)
{
    while (doc.CanUndo())
        doc.Undo();
    CheckWholeList(doc);
    if (SerializedDocument(doc) != start)
        std::abort();
    doc.ClearHistory();
}

#endif

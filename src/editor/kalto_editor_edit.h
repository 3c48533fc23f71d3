// The free parts of the pane's edit core: the context an edit widens over,
// the translation of a pane string into new phrases, and the kept parts of
// phrases an edit splits. Offsets count characters of pane strings.
#ifndef KALTO_EDITOR_KALTO_EDITOR_EDIT_H
#define KALTO_EDITOR_KALTO_EDITOR_EDIT_H

#include <functional>

#include "document/kalto_node.h"
#include "editor/kalto_editor_nodes.h"
#include "foundation/kalto_string.h"
#include "foundation/kalto_translation_mode.h"

class KaltoFile;

// The run an edit replaces, widened over the phrases it re-translates, with
// the pane text gathered on each side and the kept parts of phrases split in
// their blanks. The copies are owned by whoever holds the context.
struct EditContext {
    EditContext(DocNode* startNode, int startAt, DocNode* endNode, int endAt)
        : start(startNode), startOffset(startAt), leftCopy(nullptr), end(endNode), endOffset(endAt), rightCopy(nullptr)
    {
    }
    ~EditContext();
    EditContext(const EditContext&) = delete;
    EditContext& operator=(const EditContext&) = delete;
    // Frees the right copy and empties the right text.
    void DropRight();
    // Hands the copies over; the context keeps none.
    DocNode* TakeLeftCopy();
    DocNode* TakeRightCopy();

    DocNode* start;
    int startOffset;
    ByteString leftText;
    DocNode* leftCopy;
    DocNode* end;
    int endOffset;
    ByteString rightText;
    DocNode* rightCopy;
};

// Edition hook: whether a phrase may be re-translated with an edit next to
// it. The edition supplies it (cbe_editor_model.cpp): the phrase exists, is
// not locked and has the mode; the pane kind plays no part there.
bool IsUnlockedPhraseOfMode(const Phrase* phrase, PaneKind paneKind, TranslationMode mode);

// Widens an edit from (start, startOffset) to (end, endOffset): the phrases
// cut into give their outer parts as text (or, cut in their blanks, a kept
// copy), and up to count unlocked neighbours of the mode on each side give
// their pane strings; so does a neighbour of any mode for which alsoPulled
// (when given) answers true.
void GatherEditContext(PaneStringGetter getter, PaneKind paneKind, TranslationMode mode, int count,
                       EditContext& context, const std::function<bool(const DocNode*)>& alsoPulled = nullptr);

// A pane string as new phrases in the document's mode: text translated, or
// braille back-translated (made full-width when the document asks). What the
// translator cannot take stays as one untranslated phrase holding the string,
// the other script empty, so nothing typed is ever lost.
DocNode* TranslatePaneText(const ByteString& paneString, PaneKind paneKind, KaltoFile* document, bool precededByBlank,
                           bool followedByBlank);

// What the braille translator is told stands around a seam: a blank, or no
// phrase, right before a position at offset 0 of its phrase (right after a
// position at its phrase's end); false elsewhere and for no node.
bool BlankBefore(PaneStringGetter getter, const DocNode* node, int offset);
bool BlankAfter(PaneStringGetter getter, const DocNode* node, int offset);

// Links the kept parts of split phrases around the chain whose first node is
// first (which may change); blanks at the seams move to the phrase before
// them. Either copy may be null; the chain takes both.
void AttachSplitCopies(PaneStringGetter getter, DocNode*& first, DocNode* leftCopy, DocNode* rightCopy);

// A new unlinked phrase node with empty strings in DefaultPhraseMode.
DocNode* NewEmptyPhrase();
// A phrase that shows nothing in either pane.
bool IsContentless(const DocNode* node);
// Whether node is one of the nodes from first on along valid links; never
// reads node itself, so it may be any pointer.
bool ChainHolds(DocNode* first, const DocNode* node);

#endif

// The Options menu's translation commands without their windows: where
// Custom Translation starts for the caret, and how Manual Translate walks a
// selection run by run, one dialog per run, until the selection is used up
// or the user cancels.
#ifndef KALTO_APP_KALTO_FRAME_TRANSLATION_RULES_H
#define KALTO_APP_KALTO_FRAME_TRANSLATION_RULES_H

#include "document/kalto_pane_kind.h"
#include "foundation/kalto_string.h"
#include "foundation/kalto_translation_mode.h"

struct DocNode;

// The phrase and character offset in its text where a custom translation
// begins, and the text offered from there to the phrase's end.
struct CustomTranslationTarget {
    DocNode* node = nullptr;
    int offset = 0;
    ByteString text;
};

// From the braille pane the caret phrase's whole text; from the text pane
// the text from the caret on, a caret at the end of its phrase offering the
// next phrase when that is a phrase with text, else the last character.
// False when the caret is on no phrase or its phrase has no text.
bool ChooseCustomTranslationTarget(PaneKind pane, DocNode* caretNode, int caretOffset, CustomTranslationTarget& out);

// The offset that stands for the end of a phrase, whatever its length.
constexpr int kPhraseEnd = 2147483647;

// One run of a selection: the selected phrases from the run start up to the
// selection's end or the last phrase before a paragraph, field or section.
struct ManualRun {
    DocNode* start = nullptr;
    int startOffset = 0;
    DocNode* end = nullptr;
    int endOffset = 0;  // kPhraseEnd when the run stops at a boundary
    bool reachesSelectionEnd = false;
    ByteString source;  // the run's plain text in the pane's script
    bool precededByBoundary = false;
    bool followedByBoundary = false;
};

// The first run of the selection from (start, startOffset) to (end,
// endOffset) in the pane's script. False when no selected phrase is left.
bool FindManualRun(DocNode* start, int startOffset, DocNode* end, int endOffset, PaneKind pane, ManualRun& out);

// What one Manual Translation dialog is opened with and what it answered.
struct ManualDialogRequest {
    bool brailleToText;
    ByteString source;
    bool precededByBoundary;
    bool followedByBoundary;
    TranslationMode mode;
    bool fullWidth;
};
struct ManualDialogAnswer {
    TranslationMode mode = TranslationMode::Unset;
    bool fullWidth = false;
    ByteString source;  // the part of the source the dialog used
    ByteString chosen;  // the accepted alternative
};

// The pane and the user as Manual Translate meets them.
class ManualTranslationSession {
public:
    virtual ~ManualTranslationSession() = default;
    virtual void GetSelectionRange(DocNode** start, int* startOffset, DocNode** end, int* endOffset) = 0;
    // Selects from the anchor to the caret.
    virtual void Select(DocNode* anchor, int anchorOffset, DocNode* caret, int caretOffset) = 0;
    // Shows one dialog; false when the user cancelled it.
    virtual bool Ask(const ManualDialogRequest& request, ManualDialogAnswer& answer) = 0;
    // The selection's leading source becomes one locked phrase whose other
    // script is other; false when the document did not change.
    virtual bool Apply(const ByteString& source, const ByteString& other, TranslationMode mode) = 0;
};

// Walks the selection one run at a time, one dialog per run, each accepted
// answer applied as its own step; the first dialog starts in the mode of
// the run's first phrase, later ones in the mode and width the previous one
// ended with. Stops at the first Cancel, when the selection is used up, and
// rather than loop when an answer has no source or changes nothing.
void RunManualTranslation(ManualTranslationSession& session, PaneKind pane);

#endif

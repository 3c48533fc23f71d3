// The commands that are one operation of a pane model, each with the rule
// that enables it, so that the menu bar and the context menu run one
// operation under one rule; the pane's key map (kalto_pane_keys.h) runs
// some of them too, and gives the menus the key it takes for them.
#ifndef KALTO_EDITOR_KALTO_PANE_COMMANDS_H
#define KALTO_EDITOR_KALTO_PANE_COMMANDS_H

#include "document/kalto_node.h"

class KaltoEditorModel;

enum class PaneCommand : unsigned char {
    Cut,
    Copy,
    Paste,
    Clear,
    SelectAll,
    MarkManualSelection,
    RealizeManualSelection,
    InsertSection,
    DeleteSection,
    InsertField,
    MergeField,
    AlignLeft,
    AlignCentre,
    AlignRight,
    IndentMore,
    IndentLess,
    FirstLineIndentMore,
    FirstLineIndentLess,
    RemoveFormat,
    AutoTranslate,
    MergePhrases,
};
constexpr int kPaneCommandCount = static_cast<int>(PaneCommand::MergePhrases) + 1;

struct PaneCommandEntry {
    PaneCommand command;
    void (*run)(KaltoEditorModel& pane);
    bool (*enabled)(KaltoEditorModel& pane);  // null: always enabled
};
const PaneCommandEntry& PaneCommandOf(PaneCommand command);

void RunPaneCommand(KaltoEditorModel& pane, PaneCommand command);
bool IsPaneCommandEnabled(KaltoEditorModel& pane, PaneCommand command);

// An alignment command over the selected paragraphs, gathered as values and
// differs flags: false when they all have that alignment already. Otherwise
// values takes the alignment and keep every flag but the alignment's, so
// that the paragraphs keep their indents and spacings.
bool AlignmentToApply(const ParagraphInfo& gathered, const ParagraphInfo& differs, int alignment, ParagraphInfo& values,
                      ParagraphInfo& keep);

// A selection from first to last (inclusive) merges into one phrase when it
// spans at least two nodes, all of them phrases of one mode, and that mode
// is Cantonese or one that arrives only as data ('M', 'm', 'C', 'P').
bool CanMergePhraseRun(const DocNode* first, const DocNode* last);

#endif

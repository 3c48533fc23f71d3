// The Format menu's property dialogs: section properties, field layout and
// paragraph properties. Each applies its answer to the active pane only when
// it changes something, so confirming one unchanged records nothing. The
// Format commands without a dialog are pane commands (kalto_frame_pane.cpp).
#include "app/kalto_frame.h"

#include "app/kalto_frame_format_rules.h"
#include "app/kalto_menus.h"
#include "dialogs/kalto_column_layout_dialog.h"
#include "dialogs/kalto_document_limit_rules.h"
#include "dialogs/kalto_paragraph_dialog.h"
#include "dialogs/kalto_section_dialog.h"
#include "editor/kalto_editor.h"
#include "editor/kalto_editor_nodes.h"
#include "framework_document/kalto_file.h"

namespace {

// A dialog's answer tried on the document (apply with a trial), as its OK
// check: the message when the document would cross a limit of its file.
template <typename Apply>
RuleMessage TriedAnswer(Apply& apply)
{
    DocumentLimit limit = DocumentLimit::None;
    apply(&limit);
    return DocumentLimitMessage(limit);
}

// Shows the dialog, its answer tried at OK, and applies the answer it was
// confirmed with.
template <typename Dialog, typename Apply>
void ShowAndApply(Dialog& dialog, Apply apply)
{
    dialog.SetAnswerCheck([&] { return TriedAnswer(apply); });
    if (dialog.ShowModal() == wxID_OK)
        apply(nullptr);
}

}  // namespace

void KaltoFrame::BindFormatCommands()
{
    BindCommand(CommandId::SectionProperties, &KaltoFrame::OnSectionProperties);
    BindCommand(CommandId::FieldLayout, &KaltoFrame::OnFieldLayout);
    BindCommand(CommandId::ParagraphProperties, &KaltoFrame::OnParagraphProperties);
}

// ---- Sections and fields ----

void KaltoFrame::OnSectionProperties(wxCommandEvent&)
{
    KaltoEditorModel& pane = GetActivePane()->Model();
    SectionInfo gathered;
    SectionInfo mask;
    pane.GetSectionProperties(gathered, mask);
    KaltoSectionDialog dialog(*document_, braillePane_->GetFont());
    dialog.SetValues(gathered, mask);
    DocNode* start = nullptr;
    DocNode* end = nullptr;
    pane.GetSelectionRange(&start, nullptr, &end, nullptr);
    dialog.SetKeptLists(MeasureSectionLists(document_->Head(), AtOrBefore(start, NODE_SECTION), end));
    // The answer, applied or (with trial) tried.
    auto apply = [&](DocumentLimit* trial) {
        SectionInfo answer;
        SectionInfo answerMask;
        dialog.GetValues(answer, answerMask);
        if (SectionAnswerChanges(gathered, mask, answer, answerMask))
            pane.ApplySectionProperties(answer, answerMask, trial);
    };
    ShowAndApply(dialog, apply);
}

void KaltoFrame::OnFieldLayout(wxCommandEvent&)
{
    KaltoEditorModel& pane = GetActivePane()->Model();
    PtrArray<ColumnInfo> gathered;
    pane.GetFieldLayout(gathered);
    FieldArea area = UsableFieldArea(*document_);
    KaltoColumnLayoutDialog dialog(area.left, area.width);
    dialog.SetFields(gathered);
    auto apply = [&](DocumentLimit* trial) {
        PtrArray<ColumnInfo> answer;
        dialog.GetFields(answer);
        if (!FieldLayoutsEqual(gathered, answer))
            pane.ApplyFieldLayout(answer, trial);
    };
    ShowAndApply(dialog, apply);
}

// ---- Paragraphs ----

void KaltoFrame::OnParagraphProperties(wxCommandEvent&)
{
    KaltoEditorModel& pane = GetActivePane()->Model();
    ParagraphInfo gathered;
    ParagraphInfo differs;
    pane.GetParagraphProperties(gathered, differs);
    KaltoParagraphDialog dialog;
    dialog.SetValues(gathered, differs);
    DocNode* start = nullptr;
    DocNode* end = nullptr;
    pane.GetSelectionRange(&start, nullptr, &end, nullptr);
    dialog.SetParagraphRooms(ParagraphRooms(AtOrBefore(start, NODE_PARAGRAPH), end));
    auto apply = [&](DocumentLimit* trial) {
        ParagraphInfo answer;
        ParagraphInfo unspecified;
        dialog.GetValues(answer, unspecified);
        if (ParagraphAnswerChanges(gathered, differs, answer, unspecified))
            pane.ApplyParagraphProperties(answer, unspecified, trial);
    };
    ShowAndApply(dialog, apply);
}

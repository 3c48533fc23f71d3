// The Format menu's commands: sections, fields and paragraphs. Each reaches
// the active pane's format operation, which records one undo step and tells
// the window to refresh; the three property dialogs apply their answer only
// when it changes something, so confirming one unchanged records nothing.
#include "app/kalto_frame.h"

#include "app/kalto_frame_format_rules.h"
#include "app/kalto_menus.h"
#include "dialogs/kalto_column_layout_dialog.h"
#include "dialogs/kalto_paragraph_dialog.h"
#include "dialogs/kalto_section_dialog.h"
#include "editor/kalto_editor.h"
#include "editor/kalto_editor_nodes.h"
#include "framework_document/kalto_file.h"

void KaltoFrame::BindFormatCommands()
{
    BindCommand(CommandId::InsertSection, &KaltoFrame::OnInsertSection);
    BindCommand(CommandId::DeleteSection, &KaltoFrame::OnDeleteSection);
    BindCommand(CommandId::SectionProperties, &KaltoFrame::OnSectionProperties);
    BindCommand(CommandId::InsertField, &KaltoFrame::OnInsertField);
    BindCommand(CommandId::MergeField, &KaltoFrame::OnMergeField);
    BindCommand(CommandId::FieldLayout, &KaltoFrame::OnFieldLayout);
    BindCommand(wxID_JUSTIFY_LEFT, &KaltoFrame::OnAlignLeft);
    BindCommand(wxID_JUSTIFY_CENTER, &KaltoFrame::OnAlignCenter);
    BindCommand(wxID_JUSTIFY_RIGHT, &KaltoFrame::OnAlignRight);
    BindCommand(wxID_INDENT, &KaltoFrame::OnIndentMore);
    BindCommand(wxID_UNINDENT, &KaltoFrame::OnIndentLess);
    BindCommand(CommandId::FirstLineIndentMore, &KaltoFrame::OnFirstLineIndentMore);
    BindCommand(CommandId::FirstLineIndentLess, &KaltoFrame::OnFirstLineIndentLess);
    BindCommand(CommandId::RemoveFormat, &KaltoFrame::OnRemoveFormat);
    BindCommand(CommandId::ParagraphProperties, &KaltoFrame::OnParagraphProperties);
}

// ---- Sections and fields ----

void KaltoFrame::OnInsertSection(wxCommandEvent&)
{
    // The menu's break forces no new page; Ctrl+Enter in a pane does.
    GetActivePane()->InsertSection(false);
}

void KaltoFrame::OnDeleteSection(wxCommandEvent&)
{
    GetActivePane()->DeleteSection();
}

void KaltoFrame::OnInsertField(wxCommandEvent&)
{
    GetActivePane()->InsertField();
}

void KaltoFrame::OnMergeField(wxCommandEvent&)
{
    GetActivePane()->MergeField();
}

void KaltoFrame::OnSectionProperties(wxCommandEvent&)
{
    KaltoEditor* pane = GetActivePane();
    SectionInfo gathered;
    SectionInfo mask;
    pane->GetSectionProperties(gathered, mask);
    KaltoSectionDialog dialog(*document_, braillePane_->GetFont());
    dialog.SetValues(gathered, mask);
    DocNode* start = nullptr;
    DocNode* end = nullptr;
    pane->GetSelectionRange(&start, nullptr, &end, nullptr);
    dialog.SetKeptLists(MeasureSectionLists(document_->head, AtOrBefore(start, NODE_SECTION), end));
    if (dialog.ShowModal() != wxID_OK)
        return;
    SectionInfo answer;
    SectionInfo answerMask;
    dialog.GetValues(answer, answerMask);
    if (SectionAnswerChanges(gathered, mask, answer, answerMask))
        pane->ApplySectionProperties(answer, answerMask);
}

void KaltoFrame::OnFieldLayout(wxCommandEvent&)
{
    KaltoEditor* pane = GetActivePane();
    PtrArray<ColumnInfo> gathered;
    pane->GetFieldLayout(gathered);
    FieldArea area = UsableFieldArea(*document_);
    KaltoColumnLayoutDialog dialog(area.left, area.width);
    dialog.SetColumns(gathered);
    if (dialog.ShowModal() != wxID_OK)
        return;
    PtrArray<ColumnInfo> answer;
    dialog.GetColumns(answer);
    if (!FieldLayoutsEqual(gathered, answer))
        pane->ApplyFieldLayout(answer);
}

// ---- Paragraphs ----

void KaltoFrame::ApplyAlignment(KaltoEditor* pane, int alignment)
{
    ParagraphInfo gathered;
    ParagraphInfo differs;
    pane->GetParagraphProperties(gathered, differs);
    ParagraphInfo values;
    ParagraphInfo keep;
    if (AlignmentToApply(gathered, differs, alignment, values, keep))
        pane->ApplyParagraphProperties(values, keep);
}

void KaltoFrame::OnAlignLeft(wxCommandEvent&)
{
    ApplyAlignment(GetActivePane(), ALIGN_LEFT);
}

void KaltoFrame::OnAlignCenter(wxCommandEvent&)
{
    ApplyAlignment(GetActivePane(), ALIGN_CENTRE);
}

void KaltoFrame::OnAlignRight(wxCommandEvent&)
{
    ApplyAlignment(GetActivePane(), ALIGN_RIGHT);
}

void KaltoFrame::OnIndentMore(wxCommandEvent&)
{
    GetActivePane()->IndentParagraphMore();
}

void KaltoFrame::OnIndentLess(wxCommandEvent&)
{
    GetActivePane()->IndentParagraphLess();
}

void KaltoFrame::OnFirstLineIndentMore(wxCommandEvent&)
{
    GetActivePane()->IndentFirstLineMore();
}

void KaltoFrame::OnFirstLineIndentLess(wxCommandEvent&)
{
    GetActivePane()->IndentFirstLineLess();
}

void KaltoFrame::OnRemoveFormat(wxCommandEvent&)
{
    GetActivePane()->RemoveFormat();
}

void KaltoFrame::OnParagraphProperties(wxCommandEvent&)
{
    KaltoEditor* pane = GetActivePane();
    ParagraphInfo gathered;
    ParagraphInfo differs;
    pane->GetParagraphProperties(gathered, differs);
    KaltoParagraphDialog dialog;
    dialog.SetValues(gathered, differs);
    DocNode* start = nullptr;
    DocNode* end = nullptr;
    pane->GetSelectionRange(&start, nullptr, &end, nullptr);
    dialog.SetParagraphRooms(ParagraphRooms(AtOrBefore(start, NODE_PARAGRAPH), end));
    if (dialog.ShowModal() != wxID_OK)
        return;
    ParagraphInfo answer;
    ParagraphInfo unspecified;
    dialog.GetValues(answer, unspecified);
    if (ParagraphAnswerChanges(gathered, differs, answer, unspecified))
        pane->ApplyParagraphProperties(answer, unspecified);
}

// KaltoEditor: the pane window, one for the braille pane and one for the
// text pane, over one shared document. The window is thin: it owns a pane
// model (kalto_editor_model.h), answers the model's questions about fonts,
// scrolling and repainting, paints the rows the model works out, draws its
// caret, tells the main window what happened through queued notifications
// (wxEVT_TEXT command events carrying the pane's id and an
// EditorNotification code) and gives screen readers a text object of its
// own. Every operation the main window and the dialogs call is the model's,
// under the same name.
#ifndef KALTO_EDITOR_KALTO_EDITOR_H
#define KALTO_EDITOR_KALTO_EDITOR_H

#include <functional>
#include <memory>

#include <wx/scrolwin.h>

#include "editor/kalto_editor_model.h"
#include "editor/kalto_pane_paint.h"
#include "editor/kalto_pane_painter.h"

class PaneAccessible;

class KaltoEditor : public wxScrolled<wxWindow> {
public:
    // paneKind: 1 braille pane, 0 text pane. The document is not owned and
    // outlives the pane.
    KaltoEditor(KaltoFile* document, int paneKind, wxWindow* parent, wxWindowID id, const wxString& name);
    ~KaltoEditor() override;

    KaltoEditorModel& Model() { return *model_; }
    KaltoFile* GetDocument() const { return model_->Document(); }
    bool IsBraillePane() const { return model_->IsBraillePane(); }

    // ---- Font, colours and display flags ----
    // Sets the font and measures the cell again (cell, caret, scroll bars).
    void SetPaneFont(const wxFont& font);
    void UpdateCellMetrics();
    // Reads the system colours again and repaints.
    void InitColours();
    const PaneColours& Colours() const { return colours_; }
    void SetShowMarks(bool show) { model_->SetShowMarks(show); }
    void SetShowModes(bool show) { model_->SetShowModes(show); }
    void SetOverwrite(bool on) { model_->SetOverwrite(on); }
    void SetCaretMarkVisible(bool visible) { model_->SetCaretMarkVisible(visible); }
    void SetContextPhraseCount(int count) { model_->SetContextPhraseCount(count); }
    // Places the input method's composition window at the caret while the
    // pane has the focus.
    void MoveImeWindow();

    // Makes the pane a target of drag and drop (the window owns the target).
    void InstallDropTarget();

    // ---- The model's operations, for the main window and the dialogs ----
    void ClearSelection() { model_->ClearSelection(); }
    bool CopySelection() { return model_->CopySelection(); }
    void EnsureCaretVisible() { model_->EnsureCaretVisible(); }
    bool FindNext(const char* text) { return model_->FindNext(text); }
    bool FindPrevious(const char* text) { return model_->FindPrevious(text); }
    // On the inactive pane, with the active one: frozen while it follows.
    void FollowPane(KaltoEditor* active);
    void GetAnchorPosition(DocNode** node, int* offset) { model_->GetAnchorPosition(node, offset); }
    void GetCaretPosition(DocNode** node, int* offset) { model_->GetCaretPosition(node, offset); }
    void GetFieldLayout(PtrArray<ColumnInfo>& out) { model_->GetFieldLayout(out); }
    void GetParagraphProperties(ParagraphInfo& values, ParagraphInfo& differs)
    {
        model_->GetParagraphProperties(values, differs);
    }
    void GetPlainText(ByteString& out) { model_->GetPlainText(out); }
    void GetSectionProperties(SectionInfo& values, SectionInfo& differs)
    {
        model_->GetSectionProperties(values, differs);
    }
    void GetSelectionRange(DocNode** startNode, int* startOffset, DocNode** endNode, int* endOffset)
    {
        model_->GetSelectionRange(startNode, startOffset, endNode, endOffset);
    }
    void GetStatusPosition(int* page, int* section, int* field, int* line, int* column)
    {
        model_->GetStatusPosition(page, section, field, line, column);
    }
    bool GotoPosition(int page, int line, int column) { return model_->GotoPosition(page, line, column); }
    bool IsSelectionEmpty() const { return model_->IsSelectionEmpty(); }
    void MarkManualSelection() { model_->MarkManualSelection(); }
    bool MoveToDocumentEnd() { return model_->MoveToDocumentEnd(); }
    bool MoveToDocumentStart() { return model_->MoveToDocumentStart(); }
    void RealizeManualSelection() { model_->RealizeManualSelection(); }
    void SelectAll() { model_->SelectAll(); }
    void SetAnchorPosition(DocNode* node, int offset) { model_->SetAnchorPosition(node, offset); }
    void SetCaretPosition(DocNode* node, int offset) { model_->SetCaretPosition(node, offset); }
    void StartSelection() { model_->StartSelection(); }
    void SyncWithDocument() { model_->SyncWithDocument(); }
    void ResetForNewDocument() { model_->ResetForNewDocument(); }
    // Editing.
    void ReplaceSelection(const ByteString* label, DocNode* chain, int caretBack)
    {
        model_->ReplaceSelection(label, chain, caretBack);
    }
    void InsertTextAtCaret(const ByteString* label, const char* text, unsigned char locked = 0,
                           ProgressCallback progress = nullptr, void* progressData = nullptr)
    {
        model_->InsertTextAtCaret(label, text, locked, progress, progressData);
    }
    void InsertParagraphsAtCaret(const ByteString* label, const char* text, unsigned char locked,
                                 ProgressCallback progress, void* progressData)
    {
        model_->InsertParagraphsAtCaret(label, text, locked, progress, progressData);
    }
    void CutSelection() { model_->CutSelection(); }
    void PasteFromClipboard() { model_->PasteFromClipboard(); }
    void CompleteDrop() { model_->CompleteDrop(); }
    // Translation commands.
    void AutoTranslateSelection() { model_->AutoTranslateSelection(); }
    void SetSelectionTranslation(const ByteString* label, const ByteString& paneString, const ByteString& other,
                                 char mode)
    {
        model_->SetSelectionTranslation(label, paneString, other, mode);
    }
    void LockTranslation() { model_->LockTranslation(); }
    bool MergePhrases() { return model_->MergePhrases(); }
    // Format commands.
    bool ApplySectionProperties(const SectionInfo& values, const SectionInfo& keep)
    {
        return model_->ApplySectionProperties(values, keep);
    }
    bool ApplyFieldLayout(const PtrArray<ColumnInfo>& layout) { return model_->ApplyFieldLayout(layout); }
    bool ApplyParagraphProperties(const ParagraphInfo& values, const ParagraphInfo& keep)
    {
        return model_->ApplyParagraphProperties(values, keep);
    }
    bool RemoveFormat() { return model_->RemoveFormat(); }
    bool InsertSection(bool pageBreakBefore) { return model_->InsertSection(pageBreakBefore); }
    bool DeleteSection() { return model_->DeleteSection(); }
    bool InsertField() { return model_->InsertField(); }
    bool MergeField() { return model_->MergeField(); }
    bool ChangeIndent(int dFirst, int dOther) { return model_->ChangeIndent(dFirst, dOther); }
    bool IndentParagraphMore() { return model_->IndentParagraphMore(); }
    bool IndentParagraphLess() { return model_->IndentParagraphLess(); }
    bool IndentFirstLineMore() { return model_->IndentFirstLineMore(); }
    bool IndentFirstLineLess() { return model_->IndentFirstLineLess(); }

    // ---- Undo and redo entry points ----
    // The document's undo (redo), then the history callback, which the main
    // window sets to refresh both panes as its own Undo does; without one
    // this pane alone catches up with the document.
    void Undo();
    void Redo();
    bool CanUndo() const { return model_->Document()->CanUndo(); }
    bool CanRedo() const { return model_->CanRedo(); }
    void SetHistoryCallback(std::function<void()> callback) { historyCallback_ = std::move(callback); }

    // ---- Painting, for the window and for tests ----
    // What the pane paints on a row now (the focus and drag state included).
    void PlanPaneRow(int row, RowPaint& out);
    // Paints the rows first..last (document rows) into dc in document
    // coordinates, each clipped to its row.
    void PaintRows(wxDC& dc, int first, int last);
    // Where the caret is drawn, in document pixels (its left edge and top):
    // a caret past its field's end at the field's right edge.
    wxPoint GetCaretPoint();

protected:
    // The edition's panes hand in their own model.
    typedef KaltoEditorModel* (*ModelMaker)(KaltoFile* document, int paneKind, KaltoEditorView* view);
    KaltoEditor(KaltoFile* document, int paneKind, wxWindow* parent, wxWindowID id, const wxString& name,
                ModelMaker make);

private:
    class View;
    friend class View;

    void Construct(KaltoFile* document, int paneKind, ModelMaker make);
    // Screen-reader signals for what changed, after the change is done.
    void ScheduleAccessibleUpdate();
    void PostNotification(int code);

    void OnPaint(wxPaintEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnSetFocus(wxFocusEvent& event);
    void OnKillFocus(wxFocusEvent& event);
    void OnSysColourChanged(wxSysColourChangedEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    void OnKeyUp(wxKeyEvent& event);
    void OnChar(wxKeyEvent& event);
    void OnMouse(wxMouseEvent& event);
    void OnMouseCaptureLost(wxMouseCaptureLostEvent& event);
    void OnScroll(wxScrollWinEvent& event);

    std::unique_ptr<View> view_;
    std::unique_ptr<KaltoEditorModel> model_;
    std::unique_ptr<PaneAccessible> accessible_;
    PaneMeasure measure_;
    PaneColours colours_;
    wxPoint caretPoint_;  // where the last paint put the caret, while caretDirty is clear
    bool caretShown_ = true;  // the model hides it while a drag runs
    bool accessibleUpdatePending_ = false;
    std::function<void()> historyCallback_;
};

// The edition's pane: the Cantonese edition's input filters, word moves and
// keeping of unchanged phrases, all in its model.
class CbeEditor : public KaltoEditor {
public:
    CbeEditor(KaltoFile* document, int paneKind, wxWindow* parent, wxWindowID id, const wxString& name);
};

// The pane's name for a toolkit key code: keypad keys as their
// main-keyboard twins, letters as their upper-case codes.
PaneKeyCode PaneKeyCodeOf(int keyCode);

// Makes the edition's pane, a child of the parent window, which owns it.
KaltoEditor* NewEditor(KaltoFile* document, int paneKind, wxWindow* parent, wxWindowID id, const wxString& name);

#endif

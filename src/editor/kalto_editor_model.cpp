// The pane model's construction, its edition hooks' base behaviour, its
// flags, focus and notifications.
#include "editor/kalto_editor_model.h"

#include <algorithm>

#include "document/kalto_clipboard.h"

// Sets up a pane over a shared document and a view, and gives the base behaviour an edition may
// override: input passes unfiltered and a word move is one cell. The generation seen starts one
// behind the document's, for example 6 when the document stands at 7, so the first
// SyncWithDocument finds a difference and does its work. The display flags repaint only when their
// value changes.
KaltoEditorModel::KaltoEditorModel(KaltoFile* document, PaneKind paneKind, KaltoEditorView* view)
    : syncedGeneration(document->GetGeneration() - 1), overwrite(false), contextPhraseCount(0), document(document),
      paneKind(paneKind), view(view), clipboard(view)
{
    cache.Expire(document->GetGeneration());
    InitUndoNames();
}

KaltoEditorModel::~KaltoEditorModel() = default;

void KaltoEditorModel::Initialise()
{
    UpdateCellMetrics();
    // Set back once more, as the document may have changed since construction or a sync may have
    // run; with equal generations SyncWithDocument would do nothing.
    syncedGeneration = document->GetGeneration() - 1;
    SyncWithDocument();
}

int KaltoEditorModel::PageWidth() const
{
    return document->PageWidth();
}

void KaltoEditorModel::KeepUnchangedPhrases(DocNode*, DocNode*, DocNode*, const UnchangedEnds&) {}

ByteString KaltoEditorModel::FilterInput(const ByteString& text, DocNode*, int)
{
    return text;
}

bool KaltoEditorModel::WordLeft()
{
    return MoveCellLeft();
}

bool KaltoEditorModel::WordRight()
{
    return MoveCellRight();
}

void KaltoEditorModel::NotifyFrame(int code)
{
    view->PostNotification(code);
}

void KaltoEditorModel::OnSetFocus()
{
    // Comes before NoteCaret below, which notes the caret on behalf of the active pane.
    if (document->ActivePane() != paneKind)
        document->SetActivePane(paneKind);
    // An outline belongs to the pane that follows; this one now leads.
    display.followPhrase = nullptr;
    display.hasFocus = true;
    display.caretDirty = true;
    view->Refresh(false);
    NotifyFrame(PaneFocused);
    // The pane left behind follows this one from now on; on any return of
    // the focus it follows again, and repaints its outline, which it draws
    // only while the focus is in its window.
    NoteCaret(true);
}

void KaltoEditorModel::SetShowMarks(bool show)
{
    if (display.showMarks == show)
        return;
    display.showMarks = show;
    view->Refresh(false);
}

void KaltoEditorModel::SetShowModes(bool show)
{
    if (display.showModes == show)
        return;
    display.showModes = show;
    view->Refresh(false);
}

void KaltoEditorModel::SetCaretMarkVisible(bool visible)
{
    if (display.caretMarkVisible == visible)
        return;
    display.caretMarkVisible = visible;
    view->Refresh(true);
}

void KaltoEditorModel::UpdateCellMetrics()
{
    int w = 0;
    int h = 0;
    view->MeasureCell(paneKind, &w, &h);
    // Both are divisors in scrolling and hit testing.
    display.cellWidth = std::max(w, 1);
    display.cellHeight = std::max(h, 1);
    int x = 0;
    int y = 0;
    // The scroll position is read first and handed back with the new cell size, so that setting up
    // the bars again does not send the pane to the top.
    view->GetViewStart(&x, &y);
    view->SetScrollbars(display.cellWidth, display.cellHeight, PageWidth(), document->LineCount(), x, y);
    EnsureCaretVisible();
    display.caretDirty = true;
    view->Refresh(false);
}

void KaltoEditorModel::ClearSelection()
{
    if (sel.ClearAnchor())
        view->Refresh(false);
}

void KaltoEditorModel::GetPlainText(ByteString& out)
{
    // Cleared first, so that a document without a head or a phrase gives empty text, not what the
    // caller's string held.
    out.Clear();
    DocNode* first = document->Head() ? document->Head()->FindNext(NODE_PHRASE, NODE_END) : nullptr;
    if (first)
        ExtractPlainText(out, first, paneKind);
}

void KaltoEditorModel::Redo()
{
    document->Redo();
}

bool KaltoEditorModel::CanRedo() const
{
    return document->CanRedo();
}

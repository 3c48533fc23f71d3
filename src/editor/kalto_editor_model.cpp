// The pane model's construction, its edition hooks' base behaviour, its
// flags, focus and notifications.
#include "editor/kalto_editor_model.h"

#include <algorithm>

#include "document/kalto_clipboard.h"

KaltoEditorModel::KaltoEditorModel(KaltoFile* document, int paneKind, KaltoEditorView* view)
    : cacheGeneration(document->GetGeneration() - 1),
      syncedGeneration(document->GetGeneration() - 1),
      caretField(0),
      stickyColumn(0),
      caretRow(0),
      caretColumn(0),
      followPhrase(nullptr),
      cellWidth(1),
      cellHeight(1),
      caretDirty(true),
      hasFocus(false),
      showMarks(false),
      showModes(false),
      overwrite(false),
      caretMarkVisible(false),
      contextPhraseCount(0),
      anchorSection(nullptr),
      anchorRow(-1),
      anchorField(0),
      anchorColumn(0),
      manualMarkNode(nullptr),
      manualMarkOffset(0),
      document(document),
      // Compared with the document's active pane, which holds 1 or 0.
      paneKind(paneKind ? 1 : 0),
      view(view),
      dragPending(false),
      dragging(false),
      pressX(0),
      pressY(0),
      dropCaretShown(false),
      dropRow(0),
      dropField(0),
      dropColumn(0),
      dropNode(nullptr),
      dropOffset(0)
{
    InitUndoNames();
}

KaltoEditorModel::~KaltoEditorModel() = default;

void KaltoEditorModel::Initialise()
{
    UpdateCellMetrics();
    syncedGeneration = document->GetGeneration() - 1;
    SyncWithDocument();
}

int KaltoEditorModel::PageWidth() const
{
    return document->PageWidth();
}

void KaltoEditorModel::KeepUnchangedPhrases(DocNode*, DocNode*, DocNode*) {}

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
    if (document->activePane != paneKind)
        document->activePane = static_cast<unsigned char>(paneKind);
    followPhrase = nullptr;
    hasFocus = true;
    caretDirty = true;
    view->Refresh(false);
    NotifyFrame(PaneFocused);
}

void KaltoEditorModel::SetShowMarks(bool show)
{
    if (showMarks == show)
        return;
    showMarks = show;
    view->Refresh(false);
}

void KaltoEditorModel::SetShowModes(bool show)
{
    if (showModes == show)
        return;
    showModes = show;
    view->Refresh(false);
}

void KaltoEditorModel::SetCaretMarkVisible(bool visible)
{
    if (caretMarkVisible == visible)
        return;
    caretMarkVisible = visible;
    view->Refresh(true);
}

void KaltoEditorModel::UpdateCellMetrics()
{
    int w = 0;
    int h = 0;
    view->MeasureCell(paneKind != 0, &w, &h);
    // Both are divisors in scrolling and hit testing.
    cellWidth = std::max(w, 1);
    cellHeight = std::max(h, 1);
    int x = 0;
    int y = 0;
    view->GetViewStart(&x, &y);
    view->SetScrollbars(cellWidth, cellHeight, PageWidth(), document->lineCount, x, y);
    EnsureCaretVisible();
    caretDirty = true;
    view->Refresh(false);
}

void KaltoEditorModel::ClearSelection()
{
    if (!anchorSection)
        return;
    anchorSection = nullptr;
    anchorRow = -1;
    anchorField = 0;
    anchorColumn = 0;
    view->Refresh(false);
}

void KaltoEditorModel::GetPlainText(ByteString& out)
{
    out.Clear();
    DocNode* first = document->head ? document->head->FindNext(NODE_PHRASE, NODE_END) : nullptr;
    if (first)
        ExtractPlainText(out, first, paneKind != 0);
}

void KaltoEditorModel::Redo()
{
    document->Redo();
}

bool KaltoEditorModel::CanRedo() const
{
    return document->CanRedo();
}

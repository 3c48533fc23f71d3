// A pane's view without a window: every character is cellWidth pixels wide,
// scrolling only moves the view start, nothing is drawn or posted, and a
// drag runs what the caller put in duringDrag. Tests, fuzz targets and
// benchmarks drive the pane model over it.
#ifndef KALTO_TESTS_EDITOR_FIXED_WIDTH_VIEW_H
#define KALTO_TESTS_EDITOR_FIXED_WIDTH_VIEW_H

#include <functional>
#include <string>
#include <vector>

#include "editor/kalto_editor_view.h"

class FixedWidthView : public KaltoEditorView {
public:
    void GetClientSize(int* width, int* height) const override
    {
        *width = clientWidth;
        *height = clientHeight;
    }
    void MeasureCell(PaneKind, int* width, int* height) const override
    {
        *width = cellWidth;
        *height = cellHeight;
    }
    void GetPartialExtents(const ByteString& text, std::vector<int>& widths) const override
    {
        int count = text.CharCount();
        widths.resize(static_cast<size_t>(count) + 1);
        for (int k = 0; k <= count; ++k)
            widths[static_cast<size_t>(k)] = k * cellWidth;
    }
    void GetViewStart(int* cell, int* row) const override
    {
        *cell = viewCell;
        *row = viewRow;
    }
    void ScrollTo(int cell, int row) override
    {
        if (cell >= 0)
            viewCell = cell;
        if (row >= 0)
            viewRow = row;
    }
    void SetScrollbars(int, int, int columns, int rows, int cell, int row) override
    {
        scrollCells = columns;
        scrollRows = rows;
        viewCell = cell;
        viewRow = row;
    }
    void Refresh(bool) override {}
    void PostNotification(int) override {}
    bool SetClipboard(const ByteString&, const ByteString&, const ByteString&) override { return true; }
    bool GetClipboard(const ByteString&, PaneData&) override { return false; }
    PaneDragResult DoDragDrop(const ByteString&, const ByteString& payload, const ByteString&) override
    {
        ++drags;
        dragPayload.assign(payload.Data(), static_cast<size_t>(payload.Length()));
        return duringDrag ? duringDrag() : dragResult;
    }
    void CaptureMouse() override { captured = true; }
    void ReleaseMouse() override { captured = false; }
    bool HasCapture() const override { return captured; }
    void SetFocus() override {}
    void ShowCaret(bool) override {}

    int clientWidth = 400;
    int clientHeight = 100;
    int cellWidth = 10;
    int cellHeight = 20;
    int viewCell = 0;
    int viewRow = 0;
    int scrollCells = 0;
    int scrollRows = 0;
    bool captured = false;
    int drags = 0;
    std::string dragPayload;
    PaneDragResult dragResult = PANE_DRAG_NONE;
    // Runs inside the drag, standing in for what the user drops where.
    std::function<PaneDragResult()> duringDrag;
};

#endif

// A pane's view that records what the model asks of its window: repaints,
// notifications, the clipboard (which it also hands back for paste), the
// mouse capture, the focus and the caret. Every character is cellWidth
// pixels wide; drags run as in fixed_width_view.h.
#ifndef KALTO_TESTS_EDITOR_FAKE_VIEW_H
#define KALTO_TESTS_EDITOR_FAKE_VIEW_H

#include <string>
#include <vector>

#include "fixed_width_view.h"

class FakeView : public FixedWidthView {
public:
    void Refresh(bool immediately) override
    {
        ++refreshes;
        if (immediately)
            ++immediateRefreshes;
    }
    void PostNotification(int code) override { notifications.push_back(code); }
    bool SetClipboard(const ByteString& formatName, const ByteString& payload, const ByteString& text) override
    {
        if (!clipboardOpens)
            return false;
        ++clipboardWrites;
        clipboardFormat.assign(formatName.Data(), static_cast<size_t>(formatName.Length()));
        clipboardPayload.assign(payload.Data(), static_cast<size_t>(payload.Length()));
        clipboardText.assign(text.Data(), static_cast<size_t>(text.Length()));
        return true;
    }
    // The private data when it is under the format asked for, else the text.
    bool GetClipboard(const ByteString& formatName, PaneData& data) override
    {
        if (!clipboardOpens)
            return false;
        if (!clipboardPayload.empty() && clipboardFormat == formatName.Data()) {
            data.payload = ByteString(clipboardPayload.data(), static_cast<int>(clipboardPayload.size()));
            return true;
        }
        if (clipboardText.empty())
            return false;
        data.text = ByteString(clipboardText.data(), static_cast<int>(clipboardText.size()));
        return true;
    }
    void SetFocus() override { ++focusRequests; }
    void ShowCaret(bool show) override { caretShown = show; }

    int refreshes = 0;
    int immediateRefreshes = 0;
    std::vector<int> notifications;
    bool clipboardOpens = true;
    int clipboardWrites = 0;
    std::string clipboardFormat;
    std::string clipboardPayload;
    std::string clipboardText;
    int focusRequests = 0;
    bool caretShown = true;
};

#endif

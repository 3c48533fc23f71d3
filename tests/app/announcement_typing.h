// What the window tests of the mode announcements share: the box on screen,
// the text pane's text, and keys typed on while an announcement is up.
#ifndef KALTO_TESTS_APP_ANNOUNCEMENT_TYPING_H
#define KALTO_TESTS_APP_ANNOUNCEMENT_TYPING_H

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <wx/stopwatch.h>
#include <wx/timer.h>

#include "dialogs/kalto_accessible.h"
#include "dialogs/kalto_instant_message_dialog.h"
#include "editor/kalto_editor_nodes.h"
#include "frame_fixture.h"
#include "framework_document/kalto_file.h"
#include "kalto_gui_test.h"

namespace kalto_test {

// The announcement on screen; null when there is none.
inline KaltoInstantMessageDialog* ShownAnnouncement()
{
    return ::ShownDialog<KaltoInstantMessageDialog>();
}

// The text of the document's phrases, one after the other.
inline std::string PhrasesText(KaltoFile* document)
{
    PaneStringGetter text = PaneStringWithMarksOf(PaneKind::Text);
    std::string all;
    for (DocNode* n = document->Head(); n; n = n->Next()) {
        if (n->AsPhrase())
            all += text(n).Data();
    }
    return all;
}

// Keys typed on a time line after a command's key, as a transcriber types on
// while its announcement is up: each key goes once the announcement has come
// up and its time after the command's key has passed. The keys go from a
// timer, which runs whatever event loop is running (a modal one included).
class TypingOn {
public:
    struct Key {
        int code;
        int afterMs;
    };
    explicit TypingOn(std::vector<Key> keys) : keys_(std::move(keys))
    {
        timer_.Bind(wxEVT_TIMER, &TypingOn::OnTick, this);
    }
    // Runs the command (its key pressed, or the command itself) and types
    // on, the time counted from the command's start.
    void After(const std::function<void()>& command)
    {
        clock_.Start();
        timer_.Start(5);
        command();
    }
    bool Done() const { return next_ == keys_.size(); }
    // The name of the announcement that came up.
    wxString announced;
    // For each key typed, whether the announcement was still on screen.
    std::vector<bool> whileUp;

private:
    void OnTick(wxTimerEvent&)
    {
        KaltoInstantMessageDialog* box = ShownAnnouncement();
        if (box && announced.empty())
            announced = GetAccessibleName(box);
        if (Done() || announced.empty() || clock_.Time() < keys_[next_].afterMs)
            return;
        whileUp.push_back(box != nullptr);
        PressKey(keys_[next_++].code);
        if (Done())
            timer_.Stop();
    }

    std::vector<Key> keys_;
    size_t next_ = 0;
    wxStopWatch clock_;
    wxTimer timer_;
};

// A key after the command's key at each of the times a transcriber may
// type on: 0.1, 0.3 and 0.8 s.
inline std::vector<TypingOn::Key> TypedOn(const char* three)
{
    return {{three[0], 100}, {three[1], 300}, {three[2], 800}};
}

}  // namespace kalto_test

#endif

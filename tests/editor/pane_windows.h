// Both panes of a document as the main window has them, without a display:
// each pane's model over a view of its own, the two sharing one clipboard
// as they share the system's, and each watching the document as its window
// does (kalto_editor.cpp): the inactive pane follows every note of the
// active pane's caret at once; a change a pane made, the other one catches
// up with once the command is over (Idle, for the toolkit's CallAfter), and
// a change no pane made (an undo, a redo, the page) both catch up with at
// once. A pane switch is the main window's (F6) and the focus moves as the
// toolkit moves it. The fuzz targets drive the panes through it.
#ifndef KALTO_TESTS_EDITOR_PANE_WINDOWS_H
#define KALTO_TESTS_EDITOR_PANE_WINDOWS_H

#include <string>
#include <vector>

#include "editor/cbe_editor_model.h"
#include "editor/kalto_editor_names.h"
#include "fixed_width_view.h"
#include "framework_document/kalto_file.h"

// What the clipboard holds: the data of one pane's format and its text.
struct SharedClipboard {
    std::string format;
    std::string payload;
    std::string text;
};

// A view whose clipboard is the shared one: a pane reads the data of its own
// format, and of any other the text, as a pane's data object takes it.
class ClipboardView : public FixedWidthView {
public:
    SharedClipboard* clipboard = nullptr;

    bool SetClipboard(const ByteString& formatName, const ByteString& payload, const ByteString& text) override
    {
        clipboard->format = Str(formatName);
        clipboard->payload = Str(payload);
        clipboard->text = Str(text);
        return true;
    }
    bool GetClipboard(const ByteString& formatName, PaneData& data) override
    {
        data.Clear();
        if (clipboard->format == Str(formatName) && !clipboard->payload.empty())
            data.payload = Bytes(clipboard->payload);
        else
            data.text = Bytes(clipboard->text);
        return data.payload.Length() > 0 || data.text.Length() > 0;
    }

private:
    static std::string Str(const ByteString& s) { return std::string(s.Data(), static_cast<size_t>(s.Length())); }
    static ByteString Bytes(const std::string& s) { return ByteString(s.data(), static_cast<int>(s.size())); }
};

class PaneWindows {
public:
    // watching: the panes watch the document as their windows do; without
    // it nothing moves a pane but the caller.
    PaneWindows(KaltoFile& doc, bool watching)
        : text(&doc, PaneKind::Text, &views[0]), braille(&doc, PaneKind::Braille, &views[1]),
          document(doc), windows{Window(*this, text), Window(*this, braille)}, watching(watching)
    {
        for (ClipboardView& view : views)
            view.clipboard = &clipboard;
        for (KaltoEditorModel* pane : all) {
            pane->Initialise();
            pane->SetContextPhraseCount(2);
        }
        // The braille pane's window is made first.
        if (watching) {
            doc.AddWatcher(&windows[1]);
            doc.AddWatcher(&windows[0]);
        }
    }
    ~PaneWindows()
    {
        if (!watching)
            return;
        document.RemoveWatcher(&windows[0]);
        document.RemoveWatcher(&windows[1]);
    }
    PaneWindows(const PaneWindows&) = delete;
    PaneWindows& operator=(const PaneWindows&) = delete;

    KaltoEditorModel& Pane(PaneKind kind) { return *all[PaneCode(kind)]; }
    KaltoEditorModel& Active() { return Pane(document.ActivePane()); }
    KaltoEditorModel& Inactive() { return Pane(OtherPane(document.ActivePane())); }

    // The event is over: the catch-ups the windows put off run, in the
    // order they were put off. Panes that do not watch only catch up with
    // the document.
    void Idle()
    {
        if (!watching) {
            for (KaltoEditorModel* pane : all)
                pane->SyncWithDocument();
            return;
        }
        while (!pending.empty()) {
            Window* window = pending.front();
            pending.erase(pending.begin());
            window->CatchUp();
        }
    }
    // The focus goes to a pane's window (a click, a switch); the one that
    // had it hears first that it lost it.
    void Focus(PaneKind kind)
    {
        KaltoEditorModel& to = Pane(kind);
        KaltoEditorModel& from = Pane(OtherPane(kind));
        if (from.Display().hasFocus)
            from.OnKillFocus();
        to.OnSetFocus();
    }
    // F6, as the main window switches: the other pane takes the caret where
    // the active one noted it, and the focus; the one left drops its
    // selection and follows.
    void Switch()
    {
        document.EndTypingRun();
        KaltoEditorModel& from = Active();
        KaltoEditorModel& to = Inactive();
        to.TakeNotedCaret();
        Focus(to.Kind());
        if (!watching)
            from.Follow();
    }
    // A dialog (Page Setup, the save's progress) takes the focus and gives
    // it back to the active pane.
    void DialogShown() { Active().OnKillFocus(); }
    void DialogClosed() { Active().OnSetFocus(); }

    ClipboardView views[2];
    CbeEditorModel text;
    CbeEditorModel braille;
    KaltoEditorModel* all[2] = {&text, &braille};
    KaltoFile& document;
    SharedClipboard clipboard;

private:
    // One pane's window as a watcher of the document.
    class Window final : public DocumentWatcher {
    public:
        Window(PaneWindows& owner, KaltoEditorModel& pane) : owner_(owner), pane_(pane) {}
        void OnDocumentChanged(const DocumentChange& change) override
        {
            if (change.what == DOCUMENT_CARET) {
                if (!pane_.IsActivePane())
                    pane_.Follow();
                return;
            }
            if (!(change.what & (DOCUMENT_CONTENT | DOCUMENT_HISTORY | DOCUMENT_NEW)))
                return;
            if (!change.source || (change.what & DOCUMENT_NEW)) {
                CatchUp();
                return;
            }
            for (Window* queued : owner_.pending)
                if (queued == this)
                    return;
            owner_.pending.push_back(this);
        }
        void CatchUp()
        {
            pane_.SyncWithDocument();
            if (pane_.IsActivePane()) {
                // An undo or a redo may bring back the other pane; the
                // window takes the focus for it.
                pane_.NoteCaret();
                if (!pane_.Display().hasFocus)
                    owner_.Focus(pane_.Kind());
                return;
            }
            if (pane_.Follow())
                pane_.EnsureCaretVisible();
        }

    private:
        PaneWindows& owner_;
        KaltoEditorModel& pane_;
    };

    Window windows[2];
    std::vector<Window*> pending;
    bool watching;
};

#endif

// PaneAccessible: what a screen reader reaches of a pane. GTK bridges ATK
// objects to AT-SPI, which Orca reads; the toolkit's GTK build has no
// accessibility classes of its own, so the pane gives the widget that takes
// its focus an ATK object of ours: role text, named "Braille Window" or
// "Text Window", editable and multi-line, with AtkText over the pane's text
// (KaltoPaneText) and the signals a screen reader expects, in its order:
// text removed and inserted, then the caret moved, then the selection; last,
// what the reader cannot tell from them (that a long paste was a paste), as
// a description that lasts only as long as it is told.
//
// Ownership: the pane owns this object; the ATK object is reference
// counted, held by the widget and by any client. The pane's destruction
// first cuts the ATK object's link to it, so every later call answers
// safely (empty text, offset 0, failure), and the widget's destruction
// makes the object defunct for clients.
#ifndef KALTO_EDITOR_KALTO_PANE_ACCESSIBLE_H
#define KALTO_EDITOR_KALTO_PANE_ACCESSIBLE_H

#include "editor/kalto_pane_text.h"

typedef struct _AtkObject AtkObject;
typedef struct _GtkWidget GtkWidget;
struct KaltoPaneAtk;
class KaltoEditor;

class PaneAccessible {
public:
    explicit PaneAccessible(KaltoEditor& pane);
    ~PaneAccessible();
    PaneAccessible(const PaneAccessible&) = delete;
    PaneAccessible& operator=(const PaneAccessible&) = delete;

    // Marks the pane's focus widget, so that GTK asks this object for its
    // accessible object. Right after the window is created: GTK keeps the
    // first accessible object it makes.
    void Attach(GtkWidget* widget);
    // The ATK object, made on the first request.
    AtkObject* Object();
    bool HasObject() const { return object_ != nullptr; }

    // The pane took or lost the keyboard focus: tells the reader, and
    // describes the text's changes while the pane has the focus.
    void SetFocused(bool focused);
    // Right after a change of the document: the span it put in. The pane's
    // own edit is told from where the reader last heard the caret or the
    // selection was.
    void NoteChange(const ChangedSpan& span, bool ownEdit);
    // The change just noted is a paste of what the clipboard gave: told as a
    // paste, whatever its length and however the rows break it.
    void NotePaste(const PaneData& data);
    // Sends the signals for what changed since the last call.
    void Update();

    KaltoEditor& Pane() { return pane_; }
    KaltoPaneText& Text() { return text_; }
    GtkWidget* Widget() const { return widget_; }

private:
    KaltoEditor& pane_;
    KaltoPaneText text_;
    GtkWidget* widget_ = nullptr;
    KaltoPaneAtk* object_ = nullptr;  // held by the widget
    long caret_ = -1;
    bool selected_ = false;
    long selectionStart_ = 0;
    long selectionEnd_ = 0;
    bool pasted_ = false;
    ByteString clipboardText_;  // of the paste noted
};

#endif

// Watching a document: whoever shows a document or depends on it (the panes,
// the main window) registers as its watcher and is told, once a change is
// complete, what changed, so that it can bring itself in step.
#ifndef KALTO_DOCUMENT_KALTO_DOCUMENT_WATCH_H
#define KALTO_DOCUMENT_KALTO_DOCUMENT_WATCH_H

#include <vector>

struct DocNode;

// What changed in a document (flags).
enum DocumentChangeKind : unsigned {
    DOCUMENT_CONTENT = 1,   // nodes or layout: an edit, an undo or redo, the page size
    DOCUMENT_MODIFIED = 2,  // the modified flag may have changed
    DOCUMENT_HISTORY = 4,   // an undo or redo step was taken
    DOCUMENT_NEW = 8,       // the whole content was replaced: a new or opened document
    DOCUMENT_CARET = 16,    // the active pane noted where its caret is (told alone)
    DOCUMENT_REFUSED = 32,  // a change was refused, nothing changed: it would have taken
                            // the document past a limit of its file (KltFile::LastRefusal)
};

// What one change put in: the nodes first..last of the document, valid while
// the watchers are told; sections: fields or sections took part, so whole
// sections were laid out again. No first node: anywhere (a new document, the
// page size, several changes told at once).
struct ChangedSpan {
    DocNode* first = nullptr;
    DocNode* last = nullptr;
    bool sections = false;
};

struct DocumentChange {
    unsigned what;       // DocumentChangeKind flags
    const void* source;  // who made the change (compared by identity), or null
    ChangedSpan span = {};
};

class DocumentWatcher {
public:
    virtual void OnDocumentChanged(const DocumentChange& change) = 0;

protected:
    ~DocumentWatcher() = default;
};

// A document's watchers, told in the order they came. A watcher removes
// itself before it goes; the list never owns one.
class DocumentWatchers {
public:
    void AddWatcher(DocumentWatcher* watcher);
    void RemoveWatcher(DocumentWatcher* watcher);
    // Tells every watcher; one removed while an earlier one is told is not
    // told.
    // While a DocumentChangeScope holds the news, the change is kept and
    // told at the scope's end together with every other; a caret note is
    // told after them, on its own, so that it spoils no change's span.
    void NotifyWatchers(const DocumentChange& change);

private:
    friend class DocumentChangeScope;

    std::vector<DocumentWatcher*> watchers_;
    int holding_ = 0;    // DocumentChangeScopes alive
    int heldCount_ = 0;  // changes held since the first scope began
    DocumentChange held_{0, nullptr, ChangedSpan()};
    bool caretHeld_ = false;  // a caret note came while holding
    const void* caretSource_ = nullptr;
};

// Holds back the watchers' news while it lives, so that a command of several
// changes is told once, when the document is whole again: every kind held,
// the source when all came from one (else none), and the span only when one
// change was held. Scopes nest; the outermost tells.
class DocumentChangeScope {
public:
    explicit DocumentChangeScope(DocumentWatchers& watchers);
    ~DocumentChangeScope();
    DocumentChangeScope(const DocumentChangeScope&) = delete;
    DocumentChangeScope& operator=(const DocumentChangeScope&) = delete;

private:
    DocumentWatchers& watchers_;
};

#endif

// Watching a document: whoever shows a document or depends on it (the panes,
// the main window) registers as its watcher and is told, once a change is
// complete, what changed, so that it can bring itself in step.
#ifndef KALTO_DOCUMENT_KALTO_DOCUMENT_WATCH_H
#define KALTO_DOCUMENT_KALTO_DOCUMENT_WATCH_H

#include <vector>

// What changed in a document (flags).
enum DocumentChangeKind : unsigned {
    DOCUMENT_CONTENT = 1,   // nodes or layout: an edit, an undo or redo, the page size
    DOCUMENT_MODIFIED = 2,  // the modified flag may have changed
    DOCUMENT_HISTORY = 4,   // an undo or redo step was taken
    DOCUMENT_NEW = 8,       // the whole content was replaced: a new or opened document
};

struct DocNode;

// The nodes a content change put in, first to last, and whether it touched
// fields or sections (whose whole sections are laid out again). Empty when
// the change does not say: then anything may have changed.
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
    void NotifyWatchers(const DocumentChange& change);

private:
    std::vector<DocumentWatcher*> watchers_;
};

#endif

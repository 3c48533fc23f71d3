/*
 * Keeps a list of watchers and passes each change to them, at once or after a batch. While a scope
 * is alive, NotifyWatchers merges content changes into one record and keeps caret notes apart. The
 * destructor of the outermost scope sends both through NotifyWatchers again, the merged change
 * first.
 */
#include "document/kalto_document_watch.h"

#include <algorithm>

void DocumentWatchers::AddWatcher(DocumentWatcher* watcher)
{
    if (watcher && std::find(watchers_.begin(), watchers_.end(), watcher) == watchers_.end())
        watchers_.push_back(watcher);
}

void DocumentWatchers::RemoveWatcher(DocumentWatcher* watcher)
{
    watchers_.erase(std::remove(watchers_.begin(), watchers_.end(), watcher), watchers_.end());
}

void DocumentWatchers::NotifyWatchers(const DocumentChange& change)
{
    if (holding_ > 0 && change.what == DOCUMENT_CARET) {
        // Once two sources have differed, the null stays, since no later non-null source equals
        // it.
        caretSource_ = caretHeld_ && caretSource_ != change.source ? nullptr : change.source;
        caretHeld_ = true;
        return;
    }
    if (holding_ > 0) {
        if (heldCount_ == 0) {
            held_ = change;
        } else {
            held_.what |= change.what;
            if (held_.source != change.source)
                held_.source = nullptr;
            held_.span = ChangedSpan();
        }
        ++heldCount_;
        return;
    }
    // Watchers may add or remove themselves while being told, so the loop runs over a copy and
    // looks each one up in the live list.
    const std::vector<DocumentWatcher*> watchers = watchers_;
    for (DocumentWatcher* watcher : watchers) {
        if (std::find(watchers_.begin(), watchers_.end(), watcher) != watchers_.end())
            watcher->OnDocumentChanged(change);
    }
}

DocumentChangeScope::DocumentChangeScope(DocumentWatchers& watchers) : watchers_(watchers)
{
    ++watchers_.holding_;
}

DocumentChangeScope::~DocumentChangeScope()
{
    if (--watchers_.holding_ > 0)
        return;
    if (watchers_.heldCount_ > 0) {
        // Copied and reset before telling, so that a scope opened by a watcher starts with nothing
        // held.
        const DocumentChange change = watchers_.held_;
        watchers_.heldCount_ = 0;
        watchers_.NotifyWatchers(change);
    }
    if (watchers_.caretHeld_) {
        watchers_.caretHeld_ = false;
        watchers_.NotifyWatchers(DocumentChange{DOCUMENT_CARET, watchers_.caretSource_});
    }
}

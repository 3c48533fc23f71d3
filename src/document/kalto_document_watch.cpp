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
    const std::vector<DocumentWatcher*> watchers = watchers_;
    for (DocumentWatcher* watcher : watchers) {
        if (std::find(watchers_.begin(), watchers_.end(), watcher) != watchers_.end())
            watcher->OnDocumentChanged(change);
    }
}

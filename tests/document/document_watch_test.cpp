// A document's watchers: each told once, in the order it came; one that goes
// while another is told is not told.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "document/kalto_document_watch.h"

namespace {

class Watcher : public DocumentWatcher {
public:
    Watcher(const char* name, std::string& heard) : name_(name), heard_(heard) {}
    void OnDocumentChanged(const DocumentChange& change) override
    {
        heard_ += name_ + std::to_string(change.what);
        if (then)
            then();
    }
    std::function<void()> then;

private:
    std::string name_;
    std::string& heard_;
};

TEST(DocumentWatchers, EachIsToldOnceInTheOrderItCame)
{
    std::string heard;
    Watcher a("a", heard);
    Watcher b("b", heard);
    DocumentWatchers watchers;
    watchers.AddWatcher(&b);
    watchers.AddWatcher(&a);
    watchers.AddWatcher(&b);
    watchers.AddWatcher(nullptr);
    watchers.NotifyWatchers(DocumentChange{DOCUMENT_CONTENT, nullptr});
    EXPECT_EQ(heard, "b1a1");
    watchers.RemoveWatcher(&b);
    watchers.NotifyWatchers(DocumentChange{DOCUMENT_NEW, nullptr});
    EXPECT_EQ(heard, "b1a1a8");
}

TEST(DocumentWatchers, OneThatGoesWhileAnotherIsToldIsNotTold)
{
    std::string heard;
    Watcher a("a", heard);
    Watcher b("b", heard);
    Watcher c("c", heard);
    DocumentWatchers watchers;
    for (Watcher* w : {&a, &b, &c})
        watchers.AddWatcher(w);
    a.then = [&] {
        watchers.RemoveWatcher(&b);
        watchers.RemoveWatcher(&a);
    };
    watchers.NotifyWatchers(DocumentChange{DOCUMENT_HISTORY, nullptr});
    EXPECT_EQ(heard, "a4c4");
    heard.clear();
    watchers.NotifyWatchers(DocumentChange{DOCUMENT_HISTORY, nullptr});
    EXPECT_EQ(heard, "c4");
}

}  // namespace

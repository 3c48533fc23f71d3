// A document's watchers: each told once, in the order it came; one that goes
// while another is told is not told; news held by a scope is told once, at
// the end of the outermost scope.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "document/kalto_document_watch.h"

namespace {

// Stand-ins for nodes: a span's nodes are only compared here, never read.
int heardMarkerA = 0;
int heardMarkerB = 0;

// Appends its name and the change's kind bits as a number to a string that several watchers share,
// so one comparison checks who was told, what and in which order.
class Watcher : public DocumentWatcher {
public:
    Watcher(const char* name, std::string& heard) : name_(name), heard_(heard) {}
    void OnDocumentChanged(const DocumentChange& change) override
    {
        heard_ += name_ + std::to_string(change.what);
        // Runs after the entry is written, so a watcher that removes itself here has already left
        // its mark.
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
    // Adding b again neither doubles it nor moves it behind a, and the null added next is ignored:
    // the result is "b1a1".
    watchers.AddWatcher(&b);
    watchers.AddWatcher(nullptr);
    watchers.NotifyWatchers(DocumentChange{DOCUMENT_CONTENT, nullptr});
    EXPECT_EQ(heard, "b1a1");
    watchers.RemoveWatcher(&b);
    watchers.NotifyWatchers(DocumentChange{DOCUMENT_NEW, nullptr});
    // The string was not cleared, so only "a8" is new; b is gone although it had been added twice.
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
    // While a is being told, it removes both b, whose turn is still to come, and itself. The walk
    // must survive both and still reach c.
    a.then = [&] {
        watchers.RemoveWatcher(&b);
        watchers.RemoveWatcher(&a);
    };
    watchers.NotifyWatchers(DocumentChange{DOCUMENT_HISTORY, nullptr});
    EXPECT_EQ(heard, "a4c4");
    heard.clear();
    watchers.NotifyWatchers(DocumentChange{DOCUMENT_HISTORY, nullptr});
    // Both removals last beyond the notification in which they were made.
    EXPECT_EQ(heard, "c4");
}

// Records each change as it arrives.
class Recorder : public DocumentWatcher {
public:
    // Keeps a copy of the change, so its span and source can be checked after the scope has ended.
    void OnDocumentChanged(const DocumentChange& change) override { heard.push_back(change); }
    std::vector<DocumentChange> heard;
};

TEST(DocumentChangeScope, HeldNewsIsToldOnceAtTheOutermostEnd)
{
    DocNode* a = reinterpret_cast<DocNode*>(&heardMarkerA);
    DocNode* b = reinterpret_cast<DocNode*>(&heardMarkerB);
    // Only the addresses matter: two objects of equal value still count as two sources.
    const int source = 0;
    const int other = 0;
    struct Case {
        const char* name;
        std::vector<DocumentChange> changes;
        unsigned what;
        const void* source;
        DocNode* first;
        bool sections;
    };
    // In the second case the spans a..a and b..b are not joined; the merged change has no first
    // node. In the third, the first source comes back after the other one, yet the result still
    // names none: a source once lost is not taken up again.
    const Case cases[] = {
        {"one change keeps its span", {{DOCUMENT_CONTENT, &source, {a, b, true}}}, DOCUMENT_CONTENT, &source, a, true},
        {"kinds are or-ed, one source stays",
         {{DOCUMENT_CONTENT, &source, {a, a, false}}, {DOCUMENT_MODIFIED, &source, {b, b, false}}},
         DOCUMENT_CONTENT | DOCUMENT_MODIFIED,
         &source,
         nullptr,
         false},
        {"two sources leave none",
         {{DOCUMENT_NEW, &source, {}}, {DOCUMENT_MODIFIED, &other, {}}, {DOCUMENT_HISTORY, &source, {}}},
         DOCUMENT_NEW | DOCUMENT_MODIFIED | DOCUMENT_HISTORY,
         nullptr,
         nullptr,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Recorder recorder;
        DocumentWatchers watchers;
        watchers.AddWatcher(&recorder);
        {
            DocumentChangeScope outer(watchers);
            {
                DocumentChangeScope inner(watchers);
                for (const DocumentChange& change : c.changes)
                    watchers.NotifyWatchers(change);
            }
            // Checked between the two ends: the inner scope has closed by now, and that alone must
            // not let the news out.
            EXPECT_TRUE(recorder.heard.empty());
        }
        // An assertion that stops the test, because the lines below read the first element.
        ASSERT_EQ(recorder.heard.size(), 1u);
        EXPECT_EQ(recorder.heard[0].what, c.what);
        EXPECT_EQ(recorder.heard[0].source, c.source);
        EXPECT_EQ(recorder.heard[0].span.first, c.first);
        EXPECT_EQ(recorder.heard[0].span.sections, c.sections);
        // Once the scope is gone, news goes out at once again.
        watchers.NotifyWatchers(DocumentChange{DOCUMENT_CONTENT, nullptr});
        // The count goes from one to two with no scope open, so this change was not held.
        EXPECT_EQ(recorder.heard.size(), 2u);
    }
}

// A caret note that comes while the news is held is told after it, on its
// own, so the held change keeps its span.
TEST(DocumentChangeScope, ACaretNoteIsToldAfterTheHeldNewsOnItsOwn)
{
    DocNode* a = reinterpret_cast<DocNode*>(&heardMarkerA);
    const int source = 0;
    const int other = 0;
    struct Case {
        const char* name;
        bool content;                      // a change is held as well
        std::vector<const void*> notedBy;  // sources of the caret notes
        const void* source;                // the one told
    };
    // Two notes from the same pane become one that keeps its source, while notes from different
    // panes become one with a null source. A note alone must come without an empty change before
    // it.
    const Case cases[] = {
        {"one pane", true, {&source, &source}, &source},
        {"two panes", true, {&source, &other}, nullptr},
        {"a note alone", false, {&other}, &other},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Recorder recorder;
        DocumentWatchers watchers;
        watchers.AddWatcher(&recorder);
        {
            DocumentChangeScope scope(watchers);
            if (c.content)
                watchers.NotifyWatchers(DocumentChange{DOCUMENT_CONTENT, &source, {a, a, false}});
            for (const void* by : c.notedBy)
                watchers.NotifyWatchers(DocumentChange{DOCUMENT_CARET, by});
            EXPECT_TRUE(recorder.heard.empty());
        }
        // However many notes came in, one is told, so the total is two with a held change and one
        // without.
        ASSERT_EQ(recorder.heard.size(), c.content ? 2u : 1u);
        if (c.content) {
            EXPECT_EQ(recorder.heard.front().what, unsigned(DOCUMENT_CONTENT));
            EXPECT_EQ(recorder.heard.front().span.first, a);
        }
        // The note comes last and carries the caret bit alone; its kind was not or-ed into the
        // content change.
        EXPECT_EQ(recorder.heard.back().what, unsigned(DOCUMENT_CARET));
        EXPECT_EQ(recorder.heard.back().source, c.source);
    }
}

// Ending a scope must not send a change with no kind bits set when nothing was held.
TEST(DocumentChangeScope, AScopeWithoutNewsTellsNothing)
{
    Recorder recorder;
    DocumentWatchers watchers;
    watchers.AddWatcher(&recorder);
    {
        DocumentChangeScope scope(watchers);
    }
    EXPECT_TRUE(recorder.heard.empty());
}

}  // namespace

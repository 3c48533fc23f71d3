#include "foundation/kalto_array.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Records the order in which elements are destroyed.
struct Tracked {
    Tracked(int id, std::vector<int>* log) : id(id), log(log) {}
    Tracked(const Tracked&) = default;
    ~Tracked() { log->push_back(id); }
    int id;
    std::vector<int>* log;
};

TEST(PtrArray, GrowsByTenFromTheInlinePair)
{
    std::vector<int> log;
    PtrArray<Tracked> a;
    EXPECT_EQ(a.Capacity(), 2);
    a.Add(new Tracked(0, &log));
    a.Add(new Tracked(1, &log));
    EXPECT_EQ(a.Capacity(), 2);
    a.Add(new Tracked(2, &log));
    EXPECT_EQ(a.Capacity(), 12);
    for (int i = 3; i < 13; ++i)
        a.Add(new Tracked(i, &log));
    EXPECT_EQ(a.Capacity(), 22);
    EXPECT_EQ(a.Count(), 13);
    for (int i = 0; i < 13; ++i)
        EXPECT_EQ(a.At(i)->id, i);
}

TEST(PtrArray, ClearDeletesLastToFirst)
{
    std::vector<int> log;
    PtrArray<Tracked> a;
    for (int i = 0; i < 3; ++i)
        a.Add(new Tracked(i, &log));
    EXPECT_TRUE(a.Clear());
    EXPECT_EQ(log, (std::vector<int>{2, 1, 0}));
    EXPECT_EQ(a.Count(), 0);
    EXPECT_EQ(a.Capacity(), 2);
    EXPECT_TRUE(a.Clear());
}

TEST(PtrArray, InsertAtFrontAndOutOfRangeAccess)
{
    std::vector<int> log;
    PtrArray<Tracked> a;
    EXPECT_EQ(a.At(0), nullptr);  // empty: nothing to give
    EXPECT_EQ(a.At(-1), nullptr);
    for (int i = 0; i < 3; ++i)
        a.Add(new Tracked(i, &log));
    a.Insert(new Tracked(9, &log), 0);
    ASSERT_EQ(a.Count(), 4);
    EXPECT_EQ(a.At(0)->id, 9);
    EXPECT_EQ(a.At(3)->id, 2);
    EXPECT_EQ(a.At(-1)->id, 9);
    EXPECT_EQ(a.At(4)->id, 9);
}

TEST(PtrArray, RemoveHandsOverDeleteDestroys)
{
    std::vector<int> log;
    PtrArray<Tracked> a;
    for (int i = 0; i < 4; ++i)
        a.Add(new Tracked(i, &log));
    Tracked* t = a.Remove(1);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->id, 1);
    EXPECT_TRUE(log.empty());
    delete t;
    a.Delete(0);
    EXPECT_EQ(log, (std::vector<int>{1, 0}));
    ASSERT_EQ(a.Count(), 2);
    EXPECT_EQ(a.At(0)->id, 2);
    EXPECT_EQ(a.Remove(7), nullptr);
}

TEST(PtrArray, CopyIsDeepAndReserved)
{
    std::vector<int> log;
    PtrArray<Tracked> a;
    for (int i = 0; i < 5; ++i)
        a.Add(new Tracked(i, &log));
    PtrArray<Tracked> b(a);
    EXPECT_EQ(b.Capacity(), 5);
    ASSERT_EQ(b.Count(), 5);
    EXPECT_NE(b.At(0), a.At(0));
    EXPECT_EQ(b.At(4)->id, 4);
    a.Clear();
    EXPECT_EQ(b.At(2)->id, 2);
}

}  // namespace

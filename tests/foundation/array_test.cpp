/*
 * These tests fix how PtrArray owns, grows and hands over its elements, using elements that write
 * their id to a shared log when destroyed. The log is declared before the array, so it outlives
 * elements the array still holds when a test ends.
 */
#include "foundation/kalto_array.h"

#include <gtest/gtest.h>

#include <cstring>
#include <new>
#include <vector>

namespace {

// Records the order in which elements are destroyed.
struct Tracked {
    Tracked(int id, std::vector<int>* log) : id(id), log(log) {}
    // A copy keeps the log pointer, so destroying it is logged under the same id.
    Tracked(const Tracked&) = default;
    ~Tracked() { log->push_back(id); }
    int id;
    std::vector<int>* log;
};

// Two elements fit without growth and the third makes room for 12. Ids 3 to 12 bring the count to
// 13, one more than fits, so capacity becomes 22.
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

// Clearing also gives up the grown storage: capacity falls from 12 back to 2. Clearing an already
// empty array still reports success.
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

// A null element takes up a slot and is counted, but leaves no entry in the log.
TEST(PtrArray, ClearSkipsNullSlots)
{
    std::vector<int> log;
    PtrArray<Tracked> a;
    a.Add(new Tracked(0, &log));
    a.Add(nullptr);
    a.Add(new Tracked(2, &log));
    ASSERT_EQ(a.Count(), 3);
    EXPECT_EQ(a.At(1), nullptr);
    EXPECT_TRUE(a.Clear());
    EXPECT_EQ(log, (std::vector<int>{2, 0}));
}

// Storage that was zero-filled rather than constructed clears as a no-op.
TEST(PtrArray, ZeroFilledStorageClears)
{
    PtrArray<Tracked> a;
    std::memset(static_cast<void*>(&a), 0, sizeof a);
    EXPECT_TRUE(a.Clear());
    EXPECT_EQ(a.Count(), 0);
}

// Reserving 7 gives 7, not the 12 that growth by adding would give, and a smaller request never
// shrinks the array.
TEST(PtrArray, ReserveIsExact)
{
    std::vector<int> log;
    PtrArray<Tracked> a;
    a.Add(new Tracked(0, &log));
    a.Reserve(2);
    EXPECT_EQ(a.Capacity(), 2);
    a.Reserve(7);
    EXPECT_EQ(a.Capacity(), 7);
    EXPECT_EQ(a.At(0)->id, 0);
    a.Reserve(5);
    EXPECT_EQ(a.Capacity(), 7);
    for (int i = 1; i < 8; ++i)
        a.Add(new Tracked(i, &log));
    EXPECT_EQ(a.Capacity(), 17);  // full at 7: ten more
}

// Growth that cannot be met fails loudly; the array keeps what it held.
TEST(PtrArray, ImpossibleGrowthThrowsBadAlloc)
{
    std::vector<int> log;
    PtrArray<Tracked> a;
    a.Add(new Tracked(0, &log));
    // The count still fits an int, but with eight-byte pointers the slots would need 2^33 bytes.
    EXPECT_THROW(a.Reserve(1 << 30), std::bad_alloc);
    ASSERT_EQ(a.Count(), 1);
    EXPECT_EQ(a.At(0)->id, 0);
    EXPECT_EQ(a.Capacity(), 2);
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
    // Once the array holds something, an index below or past the range gives the first element,
    // not null, so a null check does not catch a bad index.
    EXPECT_EQ(a.At(-1)->id, 9);
    EXPECT_EQ(a.At(4)->id, 9);
    a.Insert(new Tracked(7, &log), 2);
    ASSERT_EQ(a.Count(), 5);
    const int order[] = {9, 0, 7, 1, 2};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(a.At(i)->id, order[i]);
}

// Remove passes ownership to the caller without destroying the element, hence the explicit delete.
// Later elements close the gap: 0, 2, 3 remain, and deleting index 0 leaves 2 in front. Unlike At,
// Remove gives null for an index out of range.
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

// The copy has room for exactly its five elements, although the source had grown to 12. Its
// elements are separate objects, so clearing the source leaves them alive.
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

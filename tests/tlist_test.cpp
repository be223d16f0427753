/*
 * Checks the growable pointer lists TList and TClassList: how the capacity changes, who owns an
 * element at each step, and what happens at bad indexes or when memory runs out. The TClassList
 * tests fill their lists with probes that write their id to a log in the fixture, so deletions and
 * their order are read from there. The TList tests use plain char arrays. Allocation failures are
 * switched off after each test, so that one never reaches the next.
 */
#include "tlist.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "alloc_failure.h"

namespace {

// Records its own destruction.
struct Probe : TClass {
    Probe(std::vector<int>& log, int id) : log(log), id(id) {}
    ~Probe() override { log.push_back(id); }
    // A reference, so the log must outlive the probe. The fixture's vector does, as the lists that
    // hold probes are locals of the test bodies.
    std::vector<int>& log;
    int id;
};

class Lists : public ::testing::Test {
  protected:
    void TearDown() override { alloc_failure::off(); }
    std::vector<int> deleted;
    Probe* probe(int id) { return new Probe(deleted, id); }
};

TEST_F(Lists, GrowsByDeltaKeepingTheElementsInOrder) {
    TClassList list(8, 8);
    std::vector<TClass*> added;
    for (int i = 0; i < 8; ++i) list.add(added.emplace_back(probe(i)));
    TClass** before = list.items;
    EXPECT_EQ(list.limit, 8);
    list.add(added.emplace_back(probe(8)));
    EXPECT_NE(list.items, before);
    EXPECT_EQ(list.limit, 16);
    EXPECT_EQ(list.count, 9);
    for (int i = 0; i < 9; ++i) EXPECT_EQ(list.at(static_cast<ccIndex>(i)), added[i]);
}

// 32,000 strings as a list box holds them: `limit` goes up by `delta` at every growth as
// callers see it, while the array beneath is moved only a logarithmic number of times.
TEST_F(Lists, LongListGrowsByDeltaWithoutMovingTheArrayEachTime) {
    TList list(12, 8);
    int moves = 0;
    void** array = list.items;
    for (int i = 0; i < 32000; ++i) {
        // Worked out before the add, which changes both fields. The limits run 12, 20, 28 and so
        // on to 31996; another 8 would give 32004, which the min below cuts to 32000.
        int expected_limit = list.count < list.limit ? list.limit : list.count + 8;
        ASSERT_TRUE(list.add(new char[1]));
        ASSERT_EQ(list.limit, std::min(expected_limit, 32000)) << i;
        if (list.items != array) ++moves;
        array = list.items;
    }
    // The loop takes 3999 growth steps, so nearly all of them must leave `items` where it is.
    EXPECT_LE(moves, 16);
    char* extra = new char[1];
    EXPECT_FALSE(list.add(extra)) << "full at 32000";
    // A refused element still belongs to the caller.
    delete[] extra;
    list.clear();
    EXPECT_EQ(list.limit, 12);
    for (int i = 0; i < 13; ++i) list.add(new char[1]);
    EXPECT_EQ(list.limit, 20) << "after clear the steps start again from origLimit";
}

TEST_F(Lists, AtOutsideTheListIsNull) {
    TClassList list(8, 8);
    Probe* a = probe(1);
    Probe* b = probe(2);
    list.add(a);
    list.add(b);
    EXPECT_EQ(list.at(-1), nullptr);
    EXPECT_EQ(list.at(2), nullptr);
    EXPECT_EQ(list.at(1), b);
    list.add(nullptr);
    EXPECT_EQ(list.count, 2);
}

TEST_F(Lists, RemoveDeletesAndMovesTheTailDown) {
    TClassList list(8, 8);
    Probe* second = probe(2);
    Probe* third = probe(3);
    list.add(probe(1));
    list.add(second);
    list.add(third);
    list.remove(0);
    EXPECT_EQ(deleted, std::vector<int>{1});
    EXPECT_EQ(list.at(0), second);
    EXPECT_EQ(list.at(1), third);
    EXPECT_EQ(list.count, 2);
}

TEST_F(Lists, SetReplacesWithoutDeleting) {
    Probe* old_one = probe(1);
    {
        // The inner scope destroys the list before the log is read: id 2 alone shows that neither
        // set() nor the destructor deleted the replaced probe.
        TClassList list(8, 8);
        list.add(old_one);
        list.set(0, probe(2));
    }
    EXPECT_EQ(deleted, std::vector<int>{2}) << "the replaced element is the caller's again";
    delete old_one;
}

TEST_F(Lists, ClearGoesBackToTheFirstCapacity) {
    TClassList list(8, 8);
    for (int i = 0; i < 20; ++i) list.add(probe(i));
    EXPECT_EQ(list.limit, 24);
    list.clear();
    EXPECT_EQ(list.count, 0);
    EXPECT_EQ(list.limit, 8);
    EXPECT_EQ(deleted.size(), 20u);
}

TEST_F(Lists, ResizeStaysBetweenCountAnd32000) {
    TList list(8, 8);
    for (int i = 0; i < 5; ++i) list.add(new char[4]);
    // A request below the count is raised to the count, so no element is cut off.
    list.resize(2);
    EXPECT_EQ(list.limit, 5);
    list.resize(32767);
    EXPECT_EQ(list.limit, 32000);
    list.resize(0);
    EXPECT_EQ(list.limit, 5);
}

TEST_F(Lists, ZeroLimitAllocatesOnFirstAdd) {
    TList list(0, 4);
    EXPECT_EQ(list.items, nullptr);
    list.add(new char[1]);
    EXPECT_EQ(list.limit, 4);
}

TEST_F(Lists, IterationWithStartAndNext) {
    TClassList list(8, 8);
    list.start();
    EXPECT_EQ(list.next(), nullptr);
    Probe* a = probe(1);
    Probe* b = probe(2);
    list.add(a);
    list.add(b);
    list.start();
    EXPECT_EQ(list.next(), a);
    EXPECT_EQ(list.next(), b);
    EXPECT_EQ(list.next(), nullptr);
}

TEST_F(Lists, DestructionDeletesEveryElementInOrder) {
    {
        TClassList list(2, 2);
        for (int i = 0; i < 5; ++i) list.add(probe(i));
    }
    EXPECT_EQ(deleted, (std::vector<int>{0, 1, 2, 3, 4}));
}

// A list that cannot grow refuses the element and keeps what it holds.
TEST_F(Lists, FullListThatCannotGrowRefusesTheNewElement) {
    TClassList no_delta(2, 0);
    Probe* a = probe(1);
    Probe* b = probe(2);
    no_delta.add(a);
    no_delta.add(b);
    Probe* refused = probe(3);
    EXPECT_FALSE(no_delta.add(refused));
    EXPECT_EQ(no_delta.count, 2);
    EXPECT_EQ(no_delta.at(1), b);
    delete refused;

    TList capped(32000, 8);
    capped.count = 32000;  // as full as a list gets, without 32000 allocations
    // Setting `count` by hand exposes 32000 slots that no add has filled. Zeroing them means that
    // code walking the list, such as its destructor, finds null pointers and not leftover memory.
    std::memset(capped.items, 0, sizeof(void*) * 32000);
    char* extra = new char[1];
    EXPECT_FALSE(capped.add(extra));
    EXPECT_EQ(capped.count, 32000);
    delete[] extra;
}

TEST_F(Lists, FailedGrowthKeepsTheOldArray) {
    TClassList list(2, 2);
    Probe* a = probe(1);
    Probe* b = probe(2);
    list.add(a);
    list.add(b);
    TClass** before = list.items;
    alloc_failure::fail_at(1);
    // Made after the failure is armed, yet the refusal is expected from add(): the failure has to
    // hit the list's growth, not this `new`.
    Probe* refused = probe(3);
    EXPECT_FALSE(list.add(refused));
    EXPECT_EQ(list.items, before);
    EXPECT_EQ(list.limit, 2);
    EXPECT_EQ(list.at(0), a);
    EXPECT_EQ(list.at(1), b);
    // The failure strikes once, so the retry succeeds and the list now owns the probe; hence no
    // delete here.
    EXPECT_TRUE(list.add(refused)) << "the next growth works again";
}

TEST_F(Lists, FailedClearLeavesAnEmptyListThatCanStillGrow) {
    TClassList list(8, 8);
    list.add(probe(1));
    // The allocation that fails is the one for the fresh array of the first capacity. The list is
    // then like one built with a limit of 0: no array until the next add.
    alloc_failure::fail_at(1);
    list.clear();
    EXPECT_EQ(list.items, nullptr);
    EXPECT_EQ(list.limit, 0);
    EXPECT_TRUE(list.add(probe(2)));
}

using ListsDeathTest = Lists;

// GoogleTest runs suites whose name ends in DeathTest before the others. Each EXPECT_EXIT
// statement runs in a child process, so with_two() gives a fresh list of two there, and index 2 is
// the first past the end.
TEST_F(ListsDeathTest, SetOrRemoveOutsideTheListEndsTheProgramWith211) {
    // Static, so that the elements stay reachable when the program ends (no leak report).
    auto with_two = [] {
        static TList list(8, 8);
        list.add(new char[1]);
        list.add(new char[1]);
        return &list;
    };
    EXPECT_EXIT(with_two()->set(2, nullptr), ::testing::ExitedWithCode(211),
                "Fatal Error 1 in TList\\[2\\]");
    EXPECT_EXIT(with_two()->set(-1, nullptr), ::testing::ExitedWithCode(211), "");
    EXPECT_EXIT(with_two()->remove(2), ::testing::ExitedWithCode(211), "");
    EXPECT_EXIT(with_two()->remove(-1), ::testing::ExitedWithCode(211), "");
    static TClassList empty(8, 8);
    EXPECT_EXIT(empty.remove(0), ::testing::ExitedWithCode(211),
                "Fatal Error 1 in TClassList\\[0\\]");
}

}  // namespace

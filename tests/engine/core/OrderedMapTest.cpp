/*
 * Checks two containers that find elements by key or value yet iterate in the order of insertion.
 * Most tests fill a small container, change it, and compare the whole sequence with a literal
 * list, so a wrong order fails just as a wrong value does. Removal is usually followed by a lookup
 * or a second insertion, because the entries and the key lookup have to stay in step through
 * erase, copy, move and clear. The containers are local to each test, so the tests share no state.
 */
#include "engine/core/OrderedMap.h"
#include "engine/core/OrderedSet.h"

#include "engine/core/Errors.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {
namespace {

// Walks the map with its own iterators instead of calling Keys() and Values(), so a comparison
// with a Pairs list checks iteration order, keys and values at once.
template <class M> std::vector<std::pair<std::string, int>> Entries(const M& m) {
    std::vector<std::pair<std::string, int>> out;
    for (const auto& [k, v] : m)
        out.emplace_back(k, v);
    return out;
}
using Pairs = std::vector<std::pair<std::string, int>>;

TEST(OrderedMapTest, IteratesInInsertionOrder) {
    OrderedMap<std::string, int> m;
    m.Add("zeta", 1);
    m.Add("alpha", 2);
    // operator[] and Set append a missing key just as Add does. The keys are deliberately out of
    // alphabetical order, so a sorted container would fail here.
    m["mid"] = 3;
    m.Set("beta", 4);
    EXPECT_EQ(Entries(m), (Pairs{{"zeta", 1}, {"alpha", 2}, {"mid", 3}, {"beta", 4}}));
    EXPECT_EQ(m.Keys(), (std::vector<std::string>{"zeta", "alpha", "mid", "beta"}));
    EXPECT_EQ(m.Values(), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(m.Count(), 4);
}

TEST(OrderedMapTest, AssigningAnExistingKeyKeepsItsPlace) {
    OrderedMap<std::string, int> m{{"a", 1}, {"b", 2}, {"c", 3}};
    // Overwriting touches the value only. If it were done as a remove and an add, "a" would end up
    // behind "c".
    m["a"] = 10;
    m.Set("b", 20);
    EXPECT_EQ(Entries(m), (Pairs{{"a", 10}, {"b", 20}, {"c", 3}}));
}

TEST(OrderedMapTest, RemoveKeepsTheOrderOfTheOthersAndReAddGoesToTheEnd) {
    OrderedMap<std::string, int> m{{"a", 1}, {"b", 2}, {"c", 3}, {"d", 4}};
    EXPECT_TRUE(m.Remove("b"));
    EXPECT_FALSE(m.Remove("b"));
    EXPECT_EQ(Entries(m), (Pairs{{"a", 1}, {"c", 3}, {"d", 4}}));
    // The old position of a removed key is not remembered: "b" was second and now comes last.
    m.Add("b", 5);
    EXPECT_EQ(Entries(m), (Pairs{{"a", 1}, {"c", 3}, {"d", 4}, {"b", 5}}));
    // This overload hands the removed value to the caller; starting from 0 shows that the 1 was
    // really written.
    int removed = 0;
    EXPECT_TRUE(m.Remove("a", removed));
    EXPECT_EQ(removed, 1);
    EXPECT_FALSE(m.ContainsKey("a"));
    EXPECT_EQ(m.Count(), 3);
}

TEST(OrderedMapTest, AddThrowsOnADuplicateKeyLikeTheRuntime) {
    OrderedMap<std::string, int> m;
    m.Add("k", 1);
    // A try block instead of EXPECT_THROW, because the message is checked as well as the type.
    try {
        m.Add("k", 2);
        ADD_FAILURE();
    } catch (const ArgumentError& e) {
        EXPECT_NE(std::string(e.what()).find("same key"), std::string::npos);
        EXPECT_NE(std::string(e.what()).find("k"), std::string::npos);
    }
    EXPECT_EQ(m.Get("k"), 1) << "the failed Add changed nothing";
    // TryAdd reports a duplicate through its result instead of throwing, and leaves the stored
    // value alone. Only "j" is new, hence a count of 2.
    EXPECT_FALSE(m.TryAdd("k", 3));
    EXPECT_TRUE(m.TryAdd("j", 3));
    EXPECT_EQ(m.Count(), 2);
}

TEST(OrderedMapTest, Lookups) {
    OrderedMap<int, std::string> m;
    m.Add(7, "seven");
    std::string out = "unchanged";
    EXPECT_TRUE(m.TryGetValue(7, out));
    EXPECT_EQ(out, "seven");
    // Reset the marker so that the failed lookup can be seen to leave the out parameter untouched.
    out = "unchanged";
    EXPECT_FALSE(m.TryGetValue(8, out));
    EXPECT_EQ(out, "unchanged");
    EXPECT_TRUE(m.ContainsKey(7));
    EXPECT_FALSE(m.ContainsKey(8));
    EXPECT_TRUE(m.ContainsValue("seven"));
    // ASSERT, not EXPECT: the next line dereferences the result, so the test must stop here on
    // null.
    ASSERT_NE(m.Find(7), nullptr);
    EXPECT_EQ(*m.Find(7), "seven");
    // A missing key shows up differently by call: Find gives null, Get throws, and FindEntry gives
    // end().
    EXPECT_EQ(m.Find(8), nullptr);
    EXPECT_THROW(m.Get(8), KeyNotFoundError);
    EXPECT_EQ(m.FindEntry(8), m.end());
    EXPECT_EQ(m.FindEntry(7)->second, "seven");
    // operator[] inserts a value-initialised entry.
    EXPECT_EQ(m[9], "");
    // The entries are 7 and 9. None of the failed lookups of 8 inserted anything.
    EXPECT_EQ(m.Count(), 2);
}

TEST(OrderedMapTest, ReferencesStayValidAcrossInsertions) {
    OrderedMap<int, int> m;
    // Taken before 999 further insertions. If growth relocated the entries, the write through this
    // reference would no longer reach the map.
    int& first = m[0];
    for (int i = 1; i < 1000; ++i)
        m[i] = i;
    first = 42;
    EXPECT_EQ(m.Get(0), 42);
}

TEST(OrderedMapTest, EraseWhileIterating) {
    OrderedMap<int, int> m;
    for (int i = 0; i < 10; ++i)
        m.Add(i, i * i);
    // No increment in the loop header: Erase already returns the entry after the removed one, and
    // the erased iterator must not be advanced.
    for (auto it = m.begin(); it != m.end();) {
        if (it->first % 2 == 0) {
            it = m.Erase(it);
        } else {
            ++it;
        }
    }
    EXPECT_EQ(m.Keys(), (std::vector<int>{1, 3, 5, 7, 9}));
    // Erase by iterator must also clear the key lookup; otherwise the Add below would throw for a
    // duplicate key.
    EXPECT_FALSE(m.ContainsKey(4));
    m.Add(4, 0);
    EXPECT_EQ(m.Keys(), (std::vector<int>{1, 3, 5, 7, 9, 4}));
}

TEST(OrderedMapTest, CopyAndMoveKeepOrderAndIndex) {
    OrderedMap<std::string, int> m{{"x", 1}, {"y", 2}};
    OrderedMap<std::string, int> copy = m;
    // Overwrite, remove and add on the copy: a lookup still tied to the source's entries would let
    // one of these show up in m.
    copy["x"] = 100;
    copy.Remove("y");
    copy.Add("z", 3);
    EXPECT_EQ(Entries(m), (Pairs{{"x", 1}, {"y", 2}})) << "the copy is independent";
    EXPECT_EQ(Entries(copy), (Pairs{{"x", 100}, {"z", 3}}));

    OrderedMap<std::string, int> moved = std::move(copy);
    EXPECT_EQ(Entries(moved), (Pairs{{"x", 100}, {"z", 3}}));
    EXPECT_TRUE(moved.Remove("x")) << "the index moved with the entries";
    EXPECT_EQ(Entries(moved), (Pairs{{"z", 3}}));

    OrderedMap<std::string, int> assigned;
    assigned = m;
    EXPECT_TRUE(assigned == m);
    // The target already holds "x" and "y", so move assignment has to replace the contents, not
    // merge them. The Get below goes through the key lookup, which must have been replaced too.
    assigned = std::move(moved);
    EXPECT_EQ(Entries(assigned), (Pairs{{"z", 3}}));
    EXPECT_EQ(assigned.Get("z"), 3);
}

TEST(OrderedMapTest, EqualityIsOrderSensitive) {
    OrderedMap<std::string, int> a{{"a", 1}, {"b", 2}};
    OrderedMap<std::string, int> b{{"b", 2}, {"a", 1}};
    OrderedMap<std::string, int> c{{"a", 1}, {"b", 2}};
    EXPECT_FALSE(a == b);
    EXPECT_TRUE(a == c);
}

TEST(OrderedMapTest, ElementAtAndClear) {
    OrderedMap<std::string, int> m{{"a", 1}, {"b", 2}};
    EXPECT_EQ(m.ElementAt(1).first, "b");
    // Valid positions run from 0 to Count() - 1, so with two entries 2 is the first one past the
    // end; a negative index is refused in the same way.
    EXPECT_THROW(m.ElementAt(2), IndexOutOfRangeError);
    EXPECT_THROW(m.ElementAt(-1), IndexOutOfRangeError);
    m.Clear();
    EXPECT_EQ(m.Count(), 0);
    EXPECT_TRUE(m.Empty());
    EXPECT_FALSE(m.ContainsKey("a"));
    // Add throws on a known key, so this succeeds only if Clear emptied the key lookup along with
    // the entries.
    m.Add("a", 5);
    EXPECT_EQ(m.Get("a"), 5);
}

TEST(OrderedMapTest, MoveOnlyValues) {
    // unique_ptr cannot be copied, so this test compiles only while Add, Set, operator[] and the
    // removing overload move their values.
    OrderedMap<int, std::unique_ptr<int>> m;
    m.Add(1, std::make_unique<int>(10));
    m.Set(1, std::make_unique<int>(11));
    m[2] = std::make_unique<int>(20);
    EXPECT_EQ(*m.Get(1), 11);
    EXPECT_EQ(*m.Get(2), 20);
    std::unique_ptr<int> out;
    EXPECT_TRUE(m.Remove(2, out));
    EXPECT_EQ(*out, 20);
}

TEST(OrderedSetTest, InsertionOrderAndHashSetSemantics) {
    OrderedSet<std::string> s;
    EXPECT_TRUE(s.Add("c"));
    EXPECT_TRUE(s.Add("a"));
    EXPECT_TRUE(s.Add("b"));
    EXPECT_FALSE(s.Add("a")) << "Add returns false on a duplicate";
    EXPECT_EQ(s.ToVector(), (std::vector<std::string>{"c", "a", "b"}));
    EXPECT_TRUE(s.Contains("a"));
    EXPECT_TRUE(s.Remove("a"));
    EXPECT_FALSE(s.Remove("a"));
    EXPECT_FALSE(s.Contains("a"));
    // As in the map, a value added again after removal goes to the end, behind "b".
    s.Add("a");
    EXPECT_EQ(s.ToVector(), (std::vector<std::string>{"c", "b", "a"}));
    EXPECT_EQ(s.Count(), 3);

    std::vector<std::string> seen;
    for (const auto& v : s)
        seen.push_back(v);
    EXPECT_EQ(seen, (std::vector<std::string>{"c", "b", "a"}));

    OrderedSet<std::string> copy = s;
    copy.Remove("c");
    EXPECT_EQ(s.Count(), 3);
    EXPECT_EQ(copy.ToVector(), (std::vector<std::string>{"b", "a"}));
    OrderedSet<std::string> moved = std::move(copy);
    EXPECT_TRUE(moved.Contains("b"));
    EXPECT_TRUE(moved.Remove("b"));
    EXPECT_EQ(moved.ToVector(), (std::vector<std::string>{"a"}));

    // Either branch yields the next position: Erase returns it, and std::next steps over a kept
    // value.
    for (auto it = s.begin(); it != s.end();)
        it = (*it == "b") ? s.Erase(it) : std::next(it);
    EXPECT_EQ(s.ToVector(), (std::vector<std::string>{"c", "a"}));
    s.Clear();
    EXPECT_TRUE(s.Empty());
    EXPECT_FALSE(s.Contains("c"));
}

TEST(OrderedSetTest, EqualityIsOrderSensitive) {
    // The extra parentheses keep the macro from splitting its argument at the commas inside the
    // braces.
    EXPECT_TRUE((OrderedSet<int>{1, 2}) == (OrderedSet<int>{1, 2}));
    EXPECT_FALSE((OrderedSet<int>{1, 2}) == (OrderedSet<int>{2, 1}));
    // Repeats in an initializer list collapse: three values given, two kept.
    EXPECT_EQ((OrderedSet<int>{1, 1, 2}).Count(), 2);
}

} // namespace
} // namespace engine

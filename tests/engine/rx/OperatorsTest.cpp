/*
 * Checks how stream operators filter, transform, limit and combine values, and when they complete
 * or leave their source. Simple cases sit in a table: each builds a stream from a property and a
 * subject, feeds it inputs in order and compares everything delivered. The separate tests cover
 * result types, state kept per subscription, completion, disposal and argument errors. A property
 * delivers its current value inside Subscribe while a subject does not, which explains many of the
 * expected lists.
 */
#include "engine/rx/ReactiveProperty.h"
#include "engine/rx/Subject.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <type_traits>
#include <vector>

using namespace engine;

namespace {

// 'a' is a property (initial 0, values force-notified), 'b' a subject.
struct Input {
    char source;
    int value;
};

// For a stream built on the property, expected begins with the initial 0 unless an operator drops
// it. For one built on the subject alone, it holds only values from inputs.
struct OperatorCase {
    const char* name;
    std::function<Stream<int>(ReactiveProperty<int>&, Subject<int>&)> build;
    std::vector<Input> inputs;
    std::vector<int> expected;
};

// Subscribes before feeding any input, so the property's initial 0 is recorded first. The stream
// that build returns is a temporary, so the subscription has to work without it. subs is declared
// last and thus destroyed first, while a and b still exist.
std::vector<int> Deliveries(const OperatorCase& c) {
    ReactiveProperty<int> a(0);
    Subject<int> b;
    std::vector<int> seen;
    CompositeDisposable subs;
    c.build(a, b).Subscribe([&](int v) { seen.push_back(v); }).AddTo(subs);
    for (const auto& in : c.inputs) {
        if (in.source == 'a') {
            // Forced so that a repeated value is published again: in the DistinctUntilChanged case
            // the second 1 must reach the operator for it to be the one that drops it.
            a.SetValueAndForceNotify(in.value);
        } else {
            b.OnNext(in.value);
        }
    }
    return seen;
}

TEST(RxOperatorsTest, OperatorsShapeTheValuesTheyPassOn) {
    using A = ReactiveProperty<int>;
    using B = Subject<int>;
    // The value delivered at subscribe counts towards Skip and Take. Skip(3) drops 0, 1 and 2 and
    // passes 3, while Take(2) passes 0 and 1 and is finished before the 2.
    const std::vector<OperatorCase> cases = {
        {"Where",
         [](A& a, B&) { return a.Where([](int v) { return v % 2 == 0; }); },
         {{'a', 1}, {'a', 2}, {'a', 3}, {'a', 4}},
         {0, 2, 4}},
        {"Select",
         [](A& a, B&) { return a.Select([](int v) { return v * 10; }); },
         {{'a', 1}, {'a', 2}},
         {0, 10, 20}},
        {"Skip(1) drops the value delivered at subscribe",
         [](A& a, B&) { return a.Skip(1); },
         {{'a', 1}, {'a', 2}},
         {1, 2}},
        {"Skip(0)", [](A& a, B&) { return a.Skip(0); }, {{'a', 1}}, {0, 1}},
        {"Skip(3)", [](A& a, B&) { return a.Skip(3); }, {{'a', 1}, {'a', 2}, {'a', 3}}, {3}},
        {"DistinctUntilChanged",
         [](A& a, B&) { return a.DistinctUntilChanged(); },
         {{'a', 1}, {'a', 1}, {'a', 2}, {'a', 2}, {'a', 1}},
         {0, 1, 2, 1}},
        {"DistinctUntilChanged on a subject",
         [](A&, B& b) { return b.DistinctUntilChanged(); },
         {{'b', 3}, {'b', 3}, {'b', 4}},
         {3, 4}},
        {"Take(2)", [](A& a, B&) { return a.Take(2); }, {{'a', 1}, {'a', 2}}, {0, 1}},
        {"First", [](A& a, B&) { return a.First(); }, {{'a', 1}}, {0}},
        {"Merge in arrival order",
         [](A& a, B& b) {
             return Observable<int>::Merge({&a, &b});
         },
         {{'a', 1}, {'b', 7}, {'a', 2}, {'b', 8}},
         {0, 1, 7, 2, 8}},
        {"Skip, Where and Select chained",
         [](A& a, B&) {
             // Skip removes the initial 0, Where keeps 1 and 3, and Select turns them into 101 and
             // 103.
             return a.Skip(1).Where([](int v) { return v % 2 == 1; }).Select([](int v) { return v + 100; });
         },
         {{'a', 1}, {'a', 2}, {'a', 3}},
         {101, 103}},
        {"Skip then First", [](A& a, B&) { return a.Skip(1).First(); }, {{'a', 5}, {'a', 6}}, {5}},
        {"Merge of chains that go out of scope",
         [](A& a, B& b) {
             // Merge is given the addresses of two locals that are gone once this lambda returns,
             // so the merged stream must not depend on those objects later. Of the inputs, 3 fails
             // the Where, while 4 and 9 pass.
             auto changes = a.Skip(1);
             auto big = b.Where([](int v) { return v > 5; });
             return Observable<int>::Merge({&changes, &big});
         },
         {{'b', 3}, {'a', 4}, {'b', 9}},
         {4, 9}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Deliveries(c), c.expected);
    }
}

TEST(RxOperatorsTest, SelectTakesItsResultTypeFromTheSelectorOrTheTemplateArgument) {
    engine::CompositeDisposable subs;
    ReactiveProperty<int> p(3);
    auto halves = p.Select([](int v) { return v * 0.5; });
    auto text = p.Select<std::string>([](int v) { return "#" + std::to_string(v); });
    // Checked at compile time: an int times 0.5 is a double, so halves must be a stream of double
    // without a template argument.
    static_assert(std::is_same_v<decltype(halves), Stream<double>>);
    static_assert(std::is_same_v<decltype(text), Stream<std::string>>);
    std::vector<std::string> seen;
    text.Subscribe([&](const std::string& s) { seen.push_back(s); }).AddTo(subs);
    p.SetValue(4);
    EXPECT_EQ(seen, (std::vector<std::string>{"#3", "#4"}));
}

TEST(RxOperatorsTest, EachSubscriptionOfAChainKeepsItsOwnOperatorState) {
    engine::CompositeDisposable subs;
    ReactiveProperty<int> p(0);
    // One chain is subscribed to twice. If its Skip count or last value were shared, the second
    // subscriber would start from the state the first had left.
    auto changes = p.Skip(1).DistinctUntilChanged();
    std::vector<int> first, second;
    changes.Subscribe([&](int v) { first.push_back(v); }).AddTo(subs);
    p.SetValue(1);
    changes.Subscribe([&](int v) { second.push_back(v); }).AddTo(subs); // skips its own first value, 1
    // The first subscription has already passed on a 1, so its DistinctUntilChanged drops this
    // one. The second has only skipped a 1, which its DistinctUntilChanged never saw, so it passes
    // this one on. Both end with 1, 2.
    p.SetValueAndForceNotify(1);
    p.SetValue(2);
    EXPECT_EQ(first, (std::vector<int>{1, 2}));
    EXPECT_EQ(second, (std::vector<int>{1, 2}));
}

TEST(RxOperatorsTest, TakeCompletesAndLeavesItsSource) {
    engine::CompositeDisposable subs;
    Subject<int> s;
    std::vector<int> seen;
    int completed = 0;
    // The second value both delivers and completes: the subscription is still open after 1, is
    // disposed after 2, and the 3 finds no observer.
    auto sub = s.Take(2).Subscribe([&](int v) { seen.push_back(v); }, [&] { ++completed; });
    s.OnNext(1);
    EXPECT_FALSE(sub.IsDisposed());
    s.OnNext(2);
    s.OnNext(3);
    EXPECT_EQ(seen, (std::vector<int>{1, 2}));
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(sub.IsDisposed());
    EXPECT_FALSE(s.HasObservers());

    // Done inside Subscribe: the property delivers its value before the handle exists.
    ReactiveProperty<int> p(7);
    int firstValue = 0, firstDone = 0;
    auto once = p.First().Subscribe([&](int v) { firstValue = v; }, [&] { ++firstDone; });
    EXPECT_EQ(firstValue, 7);
    EXPECT_EQ(firstDone, 1);
    EXPECT_TRUE(once.IsDisposed());
    EXPECT_FALSE(p.HasObservers());

    int zeroDone = 0;
    // The property has a value ready at subscribe, yet nothing may be delivered. The stream
    // completes inside Subscribe instead.
    auto none = p.Take(0).Subscribe([](int) { FAIL() << "Take(0) delivered"; }, [&] { ++zeroDone; });
    EXPECT_EQ(zeroDone, 1);
    EXPECT_TRUE(none.IsDisposed());

    Subject<int> shortSource;
    int earlyDone = 0;
    shortSource.Take(3).Subscribe([](int) {}, [&] { ++earlyDone; }).AddTo(subs);
    shortSource.OnNext(1);
    // The source ends after one of the three values, and Take passes that completion on without
    // waiting for the rest.
    shortSource.OnCompleted();
    EXPECT_EQ(earlyDone, 1);
}

TEST(RxOperatorsTest, MergeCompletesAfterAllItsSourcesAndDisposesThemAll) {
    Subject<int> x, y;
    int completed = 0;
    auto sub = Observable<int>::Merge({&x, &y}).Subscribe([](int) {}, [&] { ++completed; });
    // One finished source is not enough: the merged stream stays open until y has completed as
    // well.
    x.OnCompleted();
    EXPECT_EQ(completed, 0);
    EXPECT_FALSE(sub.IsDisposed());
    y.OnCompleted();
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(sub.IsDisposed());

    Subject<int> u, v;
    auto both = Observable<int>::Merge({&u, &v}).Subscribe([](int) {});
    EXPECT_TRUE(u.HasObservers());
    EXPECT_TRUE(v.HasObservers());
    // A single handle stands for the subscriptions to both sources, so disposing it must leave
    // neither with an observer.
    both.Dispose();
    EXPECT_FALSE(u.HasObservers());
    EXPECT_FALSE(v.HasObservers());

    int emptyDone = 0;
    // With no sources there is nothing to wait for, so the stream completes inside Subscribe.
    auto empty = Observable<int>::Merge({}).Subscribe([](int) {}, [&] { ++emptyDone; });
    EXPECT_EQ(emptyDone, 1);
    EXPECT_TRUE(empty.IsDisposed());
}

TEST(RxOperatorsTest, DisposingAChainSubscriptionLeavesTheSource) {
    ReactiveProperty<int> p(0);
    std::vector<int> seen;
    auto sub = p.Where([](int) { return true; }).Select([](int v) { return v; }).Subscribe([&](int v) {
        seen.push_back(v);
    });
    EXPECT_TRUE(p.HasObservers());
    // Disposing the handle at the end of the chain has to travel back through Select and Where to
    // the property. Only the 0 delivered at subscribe is recorded.
    sub.Dispose();
    EXPECT_FALSE(p.HasObservers());
    p.SetValue(1);
    EXPECT_EQ(seen, (std::vector<int>{0}));
}

TEST(RxOperatorsTest, BadArgumentsThrowTheNamedErrors) {
    ReactiveProperty<int> p(0);
    // A default-constructed stream has no source. It can be asked IsValid, but subscribing to it
    // or chaining on it throws.
    Stream<int> empty;
    // Bad operator arguments throw where the chain is built, so no Subscribe is needed to reveal
    // them.
    EXPECT_THROW(p.Skip(-1), ArgumentOutOfRangeError);
    EXPECT_THROW(p.Take(-1), ArgumentOutOfRangeError);
    EXPECT_THROW(p.Where(nullptr), ArgumentError);
    // An empty std::function is refused just as nullptr is, not only once it would be called.
    EXPECT_THROW(p.Select(std::function<int(const int&)>{}), ArgumentError);
    EXPECT_THROW(p.Subscribe(nullptr), ArgumentError);
    // One null among the sources is enough to reject the whole merge, although &p is valid.
    EXPECT_THROW(Observable<int>::Merge({&p, nullptr}), ArgumentError);
    EXPECT_FALSE(empty.IsValid());
    EXPECT_THROW(empty.Subscribe([](int) {}), NullReferenceError);
    EXPECT_THROW(empty.Where([](int) { return true; }), NullReferenceError);
}

} // namespace

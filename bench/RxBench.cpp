// Cost of a reactive publish against a plain callback call.

#include "engine/rx/ReactiveProperty.h"
#include "engine/rx/Subject.h"

#include <benchmark/benchmark.h>
#include <functional>

namespace {

void BM_RxBaselineStdFunctionCall(benchmark::State& state) {
    long sum = 0;
    std::function<void(const int&)> fn = [&sum](int v) { sum += v; };
    benchmark::DoNotOptimize(fn); // keeps the call indirect
    int i = 0;
    for (auto _ : state) {
        // The counter rises before the call, so the first pass adds 1 to sum and the second adds
        // 2.
        fn(++i);
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_RxBaselineStdFunctionCall);

void BM_RxReactivePropertySetValue(benchmark::State& state) {
    engine::ReactiveProperty<int> p(0);
    long sum = 0;
    // Declared after p and sum, so it is destroyed before both of them; the subscriber holds sum
    // by reference.
    engine::CompositeDisposable subs;
    p.Subscribe([&sum](int v) { sum += v; }).AddTo(subs);
    int i = 0;
    for (auto _ : state) {
        // Each set differs from the one before, starting with 1 against the initial 0, so an
        // equality check cannot cut the publish short.
        p.SetValue(++i);
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_RxReactivePropertySetValue);

void BM_RxReactivePropertySetValueThroughChain(benchmark::State& state) {
    engine::ReactiveProperty<int> p(0);
    long sum = 0;
    engine::CompositeDisposable subs;
    // Each later value runs through every stage: 3 passes Where, becomes 6 in Select, differs from
    // the preceding 4 and adds 6 to sum.
    p.Skip(1)
        .Where([](int v) { return v >= 0; })
        .Select([](int v) { return v * 2; })
        .DistinctUntilChanged()
        .Subscribe([&sum](int v) { sum += v; })
        .AddTo(subs);
    int i = 0;
    for (auto _ : state) {
        p.SetValue(++i);
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_RxReactivePropertySetValueThroughChain);

void BM_RxSubjectOnNextToEightSubscribers(benchmark::State& state) {
    engine::Subject<int> s;
    long sum = 0;
    engine::CompositeDisposable subs;
    // All eight subscribers add to the same sum, so publishing 3 adds 24. The reported time covers
    // the whole publish, not one subscriber.
    for (int k = 0; k < 8; ++k)
        s.Subscribe([&sum](int v) { sum += v; }).AddTo(subs);
    int i = 0;
    for (auto _ : state) {
        s.OnNext(++i);
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_RxSubjectOnNextToEightSubscribers);

} // namespace

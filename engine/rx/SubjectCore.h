#pragma once
// Engine-internal: the subscriber list behind Subject<T> and ReactiveProperty<T>.
//
// A publish walks the list by index up to the length it had when the walk began, so a
// subscriber added during the walk is not called by it, and nothing is copied or
// allocated per publish. Records are heap-stable and only marked when they end; the
// list is compacted once no walk is running. A nested publish from a subscriber runs
// to its end before the outer walk goes on with its own value.

#include "engine/rx/Observable.h"

#include <exception>
#include <memory>
#include <vector>

namespace engine::detail {

template <class T> class SubjectCore : public Node<T>, public std::enable_shared_from_this<SubjectCore<T>> {
public:
    Subscription Subscribe(Observer<T> o) override {
        if (_completed) {
            if (o.onCompleted) o.onCompleted();
            return EndedSubscription();
        }
        Subscription handle;
        Add(std::move(o), handle);
        return handle;
    }

    void Publish(const T& v) {
        if (_completed) return;
        WalkGuard guard(*this);
        const std::size_t n = _records.size();
        for (std::size_t i = 0; i < n; ++i) {
            Record& r = *_records[i];
            if (!r.removed) r.onNext(v);
        }
    }

    // Ends every subscription, then calls each onCompleted. The first exception thrown
    // by one is rethrown once all have run.
    void Complete() {
        if (_completed) return;
        _completed = true;
        WalkGuard guard(*this);
        std::vector<std::function<void()>> calls;
        for (std::size_t i = 0; i < _records.size(); ++i) {
            Record& r = *_records[i];
            if (r.removed) continue;
            if (r.onCompleted) calls.push_back(std::move(r.onCompleted));
            Subscription h = r.handle; // a copy: disposing marks the record
            h.Dispose();
        }
        std::exception_ptr first;
        for (auto& c : calls) {
            try {
                c();
            } catch (...) {
                if (!first) first = std::current_exception();
            }
        }
        if (first) std::rethrow_exception(first);
    }

    bool IsCompleted() const { return _completed; }
    bool HasObservers() const {
        for (auto& r : _records) {
            if (!r->removed) return true;
        }
        return false;
    }

protected:
    struct Record {
        std::function<void(const T&)> onNext;
        std::function<void()> onCompleted;
        Subscription handle; // a weak copy of the caller's handle
        bool removed = false;
    };

    struct WalkGuard {
        explicit WalkGuard(SubjectCore& c) : core(c) { ++core._depth; }
        ~WalkGuard() {
            if (--core._depth == 0) core.Compact();
        }
        WalkGuard(const WalkGuard&) = delete;
        WalkGuard& operator=(const WalkGuard&) = delete;
        SubjectCore& core;
    };

    Record& Add(Observer<T> o, Subscription& handle) {
        auto rec = std::make_unique<Record>();
        rec->onNext = std::move(o.onNext);
        rec->onCompleted = std::move(o.onCompleted);
        Record* raw = rec.get();
        std::weak_ptr<SubjectCore> weak = this->weak_from_this();
        handle = Subscription([weak, raw] {
            if (auto core = weak.lock()) core->Remove(*raw);
        });
        raw->handle = handle.Weak();
        _records.push_back(std::move(rec));
        return *raw;
    }

private:
    // Only reached through the record's handle, which runs its action once.
    void Remove(Record& r) {
        r.removed = true;
        _dirty = true;
        Compact();
    }

    void Compact() {
        if (!_dirty || _depth > 0) return;
        _dirty = false;
        std::vector<std::unique_ptr<Record>> dead;
        std::size_t live = 0;
        for (std::size_t i = 0; i < _records.size(); ++i) {
            if (_records[i]->removed) {
                dead.push_back(std::move(_records[i]));
            } else {
                if (i != live) _records[live] = std::move(_records[i]);
                ++live;
            }
        }
        _records.resize(live);
        // Freed once the list is whole again: what a record captured may call back in.
        dead.clear();
    }

    std::vector<std::unique_ptr<Record>> _records;
    int _depth = 0;
    bool _dirty = false;
    bool _completed = false;
};

} // namespace engine::detail

// A handler added with neither an owner nor a kept handle: the build refuses it.
#include "engine/core/Event.h"
#include "engine/rx/Subject.h"

struct Publisher {
    engine::Event<Publisher> changed;
    engine::Subject<int> values;
};

void Listen(Publisher& p) {
#ifdef DROP_EVENT_HANDLE
    p.changed.Add([] {});
#elif defined(DROP_STREAM_HANDLE)
    p.values.Subscribe([](const int&) {});
#else
    // The named forms: one kept handle, one that lives as long as the process.
    engine::Subscription kept = p.changed.Add([] {});
    p.values.SubscribeForProcess([](const int&) {});
    kept.Dispose();
#endif
}

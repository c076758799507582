#pragma once
// Engine-internal: the objects marked for destruction. Destroy only marks an object;
// the destroy pass at the end of the frame (or the first after a delay, in engine
// time) runs its destroy sequence and frees it.

#include "engine/core/Object.h"

#include <utility>
#include <vector>

namespace engine {

class DestroyQueue {
public:
    // Queues o for this frame's pass, or for the first pass after delay seconds of scaled time.
    void Add(Object& o, float delay, double scaledNow);
    // Queues the delayed objects whose time has come.
    void QueueDue(double scaledNow);
    // The destroy pass: runs until nothing is queued (OnDestroy may destroy more).
    void Run();

private:
    std::vector<std::pair<ObjectId, Object*>> _queue;
    struct Delayed {
        ObjectId id;
        Object* obj;
        double at;
    };
    std::vector<Delayed> _delayed;
};

} // namespace engine

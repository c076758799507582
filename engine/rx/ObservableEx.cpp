/*
 * Builds the once-a-frame stream: each subscription adds its own poller to FrameStreams, keyed by
 * the owner's id and never by a pointer to the component.
 */
#include "engine/rx/ObservableEx.h"

namespace engine {
namespace {

class EveryUpdateNode final : public detail::Node<Unit> {
public:
    explicit EveryUpdateNode(ObjectId owner) : _owner(owner) {}

    Subscription Subscribe(detail::Observer<Unit> o) override {
        // Tested before FrameStreams::Get(), so a dead owner just completes, even when no engine
        // runs.
        if (!Object::IsAlive(_owner)) {
            if (o.onCompleted) o.onCompleted();
            return detail::EndedSubscription();
        }
        return FrameStreams::Get().Add(
            _owner, [next = std::move(o.onNext)] { next(Unit{}); }, std::move(o.onCompleted));
    }

private:
    ObjectId _owner;
};

} // namespace

Stream<Unit> ObservableEx::EveryUpdate(Component& owner) {
    return Stream<Unit>(std::make_shared<EveryUpdateNode>(owner.InstanceId()));
}

} // namespace engine

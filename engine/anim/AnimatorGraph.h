#pragma once
// An animator controller compiled for stepping: names are resolved to indices once, so a step
// looks nothing up by text and allocates nothing. Used by Animator; one per assignment.

#include "engine/anim/AnimatorController.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

struct AnimatorParameterValue {
    float Float = 0;
    int32_t Int = 0;
    bool Bool = false; // bools and triggers
};

// Where one layer is: its current state and the time in it over the state's length.
struct AnimatorLayerPosition {
    int State = 0;
    double NormalizedTime = 0;
};

class AnimatorGraph {
public:
    // Validates the controller (ArgumentError) and keeps it alive.
    explicit AnimatorGraph(std::shared_ptr<const AnimatorController> controller);

    const AnimatorController& Controller() const { return *_controller; }
    const std::shared_ptr<const AnimatorController>& SharedController() const { return _controller; }

    int ParameterCount() const { return static_cast<int>(_controller->Parameters.size()); }
    const AnimatorParameter& Parameter(int index) const { return _controller->Parameters[index]; }
    // -1 when no parameter has this id.
    int ParameterIndex(int32_t id) const;
    std::vector<AnimatorParameterValue> DefaultValues() const;

    int LayerCount() const { return static_cast<int>(_layers.size()); }
    const AnimatorLayer& Layer(int layer) const { return _controller->Layers[layer]; }
    const AnimatorState& State(int layer, int state) const {
        return _controller->Layers[layer].States[state];
    }
    // -1 when the layer has no state of this name.
    int StateIndex(int layer, std::string_view name) const;
    int32_t ShortNameHash(int layer, int state) const { return _layers[layer].shortHashes[state]; }
    int32_t FullPathHash(int layer, int state) const { return _layers[layer].fullHashes[state]; }

    // The position of a state just entered at a normalised time (a state of length 0 is complete).
    AnimatorLayerPosition Enter(int layer, int state, double normalizedTime = 0) const;
    AnimatorLayerPosition DefaultPosition(int layer) const {
        return Enter(layer, _layers[layer].defaultState);
    }

    // Advances one layer by `seconds` (the animator's speed applied, the state's speed not yet).
    // Transitions fire at the exact point their exit time is reached, and the time left over runs
    // on in the next state; each transition fires at most once per call, so a transition that is
    // always true (an any-state one with a held bool) re-enters once per step, never in a loop.
    void Advance(int layer, AnimatorLayerPosition& position, double seconds,
                 std::vector<AnimatorParameterValue>& values) const;

private:
    struct Condition {
        int parameter;
        AnimatorParameterType type;
        AnimatorConditionMode mode;
        float threshold;
    };
    struct Transition {
        int from; // -1: any state
        int to;
        bool hasExitTime;
        double exitTime;
        bool canTransitionToSelf;
        std::vector<Condition> conditions;
    };
    struct CompiledLayer {
        int defaultState = 0;
        std::vector<Transition> transitions;
        std::vector<int> fromAnyState;           // indices into transitions, in priority order
        std::vector<std::vector<int>> fromState; // per state
        std::vector<int32_t> shortHashes, fullHashes;
    };

    static bool ConditionsHold(const Transition& t, const std::vector<AnimatorParameterValue>& values);

    std::shared_ptr<const AnimatorController> _controller;
    std::vector<CompiledLayer> _layers;
    std::unordered_map<int32_t, int> _parameterById;
};

} // namespace engine

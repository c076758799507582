/*
 * Compiles a validated controller into index tables and steps one layer at a time through them.
 * The constructor turns names into state, parameter and transition indices, and Advance then works
 * on a position and a value list that the caller owns. A step leaves the graph itself unchanged,
 * so progress lives in those two arguments alone.
 */
#include "engine/anim/AnimatorGraph.h"

#include "engine/anim/AnimatorHash.h"
#include "engine/core/Errors.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {

// Normalised-time tolerance: float frame steps summed over a state's length land a hair
// before or after the exact key.
constexpr double kEpsilon = 1e-6;
// A bound on transitions in one step of one layer.
constexpr int kMaxTransitionsPerStep = 16;

// The earliest normalised time in [t0, t1] at which an exit time is reached, if any.
bool ExitPoint(double exitTime, bool loop, double t0, double t1, double& point) {
    // With exit time 0.25 in a loop, t0 = 1.5 gives n = ceil(1.25) = 2 and the point 2.25, which
    // counts when t1 gets that far.
    if (!loop || exitTime >= 1) {
        // Once reached, the transition stays ready until its conditions hold.
        point = std::max(exitTime, t0);
    } else {
        // A looping state reaches a fractional exit time once per loop.
        double n = std::ceil(t0 - exitTime - kEpsilon);
        // An exit time within the tolerance of 1 at t0 = 0 gives the ceil of a value just under
        // -1, so n would be -1 and the max below would fire the transition at once.
        if (n < 0) n = 0;
        point = std::max(n + exitTime, t0);
    }
    return point <= t1 + kEpsilon;
}

} // namespace

AnimatorGraph::AnimatorGraph(std::shared_ptr<const AnimatorController> controller)
    : _controller(std::move(controller)) {
    if (!_controller) throw ArgumentError("AnimatorGraph: no controller");
    // Must come before the tables are built: indexOf returns -1 for an unknown name, and a -1
    // stored in tr.from would mean any state.
    _controller->Validate();
    const auto& params = _controller->Parameters;
    for (int i = 0; i < static_cast<int>(params.size()); ++i)
        _parameterById.emplace(AnimatorNameHash(params[i].Name), i);

    for (const auto& layer : _controller->Layers) {
        CompiledLayer compiled;
        const int stateCount = static_cast<int>(layer.States.size());
        compiled.fromState.resize(stateCount);
        for (const auto& s : layer.States) {
            compiled.shortHashes.push_back(AnimatorNameHash(s.Name));
            compiled.fullHashes.push_back(AnimatorNameHash(layer.Name + "." + s.Name));
        }
        auto indexOf = [&](std::string_view name) {
            for (int i = 0; i < stateCount; ++i) {
                if (layer.States[i].Name == name) return i;
            }
            return -1;
        };
        compiled.defaultState = layer.DefaultState.empty() ? 0 : indexOf(layer.DefaultState);
        for (const auto& t : layer.Transitions) {
            Transition tr;
            tr.from = t.IsFromAnyState() ? -1 : indexOf(t.From);
            tr.to = indexOf(t.To);
            tr.hasExitTime = t.HasExitTime;
            tr.exitTime = t.ExitTime;
            tr.canTransitionToSelf = t.CanTransitionToSelf;
            for (const auto& c : t.Conditions) {
                const int p = _parameterById.at(AnimatorNameHash(c.Parameter));
                tr.conditions.push_back(Condition{p, params[p].Type, c.Mode, c.Threshold});
            }
            // Indices stay good while the vector grows, and appending them in list order keeps the
            // controller's priority order within both tables.
            const int index = static_cast<int>(compiled.transitions.size());
            compiled.transitions.push_back(std::move(tr));
            if (compiled.transitions.back().from < 0) {
                compiled.fromAnyState.push_back(index);
            } else {
                compiled.fromState[compiled.transitions.back().from].push_back(index);
            }
        }
        _layers.push_back(std::move(compiled));
    }
}

int AnimatorGraph::ParameterIndex(int32_t id) const {
    auto it = _parameterById.find(id);
    return it == _parameterById.end() ? -1 : it->second;
}

std::vector<AnimatorParameterValue> AnimatorGraph::DefaultValues() const {
    std::vector<AnimatorParameterValue> values;
    values.reserve(_controller->Parameters.size());
    for (const auto& p : _controller->Parameters) {
        AnimatorParameterValue v;
        v.Float = p.DefaultFloat;
        v.Int = p.DefaultInt;
        // A trigger never starts set.
        v.Bool = p.Type == AnimatorParameterType::Bool && p.DefaultBool;
        values.push_back(v);
    }
    return values;
}

int AnimatorGraph::StateIndex(int layer, std::string_view name) const {
    const auto& states = _controller->Layers[layer].States;
    for (int i = 0; i < static_cast<int>(states.size()); ++i) {
        if (states[i].Name == name) return i;
    }
    return -1;
}

AnimatorLayerPosition AnimatorGraph::Enter(int layer, int state, double normalizedTime) const {
    const bool instant = State(layer, state).Length <= 0;
    return AnimatorLayerPosition{state, instant ? 1.0 : std::max(0.0, normalizedTime)};
}

// An empty list holds, so a transition without conditions depends on its exit time alone, or is
// ready at once if it has none.
bool AnimatorGraph::ConditionsHold(const Transition& t, const std::vector<AnimatorParameterValue>& values) {
    for (const auto& c : t.conditions) {
        const AnimatorParameterValue& v = values[c.parameter];
        const bool isFloat = c.type == AnimatorParameterType::Float;
        bool holds = false;
        switch (c.mode) {
        case AnimatorConditionMode::If:
            holds = v.Bool;
            break;
        case AnimatorConditionMode::IfNot:
            holds = !v.Bool;
            break;
        case AnimatorConditionMode::Greater:
            // Ints are compared as double, which holds each int32 exactly: 16777217 stays greater
            // than a threshold of 16777216, where a float would round it to equal.
            holds = isFloat ? v.Float > c.threshold : static_cast<double>(v.Int) > c.threshold;
            break;
        case AnimatorConditionMode::Less:
            holds = isFloat ? v.Float < c.threshold : static_cast<double>(v.Int) < c.threshold;
            break;
        case AnimatorConditionMode::Equals:
            holds = static_cast<double>(v.Int) == c.threshold;
            break;
        case AnimatorConditionMode::NotEqual:
            holds = static_cast<double>(v.Int) != c.threshold;
            break;
        }
        if (!holds) return false;
    }
    return true;
}

void AnimatorGraph::Advance(int layerIndex, AnimatorLayerPosition& position, double seconds,
                            std::vector<AnimatorParameterValue>& values) const {
    const CompiledLayer& layer = _layers[layerIndex];
    int fired[kMaxTransitionsPerStep];
    int firedCount = 0;
    // Negative and NaN steps become 0; transitions are still tried then, so a trigger can fire
    // without time passing.
    double remaining = seconds > 0 ? seconds : 0;
    while (true) {
        const AnimatorState& state = State(layerIndex, position.State);
        // A zero length would divide by zero, so the rate is 0 and the position stands still.
        const bool instant = state.Length <= 0;
        // Normalised time per second in this state.
        const double rate = instant ? 0.0 : static_cast<double>(state.Speed) / state.Length;
        const double t0 = position.NormalizedTime;
        const double t1 = t0 + remaining * rate;

        int best = -1;
        double bestPoint = std::numeric_limits<double>::infinity();
        auto consider = [&](int index) {
            if (std::find(fired, fired + firedCount, index) != fired + firedCount) return;
            const Transition& t = layer.transitions[index];
            if (t.from < 0 && !t.canTransitionToSelf && t.to == position.State) return;
            if (!ConditionsHold(t, values)) return;
            double point = t0;
            if (t.hasExitTime && !ExitPoint(t.exitTime, state.Loop, t0, t1, point)) return;
            // Earlier wins; at the same point the first in priority order.
            if (point < bestPoint - kEpsilon) {
                best = index;
                bestPoint = point;
            }
        };
        for (int index : layer.fromAnyState)
            consider(index);
        for (int index : layer.fromState[position.State])
            consider(index);

        if (best < 0) {
            position.NormalizedTime = t1;
            return;
        }
        // ExitPoint accepts a point up to the tolerance past t1, which could take this slightly
        // below zero without the max.
        if (rate > 0) remaining = std::max(0.0, remaining - (bestPoint - t0) / rate);
        const Transition& taken = layer.transitions[best];
        // Cleared before the next round, so one set trigger cannot carry the layer through a
        // second transition that needs it.
        for (const auto& c : taken.conditions) {
            if (c.type == AnimatorParameterType::Trigger) values[c.parameter].Bool = false;
        }
        position = Enter(layerIndex, taken.to);
        fired[firedCount++] = best;
        // Stops before fired would overflow; time still left over is dropped and the layer stays
        // where Enter put it.
        if (firedCount == kMaxTransitionsPerStep) return;
    }
}

} // namespace engine

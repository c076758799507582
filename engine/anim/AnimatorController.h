#pragma once
// The data of an animator: typed parameters and, per layer, named states with lengths and the
// transitions between them. Built in code or read from JSON; an Animator compiles it when it is
// assigned, so one controller can be shared by many animators.
//
// JSON form (keys as written by ToJson; absent keys keep their defaults):
//   {"name":"Building","parameters":[{"name":"Appear","type":"trigger"}],
//    "layers":[{"name":"Base","defaultState":"Idle",
//      "states":[{"name":"Idle","length":1,"loop":true},{"name":"Appear","length":1},
//                {"name":"AppearEnd","length":1,"loop":true}],
//      "transitions":[{"from":"Idle","to":"Appear","conditions":[{"parameter":"Appear","mode":"if"}]},
//                     {"from":"Appear","to":"AppearEnd","hasExitTime":true,"exitTime":1}]}]}
// Parameter types: "float", "int", "bool", "trigger". Condition modes: "if" (bool true or trigger
// set), "ifNot" (bool false), "greater", "less" (float, int), "equals", "notEqual" (int).
// A transition from "*" leaves any state of its layer.

#include "engine/anim/TransformCurve.h"
#include "engine/serial/JsonSerializer.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

std::string_view ToString(AnimatorParameterType type);
std::string_view ToString(AnimatorConditionMode mode);

template <> struct JsonAdapter<AnimatorParameterType> {
    static void Write(Json& out, const AnimatorParameterType& v);
    static void Read(const Json& in, AnimatorParameterType& v);
};
template <> struct JsonAdapter<AnimatorConditionMode> {
    static void Write(Json& out, const AnimatorConditionMode& v);
    static void Read(const Json& in, AnimatorConditionMode& v);
};

struct AnimatorParameter {
    std::string Name;
    AnimatorParameterType Type = AnimatorParameterType::Float;
    float DefaultFloat = 0;
    int32_t DefaultInt = 0;
    bool DefaultBool = false;

    template <class V> void VisitFields(V& v) {
        v.Field("name", Name);
        v.Field("type", Type);
        v.Field("defaultFloat", DefaultFloat);
        v.Field("defaultInt", DefaultInt);
        v.Field("defaultBool", DefaultBool);
    }
};

struct AnimatorCondition {
    std::string Parameter;
    AnimatorConditionMode Mode = AnimatorConditionMode::If;
    float Threshold = 0;

    template <class V> void VisitFields(V& v) {
        v.Field("parameter", Parameter);
        v.Field("mode", Mode);
        v.Field("threshold", Threshold);
    }
};

struct AnimatorTransition {
    static constexpr std::string_view kAnyState = "*";

    std::string From;
    std::string To;
    // All must hold. Triggers among them are reset when the transition is taken.
    std::vector<AnimatorCondition> Conditions;
    // With an exit time the transition waits until the state's normalised time reaches ExitTime
    // (for a looping state and ExitTime below 1: each loop's ExitTime fraction).
    bool HasExitTime = false;
    float ExitTime = 1;
    // For transitions from any state: whether it may re-enter the state it leaves.
    bool CanTransitionToSelf = true;

    AnimatorTransition& When(std::string parameter, AnimatorConditionMode mode, float threshold = 0);
    AnimatorTransition& AtExitTime(float normalizedTime);
    bool IsFromAnyState() const { return From == kAnyState; }

    template <class V> void VisitFields(V& v) {
        v.Field("from", From);
        v.Field("to", To);
        v.Field("conditions", Conditions);
        v.Field("hasExitTime", HasExitTime);
        v.Field("exitTime", ExitTime);
        v.Field("canTransitionToSelf", CanTransitionToSelf);
    }
};

struct AnimatorState {
    std::string Name;
    // Seconds at speed 1. A state of length 0 is complete (normalised time 1) as soon as it is entered.
    float Length = 1;
    bool Loop = false;
    // Multiplies the animator's speed while in this state; not negative.
    float Speed = 1;
    // Sampled at the state's time and written to the animated object (optional).
    std::vector<TransformCurve> Curves;

    template <class V> void VisitFields(V& v) {
        v.Field("name", Name);
        v.Field("length", Length);
        v.Field("loop", Loop);
        v.Field("speed", Speed);
        v.Field("curves", Curves);
    }
};

struct AnimatorLayer {
    std::string Name = "Base";
    // Entered at start and on reset; empty: the first state.
    std::string DefaultState;
    std::vector<AnimatorState> States;
    // Tried in this order, transitions from any state before those of the current state.
    std::vector<AnimatorTransition> Transitions;

    // Builders; the returned reference is valid until the next addition.
    AnimatorState& AddState(std::string name, float length, bool loop = false, float speed = 1);
    AnimatorTransition& AddTransition(std::string from, std::string to);
    AnimatorTransition& AddAnyStateTransition(std::string to);
    const AnimatorState* FindState(std::string_view name) const;

    template <class V> void VisitFields(V& v) {
        v.Field("name", Name);
        v.Field("defaultState", DefaultState);
        v.Field("states", States);
        v.Field("transitions", Transitions);
    }
};

struct AnimatorController {
    std::string Name;
    std::vector<AnimatorParameter> Parameters;
    std::vector<AnimatorLayer> Layers;

    // Builders; the returned reference is valid until the next addition.
    AnimatorParameter& AddParameter(std::string name, AnimatorParameterType type);
    AnimatorLayer& AddLayer(std::string name = "Base");
    const AnimatorParameter* FindParameter(std::string_view name) const;

    // Throws ArgumentError naming the first problem: duplicate or empty names, a missing default
    // state, a transition to an unknown state, a condition on an unknown parameter or with a mode
    // its type does not have, a negative or non-finite length, speed or exit time, bad curve keys.
    void Validate() const;

    std::string ToJson() const;
    // Reads and validates; malformed text and invalid content both throw SerializationError.
    static AnimatorController FromJson(std::string_view text);

    template <class V> void VisitFields(V& v) {
        v.Field("name", Name);
        v.Field("parameters", Parameters);
        v.Field("layers", Layers);
    }
};

} // namespace engine

/*
 * Builds, checks and stores the description of an animator's state machine. The Add methods and
 * the chained transition calls fill plain lists without checking them; Validate later goes through
 * parameters, layers, states and transitions and throws at the first broken rule. The JSON
 * adapters write enum values as words, and FromJson validates what it has read before handing it
 * out.
 */
#include "engine/anim/AnimatorController.h"

#include "engine/anim/AnimatorHash.h"

#include "engine/core/Errors.h"

#include <cmath>
#include <unordered_set>

namespace engine {
namespace {

// The position of a word is the numeric value of its enumerator, in both directions, so the order
// here must follow the enums. Saved files hold these words, so changing one makes older files
// unreadable.
constexpr std::string_view kTypeNames[] = {"float", "int", "bool", "trigger"};
constexpr std::string_view kModeNames[] = {"if", "ifNot", "greater", "less", "equals", "notEqual"};

// The match is exact, including case, and out is left alone unless a word is found. For example
// "ifNot" is at index 1 of kModeNames and gives the mode with value 1.
template <class E, std::size_t N> void ReadName(const Json& in, E& out, const std::string_view (&names)[N]) {
    const auto* s = in.get_ptr<const Json::string_t*>();
    if (s == nullptr) throw SerializationError("expected a string");
    for (std::size_t i = 0; i < N; ++i) {
        if (*s == names[i]) {
            out = static_cast<E>(i);
            return;
        }
    }
    throw SerializationError("unknown value \"" + *s + "\"");
}

// Decides which tests make sense for a parameter type. A trigger can only be tested for being set,
// a float has no equality tests, and an int takes all four numeric modes.
bool ModeFitsType(AnimatorConditionMode mode, AnimatorParameterType type) {
    switch (mode) {
    case AnimatorConditionMode::If:
        return type == AnimatorParameterType::Bool || type == AnimatorParameterType::Trigger;
    case AnimatorConditionMode::IfNot:
        return type == AnimatorParameterType::Bool;
    case AnimatorConditionMode::Greater:
    case AnimatorConditionMode::Less:
        return type == AnimatorParameterType::Float || type == AnimatorParameterType::Int;
    case AnimatorConditionMode::Equals:
    case AnimatorConditionMode::NotEqual:
        return type == AnimatorParameterType::Int;
    }
    return false;
}

// Being noreturn, it lets callers use a pointer right after the check that fails on null.
[[noreturn]] void Fail(const AnimatorController& c, const std::string& what) {
    throw ArgumentError("Animator controller \"" + c.Name + "\": " + what);
}

void ValidateLayer(const AnimatorController& c, const AnimatorLayer& layer) {
    const std::string where = "layer \"" + layer.Name + "\"";
    if (layer.States.empty()) Fail(c, where + " has no states");
    // The views point into the names held by layer.States, which stays unchanged for the length of
    // this call.
    std::unordered_set<std::string_view> names;
    for (const auto& s : layer.States) {
        // The any-state name is reserved: a transition uses it as its source, so a state of that
        // name could not be told from it.
        if (s.Name.empty() || s.Name == AnimatorTransition::kAnyState) {
            Fail(c, where + " has a state without a usable name");
        }
        if (!names.insert(s.Name).second) Fail(c, where + " has two states named \"" + s.Name + "\"");
        // Zero is allowed for both length and speed; negative, NaN and infinite values are not.
        if (!std::isfinite(s.Length) || s.Length < 0) Fail(c, "state \"" + s.Name + "\" has a bad length");
        if (!std::isfinite(s.Speed) || s.Speed < 0) Fail(c, "state \"" + s.Name + "\" has a bad speed");
        for (const auto& curve : s.Curves)
            curve.Validate("state \"" + s.Name + "\"");
    }
    // An empty default is accepted here; only a name that matches no state is refused.
    if (!layer.DefaultState.empty() && names.count(layer.DefaultState) == 0) {
        Fail(c, where + " has the unknown default state \"" + layer.DefaultState + "\"");
    }
    for (const auto& t : layer.Transitions) {
        const std::string tr = "transition \"" + t.From + "\" -> \"" + t.To + "\"";
        if (!t.IsFromAnyState() && names.count(t.From) == 0) Fail(c, tr + " leaves an unknown state");
        // The any-state name is never in names, so it can be a source but not a target.
        if (names.count(t.To) == 0) Fail(c, tr + " enters an unknown state");
        if (t.HasExitTime && (!std::isfinite(t.ExitTime) || t.ExitTime < 0))
            Fail(c, tr + " has a bad exit time");
        // Such a transition would have nothing to decide when it is taken. An exit time alone is
        // enough, even one of 0.
        if (!t.HasExitTime && t.Conditions.empty()) Fail(c, tr + " has neither conditions nor an exit time");
        for (const auto& cond : t.Conditions) {
            const AnimatorParameter* p = c.FindParameter(cond.Parameter);
            if (p == nullptr) Fail(c, tr + " tests the unknown parameter \"" + cond.Parameter + "\"");
            // A float "Speed" tested with Equals fails here, with a message that says: tests float
            // "Speed" with "equals".
            if (!ModeFitsType(cond.Mode, p->Type)) {
                Fail(c, tr + " tests " + std::string(ToString(p->Type)) + " \"" + p->Name + "\" with \"" +
                            std::string(ToString(cond.Mode)) + "\"");
            }
            // The threshold is checked for every mode, including If and IfNot.
            if (!std::isfinite(cond.Threshold)) Fail(c, tr + " has a threshold that is not finite");
        }
    }
}

} // namespace

// A value beyond the table gives "?", which ReadName would refuse when read back.
std::string_view ToString(AnimatorParameterType type) {
    const auto i = static_cast<std::size_t>(type);
    return i < std::size(kTypeNames) ? kTypeNames[i] : "?";
}

std::string_view ToString(AnimatorConditionMode mode) {
    const auto i = static_cast<std::size_t>(mode);
    return i < std::size(kModeNames) ? kModeNames[i] : "?";
}

void JsonAdapter<AnimatorParameterType>::Write(Json& out, const AnimatorParameterType& v) {
    out = std::string(ToString(v));
}
void JsonAdapter<AnimatorParameterType>::Read(const Json& in, AnimatorParameterType& v) {
    ReadName(in, v, kTypeNames);
}
void JsonAdapter<AnimatorConditionMode>::Write(Json& out, const AnimatorConditionMode& v) {
    out = std::string(ToString(v));
}
void JsonAdapter<AnimatorConditionMode>::Read(const Json& in, AnimatorConditionMode& v) {
    ReadName(in, v, kModeNames);
}

// Returns the transition itself so calls can be chained, as in When(...).When(...).AtExitTime(1).
// Each call adds one more condition to the list.
AnimatorTransition& AnimatorTransition::When(std::string parameter, AnimatorConditionMode mode,
                                             float threshold) {
    Conditions.push_back(AnimatorCondition{std::move(parameter), mode, threshold});
    return *this;
}

AnimatorTransition& AnimatorTransition::AtExitTime(float normalizedTime) {
    // The flag must be set along with the time: validation looks at ExitTime only when HasExitTime
    // is true.
    HasExitTime = true;
    ExitTime = normalizedTime;
    return *this;
}

// The reference points into the States vector, so finish with it before adding another state,
// which may move the elements. The same holds for the other Add methods that return a new element.
// Duplicate names are not noticed until Validate.
AnimatorState& AnimatorLayer::AddState(std::string name, float length, bool loop, float speed) {
    AnimatorState s;
    s.Name = std::move(name);
    s.Length = length;
    s.Loop = loop;
    s.Speed = speed;
    States.push_back(std::move(s));
    return States.back();
}

AnimatorTransition& AnimatorLayer::AddTransition(std::string from, std::string to) {
    AnimatorTransition t;
    t.From = std::move(from);
    t.To = std::move(to);
    Transitions.push_back(std::move(t));
    return Transitions.back();
}

AnimatorTransition& AnimatorLayer::AddAnyStateTransition(std::string to) {
    return AddTransition(std::string(AnimatorTransition::kAnyState), std::move(to));
}

// Searches in order and returns null when no name matches. The pointer is good only while States
// is not changed.
const AnimatorState* AnimatorLayer::FindState(std::string_view name) const {
    for (const auto& s : States) {
        if (s.Name == name) return &s;
    }
    return nullptr;
}

AnimatorParameter& AnimatorController::AddParameter(std::string name, AnimatorParameterType type) {
    AnimatorParameter p;
    p.Name = std::move(name);
    p.Type = type;
    Parameters.push_back(std::move(p));
    return Parameters.back();
}

AnimatorLayer& AnimatorController::AddLayer(std::string name) {
    AnimatorLayer layer;
    layer.Name = std::move(name);
    Layers.push_back(std::move(layer));
    return Layers.back();
}

const AnimatorParameter* AnimatorController::FindParameter(std::string_view name) const {
    for (const auto& p : Parameters) {
        if (p.Name == name) return &p;
    }
    return nullptr;
}

// The checks run in order and stop at the first failure, so one call reports one problem. A
// controller without parameters or layers passes.
void AnimatorController::Validate() const {
    std::unordered_set<std::string_view> names;
    std::unordered_set<int32_t> ids;
    for (const auto& p : Parameters) {
        if (p.Name.empty()) Fail(*this, "a parameter has no name");
        if (!names.insert(p.Name).second) Fail(*this, "two parameters are named \"" + p.Name + "\"");
        // Parameters are addressed by id too; two names with one id could not be told apart.
        if (!ids.insert(AnimatorNameHash(p.Name)).second)
            Fail(*this, "parameter \"" + p.Name + "\" has the id of another");
        // Checked for parameters of every type, not only floats.
        if (!std::isfinite(p.DefaultFloat))
            Fail(*this, "parameter \"" + p.Name + "\" has a default that is not finite");
    }
    std::unordered_set<std::string_view> layers;
    for (const auto& layer : Layers) {
        if (!layers.insert(layer.Name).second) Fail(*this, "two layers are named \"" + layer.Name + "\"");
        ValidateLayer(*this, layer);
    }
}

std::string AnimatorController::ToJson() const {
    return JsonSerializer::ToJson(*this);
}

AnimatorController AnimatorController::FromJson(std::string_view text) {
    auto c = JsonSerializer::FromJson<AnimatorController>(text);
    try {
        c.Validate();
    } catch (const ArgumentError& e) {
        // Text that parses but breaks a rule is reported with the same error type that ReadName
        // throws, so a loader can handle both in one place.
        throw SerializationError(e.what());
    }
    return c;
}

} // namespace engine

/*
 * Holds the playing state of one animator: a compiled graph of the controller, a value for each
 * parameter and a position for each layer. The setters write parameter values, Evaluate lets the
 * graph move each layer on with them, and ApplyCurves then poses the transform. _values and
 * _layers are indexed by the graph's own numbering, so they are rebuilt by Rebind whenever the
 * graph changes. Calls made without a controller return early or warn.
 */
#include "engine/anim/Animator.h"

#include "engine/anim/AnimationModule.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

#include <cmath>
#include <string>

namespace engine {
namespace {

// Joins the accepted types for a warning: Bool and Trigger give "bool or trigger".
std::string TypeList(std::initializer_list<AnimatorParameterType> types) {
    std::string out;
    for (auto t : types) {
        if (!out.empty()) out += " or ";
        out += ToString(t);
    }
    return out;
}

} // namespace

Animator::~Animator() = default;

void Animator::Awake() {
    Engine::Get().Module<AnimationModule>().Add(*this);
    _registered = true;
}

void Animator::OnDisable() {
    // Starting over happens here and not on enabling, so parameters and triggers set while the
    // animator is disabled are still there when it comes back.
    if (!_keepStateOnDisable) Rebind();
}

void Animator::OnDestroy() {
    // Only an animator that woke is in the module's list. The engine is asked for with TryGet
    // because it may already be gone when the object is destroyed.
    if (!_registered) return;
    _registered = false;
    if (Engine* e = Engine::TryGet()) e->Module<AnimationModule>().Remove(*this);
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    if (!controller) {
        // All three are cleared together, since values or positions without their graph would have
        // no meaning.
        _graph.reset();
        _values.clear();
        _layers.clear();
        return;
    }
    // Compiled aside first: a controller that fails validation leaves the current one in place.
    AnimatorGraph graph(std::move(controller));
    _graph = std::move(graph);
    // The old values and positions are sized and numbered for the previous graph, so they must be
    // replaced before anything indexes them.
    Rebind();
}

std::shared_ptr<const AnimatorController> Animator::Controller() const {
    return _graph ? _graph->SharedController() : nullptr;
}

void Animator::Rebind() {
    if (!_graph) return;
    _values = _graph->DefaultValues();
    _layers.clear();
    for (int i = 0; i < _graph->LayerCount(); ++i)
        _layers.push_back(_graph->DefaultPosition(i));
}

bool Animator::Accepts(int index, std::initializer_list<AnimatorParameterType> types) const {
    // This test comes before _graph is touched: Resolve passes -1 when there is no controller, so
    // the graph is not read then.
    if (index < 0) return false;
    const AnimatorParameterType type = _graph->Parameter(index).Type;
    for (auto t : types) {
        if (t == type) return true;
    }
    return false;
}

void Animator::WarnParameter(int index, const std::string& label,
                             std::initializer_list<AnimatorParameterType> types,
                             std::string_view call) const {
    std::string message = "Animator." + std::string(call) + ": parameter " + label;
    if (index < 0) {
        message += " does not exist";
    } else {
        message +=
            " is a " + std::string(ToString(_graph->Parameter(index).Type)) + ", not a " + TypeList(types);
    }
    Debug::LogWarning(message, this);
}

int Animator::Resolve(int32_t id, std::initializer_list<AnimatorParameterType> types,
                      std::string_view call) const {
    // Without a controller the index is -1, and the caller gets the same "does not exist" warning
    // as for an unknown id.
    const int index = _graph ? _graph->ParameterIndex(id) : -1;
    if (Accepts(index, types)) return index;
    WarnParameter(index, "id " + std::to_string(id), types, call);
    return -1;
}

int Animator::Resolve(std::string_view name, std::initializer_list<AnimatorParameterType> types,
                      std::string_view call) const {
    int index = _graph ? _graph->ParameterIndex(AnimatorNameHash(name)) : -1;
    // An id match alone could be another text with the same hash.
    if (index >= 0 && _graph->Parameter(index).Name != name) index = -1;
    if (Accepts(index, types)) return index;
    WarnParameter(index, "\"" + std::string(name) + "\"", types, call);
    return -1;
}

bool Animator::HasParameter(std::string_view name) const {
    if (!_graph) return false;
    const int index = _graph->ParameterIndex(AnimatorNameHash(name));
    return index >= 0 && _graph->Parameter(index).Name == name;
}

void Animator::SetFloat(int32_t id, float value) {
    if (int i = Resolve(id, {AnimatorParameterType::Float}, "SetFloat"); i >= 0) _values[i].Float = value;
}
void Animator::SetFloat(std::string_view name, float value) {
    if (int i = Resolve(name, {AnimatorParameterType::Float}, "SetFloat"); i >= 0) _values[i].Float = value;
}
void Animator::SetInteger(int32_t id, int32_t value) {
    if (int i = Resolve(id, {AnimatorParameterType::Int}, "SetInteger"); i >= 0) _values[i].Int = value;
}
void Animator::SetInteger(std::string_view name, int32_t value) {
    if (int i = Resolve(name, {AnimatorParameterType::Int}, "SetInteger"); i >= 0) _values[i].Int = value;
}
void Animator::SetBool(int32_t id, bool value) {
    if (int i = Resolve(id, {AnimatorParameterType::Bool}, "SetBool"); i >= 0) _values[i].Bool = value;
}
void Animator::SetBool(std::string_view name, bool value) {
    if (int i = Resolve(name, {AnimatorParameterType::Bool}, "SetBool"); i >= 0) _values[i].Bool = value;
}
void Animator::SetTrigger(int32_t id) {
    // A trigger is stored in the Bool field of its value, which is why GetBool can read both kinds
    // the same way.
    if (int i = Resolve(id, {AnimatorParameterType::Trigger}, "SetTrigger"); i >= 0) _values[i].Bool = true;
}
void Animator::SetTrigger(std::string_view name) {
    if (int i = Resolve(name, {AnimatorParameterType::Trigger}, "SetTrigger"); i >= 0) _values[i].Bool = true;
}
void Animator::ResetTrigger(int32_t id) {
    if (int i = Resolve(id, {AnimatorParameterType::Trigger}, "ResetTrigger"); i >= 0)
        _values[i].Bool = false;
}
void Animator::ResetTrigger(std::string_view name) {
    if (int i = Resolve(name, {AnimatorParameterType::Trigger}, "ResetTrigger"); i >= 0)
        _values[i].Bool = false;
}
float Animator::GetFloat(int32_t id) const {
    const int i = Resolve(id, {AnimatorParameterType::Float}, "GetFloat");
    return i >= 0 ? _values[i].Float : 0.0f;
}
float Animator::GetFloat(std::string_view name) const {
    const int i = Resolve(name, {AnimatorParameterType::Float}, "GetFloat");
    return i >= 0 ? _values[i].Float : 0.0f;
}
int32_t Animator::GetInteger(int32_t id) const {
    const int i = Resolve(id, {AnimatorParameterType::Int}, "GetInteger");
    return i >= 0 ? _values[i].Int : 0;
}
int32_t Animator::GetInteger(std::string_view name) const {
    const int i = Resolve(name, {AnimatorParameterType::Int}, "GetInteger");
    return i >= 0 ? _values[i].Int : 0;
}
bool Animator::GetBool(int32_t id) const {
    const int i = Resolve(id, {AnimatorParameterType::Bool, AnimatorParameterType::Trigger}, "GetBool");
    return i >= 0 && _values[i].Bool;
}
bool Animator::GetBool(std::string_view name) const {
    const int i = Resolve(name, {AnimatorParameterType::Bool, AnimatorParameterType::Trigger}, "GetBool");
    return i >= 0 && _values[i].Bool;
}

bool Animator::ValidLayer(int layer, std::string_view call) const {
    // No controller gives false without a log; only an index outside 0 to LayerCount() - 1 is
    // logged as an error. Callers must stop on false, because _layers is indexed without a further
    // check.
    if (!_graph) return false;
    if (layer >= 0 && layer < _graph->LayerCount()) return true;
    Debug::LogError("Animator." + std::string(call) + ": layer index " + std::to_string(layer) +
                        " is out of range",
                    this);
    return false;
}

bool Animator::IsInState(int layer, std::string_view stateName) const {
    if (!ValidLayer(layer, "IsInState")) return false;
    const int state = _layers[layer].State;
    // The name is first compared as text with the state's own name; if that fails, IsName decides
    // from the info, which carries the short name hash and the full path hash.
    return _graph->State(layer, state).Name == stateName || GetCurrentStateInfo(layer).IsName(stateName);
}

AnimatorStateInfo Animator::GetCurrentStateInfo(int layer) const {
    if (!ValidLayer(layer, "GetCurrentStateInfo")) return {};
    const AnimatorLayerPosition& p = _layers[layer];
    const AnimatorState& s = _graph->State(layer, p.State);
    return AnimatorStateInfo(_graph->ShortNameHash(layer, p.State), _graph->FullPathHash(layer, p.State),
                             static_cast<float>(p.NormalizedTime), s.Length, s.Speed, s.Loop);
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    if (!_graph) {
        Debug::LogWarning("Animator.Play: no controller to play \"" + std::string(stateName) + "\" in", this);
        return;
    }
    // A NaN or infinite start time would stay in the layer's position and spoil later time sums,
    // so it becomes 0.
    if (!std::isfinite(normalizedTime)) normalizedTime = 0;
    // A negative layer searches them all: with 3 layers, -1 gives 0 to 2, while layer 1 gives 1 to
    // 1. The search ends at the first layer that has the state, so the other layers keep their
    // positions.
    const int first = layer < 0 ? 0 : layer;
    const int last = layer < 0 ? _graph->LayerCount() - 1 : layer;
    if (layer >= 0 && !ValidLayer(layer, "Play")) return;
    for (int l = first; l <= last; ++l) {
        const int state = _graph->StateIndex(l, stateName);
        if (state < 0) continue;
        _layers[l] = _graph->Enter(l, state, normalizedTime);
        return;
    }
    Debug::LogWarning("Animator.Play: state \"" + std::string(stateName) + "\" could not be found", this);
}

void Animator::SetSpeed(float speed) {
    // Written as a negated comparison because NaN fails speed >= 0 and is refused too. Infinity
    // passes that test and needs the second one. A refused speed leaves the old one in force.
    if (!(speed >= 0) || !std::isfinite(speed)) {
        Debug::LogWarning("Animator.SetSpeed: the speed must be a finite value of 0 or more", this);
        return;
    }
    _speed = speed;
}

void Animator::Evaluate(float deltaTime) {
    if (!_graph) return;
    // A step of 0.5 s at speed 2 advances the layers by 1 s. The product is taken in double, as
    // the normalised time is kept in finer precision than float.
    const double seconds = static_cast<double>(deltaTime) * _speed;
    for (int l = 0; l < _graph->LayerCount(); ++l)
        _graph->Advance(l, _layers[l], seconds, _values);
    // Curves are written only after every layer has advanced, so the pose comes from the states
    // reached in this step. With a delta of 0 the pose is still written.
    ApplyCurves();
}

void Animator::ApplyCurves() {
    // Layers are applied in index order to the same transform with no weights between them.
    for (int l = 0; l < _graph->LayerCount(); ++l) {
        const AnimatorLayerPosition& p = _layers[l];
        const AnimatorState& s = _graph->State(l, p.State);
        if (s.Curves.empty()) continue;
        double t = 0;
        // With a length of 2 s and a normalised time of 2.25, a looping state samples at 0.25 * 2
        // = 0.5 s and one that does not loop at 1 * 2 = 2 s. A state of length 0 samples its
        // curves at time 0.
        if (s.Length > 0) {
            // A looping state wraps; one that does not holds its last pose.
            t = s.Loop ? (p.NormalizedTime - std::floor(p.NormalizedTime)) * s.Length
                       : std::min(p.NormalizedTime, 1.0) * s.Length;
        }
        for (const auto& curve : s.Curves)
            curve.Apply(GetTransform(), static_cast<float>(t));
    }
}

} // namespace engine

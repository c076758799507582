#pragma once
// A state machine that plays named states of a controller and moves on by its transitions as
// parameters change and states run out. It advances on engine time, so it keeps going while the
// game's own clock is paused; flows that wait for an end state rely on that.
//
// Parameters are addressed by id (StringToHash) or by name. A name or id the controller does not
// have, or a call of the wrong type, logs a warning and changes nothing. GetBool also reads a
// trigger: true while it is set and not yet used by a transition.

#include "engine/anim/AnimatorGraph.h"
#include "engine/anim/AnimatorHash.h"
#include "engine/anim/AnimatorStateInfo.h"
#include "engine/core/Component.h"

#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Animator : public Behaviour {
public:
    Animator() = default;
    ~Animator() override;

    static int32_t StringToHash(std::string_view name) { return AnimatorNameHash(name); }

    // Enters each layer's default state with the parameters at their defaults. Null clears the
    // controller: the animator then has no states and moves nothing. Throws ArgumentError for an
    // invalid controller, and then keeps the one it had.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    std::shared_ptr<const AnimatorController> Controller() const;
    bool HasController() const { return _graph.has_value(); }

    void SetFloat(int32_t id, float value);
    void SetFloat(std::string_view name, float value);
    void SetInteger(int32_t id, int32_t value);
    void SetInteger(std::string_view name, int32_t value);
    void SetBool(int32_t id, bool value);
    void SetBool(std::string_view name, bool value);
    // Stays set until a transition uses it or ResetTrigger clears it.
    void SetTrigger(int32_t id);
    void SetTrigger(std::string_view name);
    void ResetTrigger(int32_t id);
    void ResetTrigger(std::string_view name);
    float GetFloat(int32_t id) const;
    float GetFloat(std::string_view name) const;
    int32_t GetInteger(int32_t id) const;
    int32_t GetInteger(std::string_view name) const;
    bool GetBool(int32_t id) const;
    bool GetBool(std::string_view name) const;
    bool HasParameter(std::string_view name) const;

    int LayerCount() const { return _graph ? _graph->LayerCount() : 0; }
    // A bad layer index logs an error; without a controller the answer is false / an invalid info.
    bool IsInState(int layer, std::string_view stateName) const;
    AnimatorStateInfo GetCurrentStateInfo(int layer) const;
    // Jumps to the state at once, at the given normalised time. Layer -1: the first layer that has
    // the state. An unknown state logs a warning.
    void Play(std::string_view stateName, int layer = -1, float normalizedTime = 0);
    // Back to the default states and parameter values.
    void Rebind();

    // Multiplies every state's speed; 0 holds the animator still. Negative or NaN is refused with a
    // warning.
    float Speed() const { return _speed; }
    void SetSpeed(float speed);
    // By default a disabled or deactivated animator starts over (default states and values) when
    // it is enabled again; with this set it resumes where it was.
    bool KeepStateOnDisable() const { return _keepStateOnDisable; }
    void SetKeepStateOnDisable(bool keep) { _keepStateOnDisable = keep; }

    // Advances by deltaTime × Speed() and writes the current states' curves. The animation module
    // calls it once per frame with the engine delta; tools and tests may call it directly.
    void Evaluate(float deltaTime);

protected:
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    // -1 with a warning when absent or of another type; `types` lists the accepted types.
    int Resolve(int32_t id, std::initializer_list<AnimatorParameterType> types, std::string_view call) const;
    int Resolve(std::string_view name, std::initializer_list<AnimatorParameterType> types,
                std::string_view call) const;
    bool Accepts(int index, std::initializer_list<AnimatorParameterType> types) const;
    void WarnParameter(int index, const std::string& label,
                       std::initializer_list<AnimatorParameterType> types, std::string_view call) const;
    bool ValidLayer(int layer, std::string_view call) const;
    void ApplyCurves();

    std::optional<AnimatorGraph> _graph;
    std::vector<AnimatorParameterValue> _values;
    std::vector<AnimatorLayerPosition> _layers;
    float _speed = 1;
    bool _keepStateOnDisable = false;
    bool _registered = false;
};

} // namespace engine

#pragma once
// A buddy slime's look: the body's scale from the buddies' status, its character controller's
// radius, and the body material's dirt and height values. Unlike the player's view it shows no
// dirt marker and no particles.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Material.h"

namespace game {

class SlimeBodyDirector;
class UserData;

class BuddySlimeView final : public engine::Behaviour {
public:
    static constexpr float kControllerRadius = 0.1f;
    static constexpr float kBodyHeightRate = 0.6353f;

    // Object-template data.
    void SetReferences(engine::Transform* rootTransform, engine::CharacterController* controller) {
        _rootTransform = rootTransform;
        _characterController = controller;
    }

    // Follows the buddies' body scale; userData may be null (nothing followed).
    void Setup(UserData* userData);
    void UpdateDirt(float ratio);
    void OnMaterialChanged(engine::Material* material);
    void OnBodyMeshChanged(engine::Transform* body, SlimeBodyDirector* director);

    engine::Vector3 BodyScale() const;
    float DirtRatio() const { return _dirtRatio; }
    engine::Material* BodyMaterial() const { return _bodyMaterial.Get(); }

    // Hooks of the buddy's life; they change nothing.
    void OnStageStart() {}
    void OnAppear() {}
    void OnCleanSweep() {}

private:
    void ApplyScale(float scale);
    void ApplyBodyHeight();

    engine::Ref<engine::Transform> _rootTransform;
    engine::Ref<engine::CharacterController> _characterController;
    UserData* _userData = nullptr;
    engine::Ref<engine::Material> _bodyMaterial;
    engine::Ref<SlimeBodyDirector> _bodyDirector;
    float _dirtRatio = 0.0f;
};

} // namespace game

#pragma once
// How the enemy looks: its body and colliders sized from the current level's body size, the
// level-down, hit and vanish effects with their sounds (only during play, so set-up and a resumed
// stage's level restore stay silent), and the body hidden at death. The skin dresses the enemy
// with a body skin of the stage's row, two authored faces (normal, sad) and two colour materials
// (normal, weak), switched with the enemy's state.

#include "engine/async/Task.h"
#include "engine/core/Cancellation.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "game/data/PlayerEnemyMasters.h"
#include "game/player/SlimeSkinController.h"
#include "game/save/EnemyModelState.h"
#include "game/services/ParticleController.h"

#include <array>
#include <cstdint>
#include <memory>

namespace game {

class UserData;

class EnemyView final : public engine::Behaviour {
public:
    static constexpr float kColliderRadiusRate = 0.7f;

    struct Parts {
        engine::Transform* root = nullptr;
        engine::Transform* antennaRoot = nullptr;
        engine::Transform* head = nullptr;
        engine::GameObject* bodyRoot = nullptr;
        engine::CharacterController* characterController = nullptr;
        engine::SphereCollider* sphereCollider = nullptr;
        ParticleController* levelDown = nullptr;
        ParticleController* hit = nullptr;
        ParticleController* vanish = nullptr;
    };
    // Object-template data.
    void SetParts(const Parts& parts);

    // engine::NullReferenceError when the user data has no enemy model.
    void Setup(UserData& userData, const WorldEnemyMasterRow& worldEnemyData);
    float BodySize() const;
    engine::Vector3 HeadPosition() const;
    void OnPlayerHited(engine::Vector3 hitPoint);
    void OnStageStart() {}
    void OnCleanSweep() {}
    void OnStageClear() {}

    float SizeMin() const { return _sizeMin; }
    float SizeMax() const { return _sizeMax; }

private:
    void UpdateBodySize();
    void OnStateChanged(EnemyState state);
    bool IsPlaying() const;

    engine::Ref<engine::Transform> _rootTransform;
    engine::Ref<engine::Transform> _antennaRootTransform;
    engine::Ref<engine::Transform> _headTransform;
    engine::Ref<engine::GameObject> _bodyRoot;
    engine::Ref<engine::CharacterController> _characterController;
    engine::Ref<engine::SphereCollider> _sphereCollider;
    engine::Ref<ParticleController> _levelDownParticle;
    engine::Ref<ParticleController> _hitParticle;
    engine::Ref<ParticleController> _vanishParticle;
    UserData* _userData = nullptr;
    float _sizeMax = 1.0f;
    float _sizeMin = 1.0f;
};

class EnemySkinController final : public SlimeSkinController {
public:
    // Object-template data: the normal and the sad face; the normal and the weak colour.
    void SetEnemyFaces(engine::GameObject* normal, engine::GameObject* sad);
    void SetEnemyOriginalMaterials(std::shared_ptr<const engine::Material> normal,
                                   std::shared_ptr<const engine::Material> weak);

    // The body and topping skins, then the faces and the colour copies; afterwards the look
    // follows the enemy's state. engine::NullReferenceError without an enemy model.
    engine::Task<> SetupAsync(UserData* userData, int32_t bodySkinId, int32_t toppingId,
                              engine::CancellationToken ct);

    // The enemy has no face or colour skin of its own.
    engine::Task<> LoadFaceAsync(int32_t id) override;
    engine::Task<> LoadColorAsync(int32_t id) override;

    engine::Material* MaterialCopy(int index) const;

protected:
    void OnDestroy() override;

private:
    void OnStateChanged(EnemyState state);

    std::array<engine::Ref<engine::GameObject>, 2> _enemyFaces;
    std::array<std::shared_ptr<const engine::Material>, 2> _enemyOriginalMaterials;
    std::array<std::unique_ptr<engine::Material>, 2> _materialCopies;
};

} // namespace game

#pragma once
// Everything the player sees of the slime apart from movement: the body scale and the
// collider sizes that follow the body-size talent, the dirt look of the body material, the
// slime's expression, its particles and sounds, the pull of a caught item into the slime, the
// guide arrow toward the next dirt, and the two virtual cameras (the follow camera and the
// close gaze camera of trade areas and stage clear).
//
// Inert until Setup. Expressions it sets through the saved skin choice: sad while the tank
// is full, back to normal when it stops being full (only if still sad), smile while trading
// and normal one second of game time after the last trading frame (and after Setup).

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "game/player/CatchableItem.h"
#include "game/player/ItemCatcher.h"
#include "game/player/SlimeBody.h"
#include "game/save/StageEnums.h"
#include "game/save/TalentSection.h"
#include "game/save/WholeUnitTicker.h"
#include "game/services/ParticleController.h"

#include <array>
#include <functional>

namespace engine {
class Material;
}

namespace game {

class UserData;
struct BoostEvent;

class SlimeViewController final : public engine::Behaviour, public IItemCatcherView, private CatchFinisher {
public:
    static constexpr float kBodyHeightRate = 0.6353f;
    static constexpr float kGazeDistance = 6.65f;
    static constexpr float kFieldOfView = 60.0f;
    static constexpr float kBubbleSoundSeconds = 0.2f;
    static constexpr float kBubbleFadeSeconds = 0.25f;
    static constexpr float kUpgradeSoundDelay = 0.2f;

    // Object-template data.
    struct References {
        engine::Transform* RootTransform = nullptr;
        engine::CharacterController* CharacterController = nullptr;
        engine::SphereCollider* SphereCollider = nullptr;
        // Stands in for the full-dirt indicator: shown while the tank is full.
        engine::GameObject* FullDirtView = nullptr;
        ParticleController* CleanParticle = nullptr;
        ParticleController* BubbleParticle = nullptr;
        ParticleController* ScrapGetParticle = nullptr;
        ParticleController* DirtyMaxParticle = nullptr;
        engine::ParticleSystem* SlugParticle = nullptr;
        engine::ParticleSystem* ClearMusicalNoteParticle = nullptr;
        std::array<ParticleController*, kTalentKindCount> LevelUpParticles{};
        engine::Transform* RootCatchedItem = nullptr;
        engine::Transform* DirtySearchArrow = nullptr;
        engine::Transform* StatusUpTarget = nullptr;
        engine::Transform* FullDirtTarget = nullptr;
        engine::Transform* TreasureBoxTarget = nullptr;
        engine::Camera* MainCamera = nullptr;
    };
    void SetReferences(const References& references);
    SlimeCameraParam& DefaultCamera() { return _defaultCamera; }
    SlimeCameraParam& GazeCamera() { return _gazeCamera; }

    // userData must outlive the component.
    void Setup(UserData* userData, float defaultDistance, float zoomDistance, float angleY);

    void UpdateBodySize(float bodySize, float colliderMaxRate);
    void UpdateDirt(float fillRatio);
    void CleanDirt();
    // The skin controller's callbacks.
    void OnMaterialChanged(engine::Material* material);
    void OnBodyMeshChanged(engine::Transform* body, SlimeBodyDirector* director);
    // Pulls a caught item into the slime; OnCachedDirtyItemEvent fires when it is in.
    void UpdateCatchedDirtyItem(engine::GameObject* item);
    void UpdateSearchArrowTransform(bool visible, engine::Vector3 target);
    void LevelUpEffect(TalentKind kind, float level);
    void OnTradeArea();
    // The trade area's trigger calls these for the main sphere: entering (unlocked, with load in
    // the tank) turns the gaze camera on; leaving any trade area turns it off.
    void OnEnterTradeArea(bool isLocked);
    void OnExitTradeArea();
    // The slime's main sphere: the one collider whose contacts move the gaze camera, so that
    // its other spheres do not turn it off while the slime is still inside.
    bool IsMainSphere(const engine::Collider& collider) const { return _sphereCollider.Get() == &collider; }
    void StageStart();
    void OnStageCleanSweep();
    void OnStageClear();
    void OnValuableItemGeted() {}

    engine::Vector3 CenterPosition() const;
    float SphereColliderRadius() const;
    engine::Transform* RootTransform() const { return _rootTransform.Get(); }
    engine::Transform* RootCatchedItem() const override { return _rootCatchedItem.Get(); }
    engine::Transform* StatusUpTarget() const { return _statusUpTarget.Get(); }

    float BodyScale() const { return _bodyScale; }
    float ColliderScale() const { return _colliderScale; }
    float Dirt() const { return _dirt; }
    float BubbleSoundTimer() const { return _bubbleSoundTimer; }
    float ExpressionTimer() const { return _expressionTimer.Value(); }
    engine::Material* BodyMaterial() const { return _bodyMaterial.Get(); }
    bool IsSetUp() const { return _userData != nullptr; }

    engine::Event<SlimeViewController, engine::GameObject*> OnCachedDirtyItemEvent;
    // A treasure box the slime caught has opened (the box's component).
    engine::Event<SlimeViewController, engine::Component*> OnTreasureBoxOpenedEvent;

protected:
    void Awake() override;
    void Update() override;

private:
    void PlayScrapParticle() override;
    engine::Transform* TreasureBoxTarget() override { return _treasureBoxTarget.Get(); }
    std::function<void(engine::Component& box)> TreasureBoxOpened() override;
    void PublishBoostCount() override;

    void ApplyBodyHeight();
    void ApplyCameraZoom(bool on);
    void OnBoost(const BoostEvent& boost);
    void SetExpression(int expression);
    engine::Task<> PlayUpgradeSoundAsync();

    engine::Ref<engine::Transform> _rootTransform;
    engine::Ref<engine::CharacterController> _characterController;
    engine::Ref<engine::SphereCollider> _sphereCollider;
    engine::Ref<engine::GameObject> _fullDirtView;
    engine::Ref<ParticleController> _cleanParticle;
    engine::Ref<ParticleController> _bubbleParticle;
    engine::Ref<ParticleController> _scrapGetParticle;
    engine::Ref<ParticleController> _dirtyMaxParticle;
    engine::Ref<engine::ParticleSystem> _slugParticle;
    engine::Ref<engine::ParticleSystem> _clearMusicalNoteParticle;
    std::array<engine::Ref<ParticleController>, kTalentKindCount> _levelUpParticles;
    engine::Ref<engine::Transform> _rootCatchedItem;
    engine::Ref<engine::Transform> _dirtySearchArrow;
    engine::Ref<engine::Transform> _statusUpTarget;
    engine::Ref<engine::Transform> _fullDirtTarget;
    engine::Ref<engine::Transform> _treasureBoxTarget;
    engine::Ref<engine::Camera> _mainCamera;
    SlimeCameraParam _defaultCamera;
    SlimeCameraParam _gazeCamera;

    // The stage's user data, not owned; none before Setup.
    UserData* _userData = nullptr;
    engine::Ref<engine::Material> _bodyMaterial;
    engine::Ref<SlimeBodyDirector> _bodyDirector;
    float _bodyScale = 1;
    float _colliderScale = 1;
    float _dirt = 0;
    float _bubbleSoundTimer = 0;
    WholeUnitTicker _expressionTimer{0};
    float _zoomDistance = 0;
    engine::MinMax _bubbleGravity;
    engine::MinMax _bubbleRate;
    engine::MinMax _bubbleSize;
    float _bubbleShapeRadius = 0;
};

} // namespace game

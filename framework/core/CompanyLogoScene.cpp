// The company-logo scene: a camera, the logo drawn in shapes on an overlay canvas, the
// full-screen fade overlay above it, and the player with its controller and sound.

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/assets/AssetRegistry.h"
#include "engine/assets/Assets.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClipRegistry.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/core/BootScenes.h"
#include "framework/core/CIPlayer.h"
#include "framework/core/CorporateIdentityController.h"

#include <string>

namespace framework {

namespace {

// Anchors at the parent's opposite corners with zero offsets make the object fill its parent and
// follow its size.
engine::RectTransform& Stretch(engine::GameObject& object) {
    auto& rect = engine::RectTransformOf(object);
    rect.SetAnchorMin({0, 0});
    rect.SetAnchorMax({1, 1});
    rect.SetOffsetMin({0, 0});
    rect.SetOffsetMax({0, 0});
    return rect;
}

// A shape centred at (x, y) in fractions of the screen, sized in pixels.
engine::Image* Shape(engine::Transform& parent, const std::string& name, engine::Vector2 at,
                     engine::Vector2 size, engine::Color color) {
    auto* object = engine::CreateUIObject(name, &parent);
    auto& rect = engine::RectTransformOf(*object);
    // Both anchors at one point leave nothing to stretch, so the size delta is the shape's whole
    // size.
    rect.SetAnchorMin(at);
    rect.SetAnchorMax(at);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition({0, 0});
    auto* image = object->AddComponent<engine::Image>();
    image->SetColor(color);
    return image;
}

// The mark breathes and its inner square turns, over and over.
std::shared_ptr<const engine::AnimatorController> MarkAnimation() {
    // Built on the first call and then shared, so opening the scene again reuses the one
    // controller.
    static const auto controller = [] {
        auto made = std::make_shared<engine::AnimatorController>();
        made->Name = "LogoMark";
        auto& state = made->AddLayer().AddState("Pulse", 1.2f, true);
        engine::TransformCurve breathe;
        // Keys are time, then x, y and z: the scale grows to 1.12 at 0.6 s and is back at 1 at 1.2
        // s, the state's length, so the loop closes without a jump.
        breathe.LocalScale = {{0, 1, 1, 1}, {0.6f, 1.12f, 1.12f, 1}, {1.2f, 1, 1, 1}};
        engine::TransformCurve turn;
        // Has to match the name of the child created under Mark in the scene below; rename one and
        // the other must follow.
        turn.Path = "MarkInner";
        // A square looks the same after 90 degrees, so going back to 0 at the loop's start does
        // not show.
        turn.LocalEulerAngles = {{0, 0, 0, 0}, {1.2f, 0, 0, 90}};
        state.Curves = {breathe, turn};
        made->Validate();
        return std::shared_ptr<const engine::AnimatorController>(made);
    }();
    return controller;
}

std::shared_ptr<const engine::AudioClip> LogoSound() {
    // A null clip is allowed: CIPlayer::Awake then sets none on the audio source, and the sequence
    // still runs on its own clock.
    if (!engine::AssetRegistry::IsRegistered(LogoSoundAddress)) return nullptr;
    return engine::Assets::LoadAssetAsync<engine::AudioClip>(LogoSoundAddress).WaitForCompletion();
}

} // namespace

void RegisterCompanyLogoScene() {
    engine::ToneSpec chime;
    chime.Notes = {engine::ToneNote{660, 660, 0.12f, 0.4f, engine::Waveform::Sine, 0.004f, 0.08f},
                   engine::ToneNote{990, 990, 0.3f, 0.4f, engine::Waveform::Sine, 0.004f, 0.15f}};
    // The scene's builder asks for the sound by this address through LogoSound, so it is
    // registered ahead of the scene.
    engine::AudioClipRegistry::RegisterTone(std::string(LogoSoundAddress), chime);

    engine::SceneRegistry::Register(std::string(BootSceneNames::CompanyLogo), [](engine::Scene&) {
        auto* camera = engine::GameObject::Create("LogoCamera");
        camera->AddComponent<engine::Camera>();

        auto* canvasObject = engine::CreateUIObject("LogoCanvas");
        canvasObject->AddComponent<engine::Canvas>();
        auto& canvas = canvasObject->GetTransform();

        // The logo is created before the fade on the same canvas, and the fade has to stay the
        // later sibling to cover it.
        auto* logo = engine::CreateUIObject("LogoAnimation", &canvas);
        Stretch(*logo);
        auto& logoRoot = logo->GetTransform();
        Shape(logoRoot, "Backdrop", {0.5f, 0.5f}, {4000, 4000}, engine::Color(0.08f, 0.1f, 0.16f, 1));
        auto* mark = Shape(logoRoot, "Mark", {0.5f, 0.56f}, {240, 240}, engine::Color(0.35f, 0.8f, 0.55f, 1));
        // The anchors count within the parent, here Mark, so this is the middle of the mark. As
        // its child the square also takes its scale: 120 becomes 134.4 at the peak of 1.12.
        Shape(mark->GetTransform(), "MarkInner", {0.5f, 0.5f}, {120, 120},
              engine::Color(0.95f, 0.95f, 0.9f, 1));
        // CIPlayer finds this animator under LogoAnimation and runs it at speed 0.2 until the
        // fade-in ends; at that speed one 1.2 s pulse would take 6 s.
        mark->GetGameObject().AddComponent<engine::Animator>()->SetController(MarkAnimation());
        Shape(logoRoot, "Bar", {0.5f, 0.44f}, {420, 18}, engine::Color(0.35f, 0.8f, 0.55f, 1));
        auto* nameObject = engine::CreateUIObject("Name", &logoRoot);
        auto& nameRect = engine::RectTransformOf(*nameObject);
        nameRect.SetAnchorMin({0.5f, 0.38f});
        nameRect.SetAnchorMax({0.5f, 0.38f});
        nameRect.SetSizeDelta({600, 80});
        auto* name = nameObject->AddComponent<engine::Text>();
        name->SetText("TARNFIELD");
        name->SetFontSize(56);
        name->SetAlignment(engine::TextAnchor::MiddleCenter);
        name->SetColor(engine::Color(0.95f, 0.95f, 0.9f, 1));

        auto* fade = engine::CreateUIObject("Fade", &canvas);
        Stretch(*fade);
        // Opaque white, the same as CIPlayer's default fadeInColor, so the overlay does not change
        // colour when the player wakes.
        fade->AddComponent<engine::Image>()->SetColor(engine::Color(1, 1, 1, 1));

        auto* playerObject = engine::GameObject::Create("CIPlayer");
        playerObject->AddComponent<engine::AudioSource>()->SetPlayOnAwake(false);
        auto* player = playerObject->AddComponent<CIPlayer>();
        // CIPlayer::Awake reads these fields once, so they have to be set before the object wakes;
        // an animation root given later would not be slowed.
        player->CameraObject = engine::Ref<engine::GameObject>(camera);
        player->fadeObject = engine::Ref<engine::GameObject>(fade);
        player->animationObject = engine::Ref<engine::GameObject>(logo);
        player->soundClip = LogoSound();
        auto* controller = playerObject->AddComponent<CorporateIdentityController>();
        controller->_ciPlayer = engine::Ref<CIPlayer>(player);
    });
}

} // namespace framework

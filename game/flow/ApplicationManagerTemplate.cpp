#include "game/flow/ApplicationManagerTemplate.h"

#include "engine/assets/AssetRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectPlacement.h"
#include "engine/ui/RectTransform.h"
#include "game/flow/ApplicationManager.h"
#include "game/flow/FadeController.h"
#include "game/services/CanvasSafeAreaAdjuster.h"
#include "game/services/NoNetworkConnectionViewTemplate.h"
#include "game/ui/StageHud.h"
#include "game/ui/VirtualJoystick.h"

#include <string>

namespace game {

namespace {

using namespace engine;

// Above the scenes' canvases (0), below the start-up logo.
constexpr int kScreenSortingOrder = 100;
// Behind the scenes' canvases: a press that no scene's control takes steers.
constexpr int kJoystickSortingOrder = -1;

GameObject* BuildApplicationManager(Transform* parent) {
    auto* root = GameObject::Create(std::string(ApplicationManager::TemplateAddress), parent);
    auto* manager = root->AddComponent<ApplicationManager>();

    auto* canvasObject = CreateUIObject("ScreenCanvas", &root->GetTransform());
    auto* canvas = canvasObject->AddComponent<Canvas>();
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(kScreenSortingOrder);
    canvasObject->AddComponent<CanvasScaler>();

    auto* safeArea = CreateUIObject("SafeArea", &canvasObject->GetTransform());
    RectTransform& safeAreaRect = FillParent(*safeArea);
    safeArea->AddComponent<CanvasSafeAreaAdjuster>();

    // Clear, but it takes every touch while a long step runs.
    auto* mask = CreateUIObject("ProcessingMask", &canvasObject->GetTransform());
    FillParent(*mask);
    mask->AddComponent<Image>()->SetColor(Color(0, 0, 0, 0));
    mask->SetActive(false);

    auto* fadeObject = CreateUIObject("Fade", &canvasObject->GetTransform());
    FillParent(*fadeObject);
    auto* fadeImage = fadeObject->AddComponent<Image>();
    fadeImage->SetColor(Color(0.05f, 0.06f, 0.08f, 1));
    // It only covers; blocking input is the processing mask's job.
    fadeImage->SetRaycastTarget(false);
    auto* fade = fadeObject->AddComponent<FadeController>();
    fade->SetImage(fadeImage);

    auto* joystickCanvasObject = CreateUIObject("JoystickCanvas", &root->GetTransform());
    auto* joystickCanvas = joystickCanvasObject->AddComponent<Canvas>();
    joystickCanvas->SetOverrideSorting(true);
    joystickCanvas->SetSortingOrder(kJoystickSortingOrder);
    joystickCanvasObject->AddComponent<CanvasScaler>();
    VirtualJoystick* joystick = BuildVirtualJoystick(joystickCanvasObject->GetTransform());

    // Kept with the manager for the whole run, so it covers every scene.
    BuildNoNetworkConnectionView(root->GetTransform());

    manager->SetTemplate(fade, joystick, &safeAreaRect, mask);
    return root;
}

} // namespace

void RegisterApplicationManager() {
    AssetRegistry::RegisterPrefab(std::string(ApplicationManager::TemplateAddress), BuildApplicationManager);
}

} // namespace game

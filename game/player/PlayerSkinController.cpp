/*
 * Waits for the base set-up, then ties each chosen skin id and the expression to the slime, so a
 * later choice reaches it without anyone asking.
 */
#include "game/player/PlayerSkinController.h"

#include "engine/core/Errors.h"
#include "game/save/UserData.h"

namespace game {

engine::Task<> PlayerSkinController::SetupAsync(UserData* userData, MaterialChangedCallback onMaterialChanged,
                                                BodyChangedCallback onBodyChanged,
                                                engine::CancellationToken ct) {
    SkinData& skin = engine::Deref(userData, "UserData").SkinData();
    engine::Task<> init = InitializeAsync(std::move(onMaterialChanged), std::move(onBodyChanged), ct);
    // Nothing is subscribed before this wait ends, and an exception from it leaves no subscription
    // behind.
    co_await init;
    // Each subscription delivers the current id at once; later deliveries are real changes.
    engine::Deref(skin.BodySkinId(), "BodySkinId").Subscribe(*this, [this](const int32_t& id) {
        // Started but not awaited, so the handler returns and the other parts can begin loading
        // beside the body.
        RunTask(LoadBodyAsync(id));
    });
    engine::Deref(skin.FaceSkinId(), "FaceSkinId").Subscribe(*this, [this](const int32_t& id) {
        RunTask(LoadFaceAsync(id));
    });
    engine::Deref(skin.ToppingSkinId(), "ToppingSkinId").Subscribe(*this, [this](const int32_t& id) {
        RunTask(LoadToppingAsync(id));
    });
    engine::Deref(skin.ColorSkinId(), "ColorSkinId").Subscribe(*this, [this](const int32_t& id) {
        RunTask(LoadColorAsync(id));
    });
    // The expression is applied directly, without a load task.
    engine::Deref(skin.Expression(), "Expression")
        .Subscribe(*this, [this](const SlimeExpression& expression) { SetExpression(expression); });
}

} // namespace game

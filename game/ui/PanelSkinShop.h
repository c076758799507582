#pragma once
// The skin shop: sells a random locked skin of the chosen category for a rising price, shows
// what is owned, offers gems for an ad, and puts the equipped skins back on close.

#include "engine/async/Task.h"
#include "engine/core/Component.h"

namespace engine {
class Transform;
}

namespace game {

class RewardAdRequester;
class UserData;

class PanelSkinShop : public engine::Behaviour {
public:
    engine::Task<> SetupAsync(UserData* userData, RewardAdRequester* requester);
    void Show();
};

// The shop's objects under parent (a full-screen rect of the stage canvas), inactive.
PanelSkinShop* BuildPanelSkinShop(engine::Transform& parent);

} // namespace game

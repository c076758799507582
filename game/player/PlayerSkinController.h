#pragma once
// The skin controller of the player's slime: it wears the four parts and the expression the
// player chose (SkinData) and follows every later change of that choice for as long as it
// lives, so a skin bought or selected in the shop is put on at once. Each change loads only
// the part that changed; loads are not awaited, and a failed one is logged and dropped.

#include "game/player/SlimeSkinController.h"

namespace game {

class UserData;

class PlayerSkinController final : public SlimeSkinController {
public:
    // Loads the default colour, then subscribes to the body, face, topping and colour ids (the
    // current ones load at once, body first) and to the expression. Completes once subscribed;
    // IsSkinChanging stays true until the first four loads have ended. userData must outlive
    // the component.
    engine::Task<> SetupAsync(UserData* userData, MaterialChangedCallback onMaterialChanged,
                              BodyChangedCallback onBodyChanged, engine::CancellationToken ct);
};

} // namespace game

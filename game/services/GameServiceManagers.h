#pragma once
// The game's service managers as manager templates: the ad, sound and vibration managers,
// each built by the context when the project settings' manager list names its address. The
// ad manager takes the mediation manager's ad controller and the sound manager the
// framework's audio manager, so the list names them after those two.
//
//   game::RegisterGameServiceManagers();   // once, after framework::RegisterBootScenes()
//   framework::CreateSystemScene();        // the context builds the listed managers

#include <string_view>

namespace game {

// Manager template addresses, as the project settings list them.
struct GameManagerTemplates {
    static constexpr std::string_view SoundManager = "SoundManager";
    static constexpr std::string_view AdManager = "AdManager";
    static constexpr std::string_view VibrationManager = "VibrationManager";
};

// The sound manager's template carries the default mixer (BGM, SE and ENV groups).
void RegisterGameServiceManagers();

} // namespace game

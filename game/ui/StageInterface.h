#pragma once
// Builds the whole in-stage interface in code: the HUD canvas with its panels and popups and
// the interface manager that owns them, wired to each other. The world scene builds it once
// per stage; the game manager then only calls UIManager::Setup and talks to the interface
// through the manager.

namespace engine {
class Transform;
}

namespace game {

class UIManager;

// Under parent (the active scene's root when none). The stick is not part of it: it lives
// with the application manager.
UIManager* BuildStageInterface(engine::Transform* parent = nullptr);

} // namespace game

#pragma once
// The game's scenes as far as they are built: the start-up scene, which waits until the
// application manager has initialised and then opens the world scene; the world scene, whose
// game manager plays the saved stage (or leaves for the town when the saved play mode says
// so); and the town scene, which shows that the town was reached. Each says in the log that it
// was reached ("startup scene reached: Startup", "world scene shown: world 1 stage 1", "town
// scene shown").

#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <cstdint>

#include <memory>

namespace engine {
class GameObject;
}

namespace game {

class GameManager;

class StartupSceneController final : public engine::Behaviour {
public:
protected:
    void Start() override;

private:
    engine::Task<> RunAsync();
};

// Builds the world scene: the main camera following the live virtual camera, the survey camera
// over the whole stage (off until the clean sweep), the player slime, the buddy manager, the
// stage's interface and the game manager that owns the stage. The slime moves only by the
// player's input. Says in the log when the stage is built and shown ("stage built: Stage_1_1,
// 1 floor areas, 900 dirt points", "world scene shown: world 1 stage 1").
class WorldSceneController final : public engine::Behaviour {
public:
    // Builds the scene's objects under root, with this controller on it.
    static WorldSceneController& Build(engine::GameObject& root);

    GameManager* Manager() const;

protected:
    void Start() override;

private:
    engine::Task<> RunAsync();

    engine::Ref<GameManager> _gameManager;
};

class STownSceneStandIn final : public engine::Behaviour {
public:
protected:
    void Start() override;

private:
    engine::Task<> RunAsync();
};

// Registers the start-up scene (in place of the framework's stand-in), the world scene and
// the town scene under their names.
void RegisterGameScenes();

} // namespace game

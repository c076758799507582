#pragma once
// Base of the state an engine module (tasks, physics, tweens, UI) keeps for the
// lifetime of one Engine; Engine::Module<T>() creates it on first use.

namespace engine {

class EngineModule {
public:
    virtual ~EngineModule() = default;
};

} // namespace engine

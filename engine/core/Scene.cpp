/*
 * Turns registered builder functions into scenes and keeps the world's scene list, active scene
 * and build target in step. CreateScene finds the builder, appends an empty scene, makes it the
 * build target and runs the builder on it. UnloadScene destroys the roots, runs the destroy pass
 * and only then takes the scene off the list. Slots 0 and 1 of that list are the system and
 * persistent scenes, so both must be in place before scenes are unloaded.
 */
#include "engine/core/Scene.h"

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

Scene::Scene(std::string name, int handle) : _name(std::move(name)), _handle(handle) {}

Scene::~Scene() = default;

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    out.reserve(_roots.size());
    for (auto& r : _roots)
        out.push_back(r.get());
    return out;
}

namespace detail {
std::vector<GameObject*> AllRoots() {
    std::vector<GameObject*> out;
    for (auto& s : Engine::Get().World().scenes) {
        // A scene whose builder is still running is not loaded yet, so its roots are left out.
        if (!s->IsLoaded()) continue;
        for (auto& r : s->GetRootGameObjects())
            out.push_back(r);
    }
    return out;
}
} // namespace detail

// Created on first use, so registering from another file's static initialiser works. std::less<>
// lets a string_view be looked up without building a std::string.
std::map<std::string, std::function<void(Scene&)>, std::less<>>& SceneBuilders() {
    static std::map<std::string, std::function<void(Scene&)>, std::less<>> builders;
    return builders;
}

Scene& SceneManager::GetActiveScene() {
    return *Engine::Get().World().active;
}

bool SceneManager::SetActiveScene(Scene& s) {
    if (!s.IsLoaded()) return false;
    Engine::Get().World().active = &s;
    return true;
}

// Names need not be unique: creating one address twice gives two scenes, and the earliest in the
// list is returned.
Scene* SceneManager::GetSceneByName(std::string_view n) {
    for (auto& s : Engine::Get().World().scenes) {
        if (s->Name() == n) return s.get();
    }
    return nullptr;
}

int SceneManager::SceneCount() {
    return static_cast<int>(Engine::Get().World().scenes.size());
}

Scene& SceneManager::GetSceneAt(int i) {
    return *At(Engine::Get().World().scenes, i);
}

Scene& SceneManager::SystemScene() {
    return *Engine::Get().World().scenes.at(0);
}
Scene& SceneManager::PersistentScene() {
    return *Engine::Get().World().scenes.at(1);
}

Scene* SceneManager::CreateScene(std::string_view address) {
    auto& builders = SceneBuilders();
    auto it = builders.find(address);
    if (it == builders.end()) {
        Debug::LogError("No scene is registered under '" + std::string(address) + "'");
        return nullptr;
    }
    auto& world = Engine::Get().World();
    world.scenes.push_back(std::unique_ptr<Scene>(new Scene(std::string(address), world.nextHandle++)));
    Scene* scene = world.scenes.back().get();
    // Saved and put back, so a builder that creates another scene continues with its own scene as
    // the target.
    Scene* previousTarget = world.buildTarget;
    world.buildTarget = scene;
    try {
        BuildScope scope;
        it->second(*scene);
        scene->_loaded = true;
        world.buildTarget = previousTarget;
        scope.Release();
    } catch (...) {
        world.buildTarget = previousTarget;
        // Set before unloading, so AllRoots includes the half-built scene's roots while the
        // destroy pass runs.
        scene->_loaded = true;
        UnloadScene(*scene);
        throw;
    }
    return scene;
}

bool SceneManager::UnloadScene(Scene& s) {
    auto& world = Engine::Get().World();
    if (&s == world.scenes.at(0).get() || &s == world.scenes.at(1).get()) return false;
    for (auto* root : s.GetRootGameObjects())
        Object::Destroy(root);
    Engine::Get().RunDestroyPass();
    s._loaded = false;
    // Keeps the scene alive until this function returns, after the active pointer has moved off
    // it. The caller's reference dangles from then on.
    std::unique_ptr<Scene> owned;
    for (auto it = world.scenes.begin(); it != world.scenes.end(); ++it) {
        if (it->get() == &s) {
            owned = std::move(*it);
            world.scenes.erase(it);
            break;
        }
    }
    // With the system scene, the persistent scene and one other left, size is 3 and the last is
    // chosen; with just the first two left, slot 0 is.
    if (world.active == &s) {
        // The most recently loaded scene becomes active, else the system scene.
        world.active = world.scenes.size() > 2 ? world.scenes.back().get() : world.scenes.at(0).get();
    }
    return true;
}

void SceneRegistry::Register(std::string address, std::function<void(Scene&)> build) {
    // Registering an address again replaces its builder.
    SceneBuilders()[std::move(address)] = std::move(build);
}

bool SceneRegistry::Has(std::string_view address) {
    return SceneBuilders().contains(address);
}

void SceneRegistry::Clear() {
    SceneBuilders().clear();
}

} // namespace engine

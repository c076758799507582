#pragma once
// Scenes: each owns its root objects. Loading is additive; scenes are built in code
// by builders registered under their address.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;

class Scene {
public:
    const std::string& Name() const { return _name; }
    bool IsLoaded() const { return _loaded; }
    int Handle() const { return _handle; }
    std::vector<GameObject*> GetRootGameObjects() const;
    int RootCount() const { return static_cast<int>(_roots.size()); }

    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

private:
    friend class SceneManager;
    friend class GameObject;
    friend class DestroyPass;
    friend class Transform;
    friend class Engine;
    Scene(std::string name, int handle);

    std::string _name;
    int _handle;
    bool _loaded = false;
    std::vector<std::unique_ptr<GameObject>> _roots;
};

class SceneManager {
public:
    static Scene& GetActiveScene();
    static bool SetActiveScene(Scene& s);
    static Scene* GetSceneByName(std::string_view n);
    static int SceneCount();
    static Scene& GetSceneAt(int i); // throws IndexOutOfRangeError
    static Scene& PersistentScene();
    static Scene& SystemScene();

    // Builds the registered scene and wakes every object in it (Awake and OnEnable of
    // all before any Start). Used by the asset layer's scene loads.
    static Scene* CreateScene(std::string_view address);
    // Destroys every object of the scene (the destroy pass runs inside the call) and
    // removes it. The system and persistent scenes are never unloaded.
    static bool UnloadScene(Scene& s);
};

class SceneRegistry {
public:
    static void Register(std::string address, std::function<void(Scene&)> build);
    static bool Has(std::string_view address);
    static void Clear();
};

} // namespace engine

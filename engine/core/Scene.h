#pragma once
// Scenes are built by code: a scene builder registered under the scene's name
// creates the scene's objects and wires them; Awake runs after it returns.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;

class Scene {
public:
    explicit Scene(std::string name, int buildIndex = -1) : name_(std::move(name)), buildIndex_(buildIndex) {}
    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    bool isLoaded() const { return loaded_; }
    const std::vector<GameObject*>& GetRootGameObjects() const { return roots_; }
    int rootCount() const { return static_cast<int>(roots_.size()); }

private:
    friend class SceneSystem;
    friend class Engine;
    friend class GameObject;
    friend class Transform;
    friend class Template;
    void AddRoot(GameObject* object);
    void RemoveRoot(GameObject* object);
    int RootIndex(const GameObject* object) const;

    std::string name_;
    int buildIndex_;
    bool loaded_ = true;
    std::vector<GameObject*> roots_;
};

// A background scene load. isDone turns true once the new scene is active.
struct AsyncOperation {
    std::string sceneName;
    float progress = 0;
    bool isDone = false;
    // While false the load stops at 0.9 and the old scene stays.
    bool allowSceneActivation = true;
    int framesLeft = 0;
};

using SceneBuilder = std::function<void()>;

// Owned by the Engine; reach it through the SceneManager facade.
class SceneSystem {
public:
    SceneSystem();
    ~SceneSystem();

    void Register(std::string name, SceneBuilder builder);
    bool Has(std::string_view name) const;
    void Load(std::string_view name);
    std::shared_ptr<AsyncOperation> LoadAsync(std::string_view name);
    Scene* activeScene() const { return active_; }
    Scene& persistentScene() { return *persistent_; }
    Scene& hiddenScene() { return *hidden_; }  // template prototypes; never updated
    std::vector<Scene*> loadedScenes() const;  // the active scene, then the persistent one
    void DontDestroyOnLoad(GameObject& object);

    // Frame step 1: a load whose time has come replaces the active scene.
    void ProcessPending();
    void AddLoadedListener(std::function<void(Scene&)> listener) { loadedListeners_.push_back(std::move(listener)); }

    // Tear down every scene (engine shutdown).
    void UnloadAll();

private:
    void Activate(const std::string& name);
    std::vector<std::pair<std::string, SceneBuilder>> builders_;
    std::unique_ptr<Scene> activeOwned_;
    Scene* active_ = nullptr;
    std::unique_ptr<Scene> persistent_;
    std::unique_ptr<Scene> hidden_;
    std::string pendingLoad_;
    std::vector<std::shared_ptr<AsyncOperation>> asyncLoads_;
    std::vector<std::function<void(Scene&)>> loadedListeners_;
};

// Scene functions of the running engine.
struct SceneManager {
    static void RegisterScene(std::string name, SceneBuilder builder);
    // At the start of the next frame.
    static void LoadScene(std::string_view name);
    // Loads over a few frames while the current scene keeps running; null for an unknown scene.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
    static Scene& GetActiveScene();
    static void DontDestroyOnLoad(GameObject& object);
    static bool HasScene(std::string_view name);
};

} // namespace engine

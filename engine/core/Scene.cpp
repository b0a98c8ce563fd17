/*
 * Keeps the registered scene builders and swaps the active scene when a requested load falls due.
 * Load and LoadAsync only record a request; ProcessPending later hands it to Activate, which
 * destroys the old roots, makes a new Scene and runs the builder between BeginBuild and EndBuild.
 * The persistent and hidden scenes are left out of that swap, and UnloadAll clears them too.
 * SceneManager forwards to the scene system of the current engine.
 */
#include "engine/core/Scene.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <algorithm>

namespace engine {

namespace {
constexpr int kBackgroundLoadFrames = 3;  // a background load takes this many frames before it can activate
}

// Doesn't take the object out of a former scene's list; the caller must call RemoveRoot there
// first.
void Scene::AddRoot(GameObject* object) {
    object->scene_ = this;
    roots_.push_back(object);
}

void Scene::RemoveRoot(GameObject* object) {
    roots_.erase(std::remove(roots_.begin(), roots_.end(), object), roots_.end());
    if (object->scene_ == this) object->scene_ = nullptr;
}

// An object that isn't a root here gives rootCount(), not -1.
int Scene::RootIndex(const GameObject* object) const {
    return static_cast<int>(std::find(roots_.begin(), roots_.end(), object) - roots_.begin());
}

SceneSystem::SceneSystem()
    : activeOwned_(std::make_unique<Scene>("Untitled")),
      persistent_(std::make_unique<Scene>("DontDestroyOnLoad")),
      hidden_(std::make_unique<Scene>("HiddenTemplates")) {
    active_ = activeOwned_.get();
}

SceneSystem::~SceneSystem() = default;

void SceneSystem::Register(std::string name, SceneBuilder builder) {
    for (auto& entry : builders_)
        if (entry.first == name) {
            // Replaced in place, so the positions in builders_, which become build indexes, don't
            // shift.
            entry.second = std::move(builder);
            return;
        }
    builders_.emplace_back(std::move(name), std::move(builder));
}

bool SceneSystem::Has(std::string_view name) const {
    return std::any_of(builders_.begin(), builders_.end(), [&](const auto& e) { return e.first == name; });
}

void SceneSystem::Load(std::string_view name) {
    if (!Has(name)) {
        Log::Error("Scene '" + std::string(name) + "' couldn't be loaded because it has not been registered");
        return;
    }
    // A second Load before the next ProcessPending overwrites the first, so only the last name is
    // activated.
    pendingLoad_ = std::string(name);
}

std::shared_ptr<AsyncOperation> SceneSystem::LoadAsync(std::string_view name) {
    if (!Has(name)) {
        Log::Error("Scene '" + std::string(name) + "' couldn't be loaded because it has not been registered");
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    op->sceneName = std::string(name);
    op->framesLeft = kBackgroundLoadFrames;
    asyncLoads_.push_back(op);
    return op;
}

std::vector<Scene*> SceneSystem::loadedScenes() const { return {active_, persistent_.get()}; }

void SceneSystem::DontDestroyOnLoad(GameObject& object) {
    // Scenes list roots only, so the whole tree moves, whichever of its objects was passed.
    GameObject& root = object.transform().root().gameObject();
    if (root.scene() == persistent_.get()) return;
    if (Scene* scene = root.scene()) scene->RemoveRoot(&root);
    persistent_->AddRoot(&root);
}

void SceneSystem::ProcessPending() {
    if (!pendingLoad_.empty()) {
        std::string name;
        // Emptied before Activate runs, so a Load made by the new scene's builder is kept for the
        // next call.
        name.swap(pendingLoad_);
        Activate(name);
    }
    for (std::size_t i = 0; i < asyncLoads_.size(); ++i) {
        // A copied pointer: it keeps the operation alive once its entry is erased. The erase comes
        // before Activate because the builder may call LoadAsync and change the list.
        auto op = asyncLoads_[i];
        if (op->framesLeft > 0) {
            --op->framesLeft;
            // With 3 frames, progress reads 0.3, 0.6 and 0.9 on successive calls, and activation
            // comes on the fourth at the earliest.
            op->progress = 0.9f * static_cast<float>(kBackgroundLoadFrames - op->framesLeft) / kBackgroundLoadFrames;
            continue;
        }
        if (!op->allowSceneActivation) continue;
        asyncLoads_.erase(asyncLoads_.begin() + static_cast<std::ptrdiff_t>(i));
        Activate(op->sceneName);
        op->progress = 1;
        op->isDone = true;
        break;  // one activation per frame
    }
}

void SceneSystem::Activate(const std::string& name) {
    Engine& engine = Engine::Current();
    const auto it = std::find_if(builders_.begin(), builders_.end(), [&](const auto& e) { return e.first == name; });
    if (it == builders_.end()) return;
    const SceneBuilder builder = it->second;  // the builder may register scenes

    // A copy, so changes to roots_ while trees are destroyed can't upset the loop.
    const std::vector<GameObject*> old = active_->GetRootGameObjects();
    for (GameObject* root : old)
        if (IsAlive(root)) engine.DestroyTree(*root);
    active_->loaded_ = false;

    // The build index is the place in registration order, so the third name registered gets 2. The
    // assignment frees the old Scene, and pointers to it must not be used afterwards.
    activeOwned_ = std::make_unique<Scene>(name, static_cast<int>(it - builders_.begin()));
    active_ = activeOwned_.get();
    engine.BeginBuild();
    builder();
    engine.EndBuild();
    // Listeners see the finished scene, but for a background load isDone is still false at this
    // point.
    for (auto& listener : loadedListeners_) listener(*active_);
}

void SceneSystem::UnloadAll() {
    Engine& engine = Engine::Current();
    for (Scene* scene : {active_, persistent_.get(), hidden_.get()}) {
        const std::vector<GameObject*> roots = scene->GetRootGameObjects();
        for (GameObject* root : roots)
            if (IsAlive(root)) engine.DestroyTree(*root);
    }
}

void SceneManager::RegisterScene(std::string name, SceneBuilder builder) {
    Engine::Current().scenes().Register(std::move(name), std::move(builder));
}
void SceneManager::LoadScene(std::string_view name) { Engine::Current().scenes().Load(name); }
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
    return Engine::Current().scenes().LoadAsync(name);
}
Scene& SceneManager::GetActiveScene() { return *Engine::Current().scenes().activeScene(); }
void SceneManager::DontDestroyOnLoad(GameObject& object) { Engine::Current().scenes().DontDestroyOnLoad(object); }
bool SceneManager::HasScene(std::string_view name) { return Engine::Current().scenes().Has(name); }

} // namespace engine

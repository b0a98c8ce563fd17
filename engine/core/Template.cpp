/*
 * Runs a template's builder, either for a fresh tree or for an inactive prototype that is parked
 * in the hidden scene and reused.
 */
#include "engine/core/Template.h"

#include "engine/core/Engine.h"

namespace engine {

GameObject& Template::Build() const { return builder_(); }

GameObject& Template::Prototype() const {
    // A prototype that has been destroyed reads as null here and is built again.
    if (GameObject* existing = prototype_.get()) return *existing;
    Engine& engine = Engine::Current();
    engine.BeginBuild();
    GameObject& root = builder_();
    root.SetActive(false);
    Scene* scene = root.scene();
    if (scene) scene->RemoveRoot(&root);
    engine.scenes().hiddenScene().AddRoot(&root);
    engine.EndBuild();
    prototype_ = Ref<GameObject>(&root);
    return root;
}

} // namespace engine

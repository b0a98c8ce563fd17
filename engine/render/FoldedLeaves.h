#pragma once
// Keeps an inactive object small. While the object is inactive, the plain drawn
// pieces below it (objects with only a MeshFilter and a MeshRenderer, no
// children, nothing holding a Ref to them or to their components) are folded
// into short records and their objects freed; when it is activated again they
// are made anew, with the same names, tags, layers, places, meshes, shared
// materials and enabled flags, in the same places among their siblings. Pieces
// something refers to, and everything else, stay as they are.
//
// Objects and components made anew have new instance ids and come later in the
// engine's creation order than they did.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class FoldedLeaves : public Component {
public:
    // Makes the folded pieces again now, active or not (for code about to
    // change the object's pieces while it is inactive).
    void Unfold();
    std::size_t foldedCount() const { return leaves_.size(); }

    void OnEnable() override { Unfold(); }
    void OnDisable() override;

private:
    struct Leaf {
        Ref<GameObject> parent;
        int siblingIndex = 0;
        std::shared_ptr<const std::string> name;
        std::shared_ptr<const std::string> tag;
        int layer = 0;
        bool active = true;
        bool filterEnabled = true;
        bool rendererEnabled = true;
        bool hasMesh = false;
        Mesh mesh;
        Vec3 position{0};
        Quat rotation{1, 0, 0, 0};
        Vec3 scale{1};
        std::vector<MaterialPtr> materials;
    };
    void Fold(GameObject& object);
    std::shared_ptr<const std::string> Intern(const std::string& text);

    std::vector<Leaf> leaves_;  // in the order they were taken out
    std::vector<std::shared_ptr<const std::string>> names_;
};

} // namespace engine

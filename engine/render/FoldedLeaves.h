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
#include <cstdint>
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
    // One folded piece, kept small: a lane folds dozens of them.
    struct Leaf {
        MaterialPtr material;                // the first; any further ones in extraMaterials
        std::uint32_t extraMaterials = kNone;  // index into extraMaterials_
        Mesh mesh;
        Vec3 position{0};
        Quat rotation{1, 0, 0, 0};
        Vec3 scale{1};
        std::int32_t layer = 0;
        std::uint16_t parent = 0;        // into parents_
        std::uint16_t siblingIndex = 0;
        std::uint16_t name = 0, tag = 0;  // into names_
        std::uint8_t flags = 0;
    };
    static constexpr std::uint32_t kNone = 0xffffffffu;
    enum : std::uint8_t { kActive = 1, kFilterEnabled = 2, kRendererEnabled = 4, kHasMesh = 8, kNoMaterials = 16 };
    void Fold(GameObject& object);
    std::uint16_t Intern(const std::string& text);

    std::vector<Leaf> leaves_;  // in the order they were taken out
    std::vector<std::string> names_;
    std::vector<Ref<GameObject>> parents_;
    std::vector<std::vector<MaterialPtr>> extraMaterials_;
};

} // namespace engine

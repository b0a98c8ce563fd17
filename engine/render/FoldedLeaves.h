#pragma once
// Keeps an inactive object small. While the object is inactive, the plain
// pieces below it are folded into records and their objects freed; when it is
// activated again they are made anew, with the same names, tags, layers,
// places, components and settings, in the same places among their siblings.
//
// A plain piece is an object whose components are only MeshFilters,
// MeshRenderers and BoxColliders, whose children are all plain pieces, and
// which nothing holds a Ref to (nor to any of its components). Whole plain
// groups fold with their pieces. Pieces something refers to, and everything
// else, stay as they are.
//
// The records of the pieces under one parent are shared, read-only, by every
// folded tree that holds the same pieces under a parent (the many copies of
// one decoration or lane template), so a folded tree costs little more than a
// list of the parents it folded pieces from.
//
// Objects and components made anew have new instance ids and come later in the
// engine's creation order than they did.
#include "engine/core/Component.h"

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

class FoldedLeaves : public Component {
public:
    // The folded pieces under one parent, as kept by the shared store.
    struct Block;

    // Makes the folded pieces again now, active or not (for code about to
    // change the object's pieces while it is inactive).
    void Unfold();
    // Objects folded away now, groups and their pieces alike.
    std::size_t foldedCount() const { return folded_; }

    void OnEnable() override { Unfold(); }
    void OnDisable() override;

    // Distinct blocks of records alive in the current engine's shared store.
    static std::size_t SharedBlockCount();

private:
    void Fold(GameObject& object);

    // Each parent that lost pieces, with the records of its pieces.
    std::vector<std::pair<Ref<GameObject>, std::shared_ptr<const Block>>> parents_;
    std::size_t folded_ = 0;
};

} // namespace engine

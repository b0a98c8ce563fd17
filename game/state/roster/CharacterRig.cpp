/*
 * Keeps the local pose each part had when added and writes it back on request, so parts must be
 * added before anything moves them.
 */
#include "game/state/roster/CharacterRig.h"

#include "engine/core/GameObject.h"

void CharacterRig::Add(engine::Transform& node) {
    joints_.push_back({node.gameObject().name(), engine::Ref<engine::Transform>(&node), node.localPosition(),
                       node.localRotation(), node.localScale()});
}

void CharacterRig::Rest() {
    for (const Joint& joint : joints_) {
        if (engine::Transform* node = joint.node.get()) {
            node->SetLocalPosition(joint.position);
            node->SetLocalRotation(joint.rotation);
            node->SetLocalScale(joint.scale);
        }
    }
}

// The pointer may dangle after a later Add, which can reallocate joints_.
const CharacterRig::Joint* CharacterRig::Find(std::string_view name) const {
    for (const Joint& joint : joints_)
        if (joint.name == name) return &joint;
    return nullptr;
}

#pragma once
// The parts of a character model that its animations move, with the pose each
// part was built in. Every animation pose starts from this rest pose, so a clip
// cut short by another never leaves a part out of place.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"

#include <string>
#include <string_view>
#include <vector>

class CharacterRig : public engine::Component {
public:
    struct Joint {
        std::string name;
        engine::Ref<engine::Transform> node;
        engine::Vec3 position{0, 0, 0};
        engine::Quat rotation{1, 0, 0, 0};
        engine::Vec3 scale{1, 1, 1};
    };

    // Records the node's current local pose as its rest pose.
    void Add(engine::Transform& node);
    // Puts every joint back in its rest pose.
    void Rest();
    const Joint* Find(std::string_view name) const;
    const std::vector<Joint>& joints() const { return joints_; }

    // An animator switched off half-way through a clip would leave the pose it had.
    void OnDisable() override { Rest(); }

private:
    std::vector<Joint> joints_;
};

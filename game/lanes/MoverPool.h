#pragma once
// The lanes' movers (carts, logs, lily pads, train cars) are made all the time
// and thrown away as they leave the lane. A lane takes one from here instead of
// instantiating its template, and the mover's own Destroy hands it back: it
// leaves the world exactly as a destroyed one does (Engine::MarkRecyclable).
// One taken again is first put back into the state a fresh instance of its
// template has (transforms, shown parts, enabled flags, volumes, animators and
// the mover's fields) and then enters the world as a new one would, so a run
// plays the same whether its movers are new or reused.
#include "engine/core/Engine.h"
#include "engine/core/Template.h"

#include <cstddef>
#include <vector>

class MoverPool final : public engine::Recycler {
public:
    // The running engine's pool.
    static MoverPool& Current();

    // A mover of that template, as engine::Instantiate(*source, position, rotation, parent) gives it.
    engine::GameObject& Take(const engine::TemplatePtr& source, const engine::Vec3& position,
                             const engine::Quat& rotation, engine::Transform* parent);

    // Movers waiting to be taken again.
    std::size_t ParkedCount() const;

    // Puts made back into the state a fresh instance has, read from prototype
    // (the template's never woken copy); false when the two trees differ in shape.
    static bool MakeFresh(engine::GameObject& made, const engine::GameObject& prototype);

    void Recycle(engine::GameObject& root, int key) override;

private:
    struct Kind {
        engine::TemplatePtr source;
        std::vector<engine::Ref<engine::GameObject>> parked;
    };
    int KindOf(const engine::TemplatePtr& source);

    std::vector<Kind> kinds_;
};

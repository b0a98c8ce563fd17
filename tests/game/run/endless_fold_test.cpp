// The endless course keeps every lane it passed, folded small while out of
// view: walking the window far ahead and back again brings each of the real
// lanes back exactly as it was, piece for piece.
#include "RunFixture.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/FoldedLeaves.h"
#include "engine/render/Renderer.h"
#include "game/levels/EndlessLevelGenerator.h"
#include "game/play/GameManager.h"

#include <cstring>
#include <sstream>

namespace {

std::string Bits(const float* values, int count) {
    std::ostringstream hex;
    for (int i = 0; i < count; ++i) {
        std::uint32_t word = 0;
        std::memcpy(&word, values + i, sizeof word);
        hex << std::hex << word << ',';
    }
    return hex.str();
}

void Describe(const engine::GameObject& o, std::ostringstream& out, int depth) {
    const engine::Transform& t = o.transform();
    out << std::string(static_cast<std::size_t>(depth), ' ') << o.name() << ' ' << o.tag() << ' ' << o.layer() << ' '
        << o.activeSelf() << ' ' << Bits(&t.localPosition()[0], 3) << Bits(&t.localRotation()[0], 4)
        << Bits(&t.localScale()[0], 3);
    if (const auto* r = o.GetComponent<engine::MeshRenderer>()) {
        out << " drawn " << r->enabled();
        for (const auto& m : r->materials()) out << ' ' << m.get();
    }
    if (const auto* f = o.GetComponent<engine::MeshFilter>(); f && f->mesh)
        out << " mesh " << static_cast<int>(f->mesh->kind) << Bits(&f->mesh->size[0], 3) << Bits(&f->mesh->center[0], 3);
    for (const auto& c : o.components())
        if (const auto* b = dynamic_cast<const engine::BoxCollider*>(c.get()))
            out << " box " << b->enabled() << b->isTrigger << Bits(&b->center[0], 3) << Bits(&b->size[0], 3);
    out << '\n';
    for (const engine::Transform* child : t.children()) Describe(child->gameObject(), out, depth + 1);
}

std::string DescribeLanes(const EndlessLevelGenerator& course, int count) {
    std::ostringstream out;
    for (int i = 0; i < count; ++i)
        if (const engine::GameObject* lane = course.segments[static_cast<std::size_t>(i)].get()) Describe(*lane, out, 0);
    return out.str();
}

TEST_F(GameRunTest, EndlessLanesLeftBehindComeBackPieceForPiece) {
    ReturningPlayer();
    bool checked = false;
    const std::vector<std::string> args{"--headless", "--content-dir", Content().string(), "--data-dir",
                                        (scratch / "data").string(), "--endless", "--seed", "5", "--frames", "200"};
    const int status = GameRun::Main(args, (scratch / "trinklets-hop").string(), [&] {
        GameManager* manager = GameManager::Instance();
        ASSERT_TRUE(manager && manager->endlessGenerator);
        EndlessLevelGenerator& course = *manager->endlessGenerator;
        const int lanes = 20;
        // Out of view ahead and behind alike, once they have been seen.
        for (float z = 0; z <= 10; z += 1) course.CullOffScreenSegments(z);
        const std::string seen = DescribeLanes(course, lanes);
        for (float z = 10; z <= 60; z += 1) course.CullOffScreenSegments(z);
        std::size_t folded = 0;
        for (int i = 0; i < lanes; ++i)
            if (auto* f = course.segments[static_cast<std::size_t>(i)]->GetComponent<engine::FoldedLeaves>())
                folded += f->foldedCount();
        EXPECT_GT(folded, 300u) << "the lanes passed hold their plain pieces and groups folded";
        for (float z = 60; z >= 0; z -= 1) course.CullOffScreenSegments(z);
        for (float z = 0; z <= 10; z += 1) course.CullOffScreenSegments(z);
        EXPECT_EQ(DescribeLanes(course, lanes), seen);
        checked = true;
    });
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(checked);
}

} // namespace

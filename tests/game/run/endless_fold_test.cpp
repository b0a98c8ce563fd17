// The endless course keeps every lane it passed, folded small while out of
// view: walking the window far ahead and back again brings each of the real
// lanes back exactly as it was, piece for piece, with each Ref a lane keeps to
// its own pieces pointing at the same place again.
#include "RunFixture.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/FoldedLeaves.h"
#include "engine/render/Renderer.h"
#include "game/lanes/Segment.h"
#include "game/levels/EndlessLevelGenerator.h"
#include "game/play/GameManager.h"

#include <algorithm>
#include <cstring>
#include <sstream>
#include <typeinfo>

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
    for (const auto& c : o.components()) {
        if (const auto* b = dynamic_cast<const engine::BoxCollider*>(c.get()))
            out << " box " << b->enabled() << b->isTrigger << Bits(&b->center[0], 3) << Bits(&b->size[0], 3);
        // Settings and state of what folds with its piece (a coin's spin and sparkle), byte for byte.
        std::string saved;
        if (const auto* own = dynamic_cast<const engine::FoldsWithPiece*>(c.get()); own && own->WriteFolded(saved)) {
            out << ' ' << typeid(*c).name() << ' ' << c->enabled();
            for (unsigned char byte : saved) out << std::hex << static_cast<int>(byte) << std::dec << '.';
        }
    }
    out << '\n';
    for (const engine::Transform* child : t.children()) Describe(child->gameObject(), out, depth + 1);
}

// Where each Ref a component lists points: a path of sibling indices and the component's kind.
struct DescribeRefs final : engine::PieceRefs {
    std::ostringstream* out = nullptr;
    void Visit(engine::Object* target, void*, void (*)(void*, engine::Object*)) override {
        const auto* object = dynamic_cast<const engine::GameObject*>(target);
        if (const auto* component = dynamic_cast<const engine::Component*>(target)) object = &component->gameObject();
        *out << " ->";
        if (!object) *out << "null";
        for (const engine::Transform* t = object ? &object->transform() : nullptr; t; t = t->parent())
            *out << ' ' << t->GetSiblingIndex();
        if (target) *out << ' ' << typeid(*target).name();
    }
};

void DescribeHeld(const engine::GameObject& o, std::ostringstream& out) {
    DescribeRefs refs;
    refs.out = &out;
    for (const auto& c : o.components())
        if (auto* holder = dynamic_cast<engine::HoldsPieces*>(c.get())) {
            out << o.name() << " holds";
            holder->ListPieces(refs);
            out << '\n';
        }
    for (const engine::Transform* child : o.transform().children()) DescribeHeld(child->gameObject(), out);
}

std::string DescribeLanes(const EndlessLevelGenerator& course, int count) {
    std::ostringstream out;
    for (int i = 0; i < count; ++i)
        if (const engine::GameObject* lane = course.segments[static_cast<std::size_t>(i)].get()) {
            Describe(*lane, out, 0);
            DescribeHeld(*lane, out);
        }
    return out.str();
}

// Objects made of nothing but a place, meshes, boxes and components that can
// be written down (coins), down to their last child.
bool PlainPiece(const engine::GameObject& o) {
    for (const auto& c : o.components()) {
        const std::type_info& kind = typeid(*c);
        std::string saved;
        const auto* own = dynamic_cast<const engine::FoldsWithPiece*>(c.get());
        if (kind != typeid(engine::Transform) && kind != typeid(engine::MeshFilter) &&
            kind != typeid(engine::MeshRenderer) && kind != typeid(engine::BoxCollider) && !(own && own->WriteFolded(saved)))
            return false;
    }
    for (const engine::Transform* child : o.transform().children())
        if (!PlainPiece(child->gameObject())) return false;
    return true;
}

int PlainPiecesLeft(const engine::GameObject& o) {
    int n = 0;
    for (const engine::Transform* child : o.transform().children())
        n += PlainPiece(child->gameObject()) ? 1 : PlainPiecesLeft(child->gameObject());
    return n;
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
        // Lanes in play from earlier frames until the window leaves them (pieces
        // made again inside this one frame still wait for their first update,
        // and the engine holds them till then).
        std::vector<int> inPlay;
        for (int i = 0; i < std::min(lanes, course.LaneCount()); ++i) inPlay.push_back(i);
        const auto keepActive = [&] {
            inPlay.erase(std::remove_if(inPlay.begin(), inPlay.end(),
                                        [&](int i) { return !course.segments[static_cast<std::size_t>(i)]->activeSelf(); }),
                         inPlay.end());
        };
        keepActive();
        // Out of view ahead and behind alike, once they have been seen.
        for (float z = 0; z <= 10; z += 1) {
            course.CullOffScreenSegments(z);
            keepActive();
        }
        const std::string seen = DescribeLanes(course, lanes);
        ASSERT_NE(seen.find("IdleSpin"), std::string::npos) << "coins among the lanes compared";
        for (float z = 10; z <= 60; z += 1) course.CullOffScreenSegments(z);
        std::size_t folded = 0;
        for (int i = 0; i < lanes; ++i)
            if (auto* f = course.segments[static_cast<std::size_t>(i)]->GetComponent<engine::FoldedLeaves>())
                folded += f->foldedCount();
        EXPECT_GT(folded, 300u) << "the lanes passed hold their plain pieces and groups folded";
        int plainLeft = 0;
        for (int i : inPlay) plainLeft += PlainPiecesLeft(*course.segments[static_cast<std::size_t>(i)]);
        EXPECT_EQ(plainLeft, 0) << "banks, spawn points, markings, hedges and coins fold too";
        EXPECT_GT(inPlay.size(), 5u);
        for (float z = 60; z >= 0; z -= 1) course.CullOffScreenSegments(z);
        for (float z = 0; z <= 10; z += 1) course.CullOffScreenSegments(z);
        EXPECT_EQ(DescribeLanes(course, lanes), seen);
        checked = true;
    });
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(checked);
}

} // namespace

// An inactive object's plain pieces and groups folded away and made again: the
// tree reads the same afterwards (names, order, places to the bit, meshes,
// shared materials, colliders, flags), what something refers to is never
// folded unless the component holding the Ref lists it (then it comes back
// bound to the piece made anew), equal pieces and groups share their records,
// and a tree destroyed while folded or while active goes cleanly.
#include "RenderTestSupport.h"
#include "engine/core/ComponentSet.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/FoldedLeaves.h"
#include "engine/render/Renderer.h"

#include <cstring>
#include <sstream>
#include <string>
#include <typeinfo>

using namespace engine;
using render_test::MakeMaterial;
using render_test::RenderFixture;

namespace {

// Writes a tree out as text, folds it, makes it again and compares the two texts. The trees hang
// under a lane with a FoldedLeaves component: SetActive(false) and a frame fold what may be
// folded, SetActive(true) and a frame bring it back. The frame after each switch comes before
// anything is checked. Folding destroys the objects, so references to folded pieces are dead
// afterwards, and the tests look them up again by name or through a Ref that was listed. Record
// counts are static on FoldedLeaves and cover the trees folded at that moment.
std::string Bits(const float* values, int count) {
    // The raw bytes are compared because float comparison is too forgiving: 0.0 and -0.0 are equal
    // as values but differ here.
    std::string out(static_cast<std::size_t>(count) * sizeof(float), '\0');
    std::memcpy(out.data(), values, out.size());
    std::ostringstream hex;
    // The cast to int prints the byte as a number and not as a character. The dot ends each byte,
    // since without padding 1 then 2 would read the same as 12.
    for (unsigned char c : out) hex << std::hex << static_cast<int>(c) << '.';
    return hex.str();
}

// Everything a frame or a script could read of a tree, in sibling order.
void Describe(const GameObject& o, std::ostringstream& out, int depth = 0) {
    const Transform& t = o.transform();
    // The indent is the depth in the tree, so a piece that comes back under the wrong parent
    // changes the text.
    out << std::string(static_cast<std::size_t>(depth), ' ') << o.name() << " tag=" << o.tag() << " layer=" << o.layer()
        << " active=" << o.activeSelf() << " p=" << Bits(&t.localPosition()[0], 3) << " r=" << Bits(&t.localRotation()[0], 4)
        << " s=" << Bits(&t.localScale()[0], 3);
    // An object without the component writes nothing, so a component lost or gained on the way
    // shows up as well as a changed value.
    if (const auto* f = o.GetComponent<MeshFilter>()) {
        out << " filter=" << f->enabled();
        if (f->mesh) out << " mesh=" << static_cast<int>(f->mesh->kind) << Bits(&f->mesh->size[0], 3) << Bits(&f->mesh->center[0], 3);
    }
    if (const auto* r = o.GetComponent<MeshRenderer>()) {
        out << " renderer=" << r->enabled();
        // The material's address is written, not its contents: an equal copy would look the same
        // on screen but would no longer be shared.
        for (const MaterialPtr& m : r->materials()) out << " mat=" << m.get();
    }
    // Goes through the component list because an object may hold several box colliders, and their
    // number and order should be compared too.
    for (const auto& c : o.components())
        if (const auto* b = dynamic_cast<const BoxCollider*>(c.get()))
            out << " box=" << b->enabled() << b->isTrigger << Bits(&b->center[0], 3) << Bits(&b->size[0], 3);
    out << "\n";
    // Children are written in sibling order, so two pieces that swap places make the texts differ.
    for (const Transform* child : t.children()) Describe(child->gameObject(), out, depth + 1);
}

std::string Describe(const GameObject& o) {
    std::ostringstream out;
    Describe(o, out);
    return out.str();
}

class FoldedLeavesTest : public RenderFixture {
protected:
    // Makes a drawn piece of the plainest kind: a transform, a sphere mesh and one material. The
    // mesh has uneven size and centre values so that a swapped or dropped number would show.
    GameObject& Piece(const char* name, Transform& parent, const MaterialPtr& material, const Vec3& at) {
        GameObject& o = GameObject::Create(name);
        // Parented first and without keeping the world place, so the position and rotation set
        // next are local to the parent.
        o.transform().SetParent(&parent, false);
        o.transform().SetLocalPosition(at);
        o.transform().SetLocalEulerAngles(Vec3(at.x * 13, 7, 0));  // a rotation with untidy bits
        o.AddComponent<MeshFilter>(Mesh{PrimitiveKind::Sphere, Vec3(0.3f, 0.7f, 0.1f), Vec3(0.1f, 0, 0)});
        o.AddComponent<MeshRenderer>(std::vector<MaterialPtr>{material});
        return o;
    }
    // Counts renderers in the whole engine, not in one tree, so compare it with a count taken
    // earlier or with a known empty scene.
    std::size_t DrawnCount() { return engine.Extension<ComponentSetOf<MeshRenderer>>().size(); }
};

TEST_F(FoldedLeavesTest, AFoldedTreeComesBackAsItWas) {
    const MaterialPtr red = MakeMaterial("Standard", Vec4(1, 0, 0, 1));
    const MaterialPtr blue = MakeMaterial("Unlit", Vec4(0, 0, 1, 1));
    GameObject& lane = GameObject::Create("Lane");
    lane.AddComponent<FoldedLeaves>();
    GameObject& group = GameObject::Create("Group");
    group.transform().SetParent(&lane.transform(), false);
    // This Ref sits in the test and no component lists it, which is what keeps the group from
    // folding.
    const Ref<GameObject> groupRef = &group;  // kept: only its pieces fold
    // A plain group: folds whole, with its collider and its pieces.
    GameObject& plain = GameObject::Create("Plain");
    plain.transform().SetParent(&lane.transform(), false);
    plain.transform().SetLocalPosition(Vec3(0.1f, 0.2f, 0.3f));
    auto& box = plain.AddComponent<BoxCollider>();
    box.isTrigger = true;
    box.center = Vec3(0.5f, 0, 0.25f);
    box.size = Vec3(1, 2, 3);
    // A second collider on the same object, switched off: both must come back, each with its own
    // state.
    plain.AddComponent<BoxCollider>().SetEnabled(false);
    Piece("Inner", plain.transform(), blue, Vec3(7, 0, 0));
    Piece("Inner", plain.transform(), red, Vec3(8, 0, 0)).SetActive(false);
    Piece("Tile", lane.transform(), red, Vec3(1, 0, 0));
    Piece("Tile", group.transform(), blue, Vec3(2, 0, 0)).SetTag("Water");
    Piece("Hidden", group.transform(), red, Vec3(3, 0, 0)).SetActive(false);
    // Stands between pieces that fold, so those made again have to be put back on both sides of it
    // and not just added at the end.
    GameObject& kept = Piece("Kept", lane.transform(), red, Vec3(4, 0, 0));
    const Ref<GameObject> keptRef = &kept;  // something refers to it: never folded
    Piece("Dim", lane.transform(), blue, Vec3(5, 0.5f, 0)).GetComponent<MeshRenderer>()->SetEnabled(false);
    Piece("Last", group.transform(), blue, Vec3(6, 0, 0)).SetLayer(5);
    // The tree is described after a frame, so both texts are taken from a tree that has run.
    Frame();
    const std::string before = Describe(lane);
    const std::size_t drawnBefore = DrawnCount();
    const std::size_t collidersBefore = engine.physics().colliderCount();

    // The second round folds pieces that were themselves made from records, so a loss that builds
    // up from one fold to the next would show.
    for (int round = 0; round < 2; ++round) {
        lane.SetActive(false);
        Frame();
        // Eight: Plain with its two Inner pieces, the lane's Tile and Dim, and the Tile, Hidden
        // and Last below the group. Group and Kept are not among them.
        EXPECT_EQ(lane.GetComponent<FoldedLeaves>()->foldedCount(), 8u) << "round " << round;
        EXPECT_EQ(lane.transform().childCount(), 2) << "the group and the piece referred to stay";
        // The child list must shrink its storage as well as its size. Otherwise a folded tree
        // would go on holding the memory of its former children.
        EXPECT_EQ(lane.transform().children().capacity(), 2u) << "and the room of the pieces gone is given back";
        EXPECT_TRUE(keptRef);
        lane.SetActive(true);
        Frame();
        EXPECT_EQ(lane.GetComponent<FoldedLeaves>()->foldedCount(), 0u);
        EXPECT_EQ(Describe(lane), before) << "round " << round;
        EXPECT_EQ(DrawnCount(), drawnBefore) << "the pieces made again are drawn again";
        EXPECT_EQ(engine.physics().colliderCount(), collidersBefore) << "and their colliders collide again";
    }
}

TEST_F(FoldedLeavesTest, EqualPiecesShareTheirRecords) {
    const MaterialPtr red = MakeMaterial("Standard", Vec4(1, 0, 0, 1));
    const MaterialPtr blue = MakeMaterial("Standard", Vec4(0, 0, 1, 1));
    // Three lanes: two alike, one whose last piece differs only by its material.
    std::vector<GameObject*> lanes;
    for (int i = 0; i < 3; ++i) {
        GameObject& lane = GameObject::Create("Lane");
        lane.AddComponent<FoldedLeaves>();
        // The root itself is not folded, so its own place must not stop two lanes from sharing.
        lane.transform().SetLocalPosition(Vec3(0, 0, static_cast<float>(i)));  // the lanes' own places differ
        for (int x = 0; x < 4; ++x)
            Piece("Tile", lane.transform(), i == 2 && x == 3 ? blue : red, Vec3(static_cast<float>(x), 0, 0));
        lanes.push_back(&lane);
    }
    Frame();
    const std::string before = Describe(*lanes[2]);
    for (GameObject* lane : lanes) lane->SetActive(false);
    Frame();
    // The first two lanes hold the same four pieces and share one block. The third has a blue last
    // tile and needs its own.
    EXPECT_EQ(FoldedLeaves::SharedBlockCount(), 2u);
    lanes[0]->SetActive(true);
    lanes[1]->SetActive(true);
    Frame();
    EXPECT_EQ(FoldedLeaves::SharedBlockCount(), 1u) << "a block goes with the last tree holding it";
    lanes[2]->SetActive(true);
    Frame();
    EXPECT_EQ(Describe(*lanes[2]), before);
    // Once the last tree is active again no block is left, so records do not pile up over a
    // session.
    EXPECT_EQ(FoldedLeaves::SharedBlockCount(), 0u);
}

TEST_F(FoldedLeavesTest, DestroyingAFoldedOrActiveTreeLeavesNothingBehind) {
    const MaterialPtr red = MakeMaterial("Standard", Vec4(1, 0, 0, 1));
    // Taken before any lane exists, so an object left behind in either round makes the later count
    // larger.
    const std::size_t objectsBefore = engine.objectCount();
    // A folded tree's pieces exist as records and an active tree's as objects. Destroying the lane
    // has to clean up in both states.
    for (bool foldFirst : {true, false}) {
        GameObject& lane = GameObject::Create("Lane");
        lane.AddComponent<FoldedLeaves>();
        for (int i = 0; i < 4; ++i) Piece("Tile", lane.transform(), red, Vec3(static_cast<float>(i), 0, 0));
        Frame();
        if (foldFirst) {
            lane.SetActive(false);
            Frame();
        }
        Destroy(lane);
        // The count is read after a frame, which gives the destruction time to be carried out.
        Frame();
        EXPECT_EQ(engine.objectCount(), objectsBefore) << (foldFirst ? "folded" : "active");
        EXPECT_EQ(DrawnCount(), 0u);
    }
}

// Keeps Refs to pieces of its own tree, as a lane keeps its banks and spawn points.
class PieceHolder : public Component, public HoldsPieces {
public:
    // Holds one Ref for each case the folding must tell apart: an object, a component, a list, a
    // target outside the tree, null, and a piece also held by something unlisted.
    Ref<GameObject> group;
    Ref<MeshRenderer> surface;
    std::vector<Ref<Transform>> marks;
    Ref<GameObject> elsewhere;  // outside the tree
    Ref<GameObject> none;
    Ref<GameObject> stays;  // a piece something else refers to as well

    // Hands over the Refs themselves, so they can be let go at folding and set again at unfolding.
    // A Ref left out of this list keeps its piece from being folded.
    void ListPieces(PieceRefs& refs) override {
        refs(group), refs(surface), refs(marks), refs(elsewhere), refs(none), refs(stays);
    }
};

// Where a Ref points: the object's path of names from the root, and the component's kind.
template <class T> std::string Where(const Ref<T>& ref) {
    // Null is a result to compare like any other, because the Ref that starts out null has to stay
    // so.
    if (!ref) return "null";
    const Object* target = ref.get();
    // Tells an object from a component at run time. A component is described by the object it sits
    // on plus its type name.
    const auto* object = dynamic_cast<const GameObject*>(target);
    std::string kind = "object";
    if (!object) {
        object = &static_cast<const Component*>(target)->gameObject();
        kind = typeid(*target).name();
    }
    std::string path;
    // Climbs from the target to the root and puts each name in front. The sibling index separates
    // pieces of the same name, as in "Group#1/Tile#0/".
    for (const Transform* t = &object->transform(); t; t = t->parent())
        path = t->gameObject().name() + "#" + std::to_string(t->GetSiblingIndex()) + "/" + path;
    return path + " " + kind;
}

// Joins the holder's Refs in a fixed order, so that one string comparison covers every binding.
std::string Where(const PieceHolder& holder) {
    std::string out = Where(holder.group) + "; " + Where(holder.surface) + "; ";
    for (const auto& mark : holder.marks) out += Where(mark) + "; ";
    return out + Where(holder.elsewhere) + "; " + Where(holder.none) + "; " + Where(holder.stays);
}

TEST_F(FoldedLeavesTest, PiecesItsOwnComponentsListFoldAndComeBackBound) {
    const MaterialPtr red = MakeMaterial("Standard", Vec4(1, 0, 0, 1));
    GameObject& outside = Piece("Elsewhere", GameObject::Create("Outside").transform(), red, Vec3(9, 0, 0));
    GameObject& lane = GameObject::Create("Lane");
    auto& holder = lane.AddComponent<PieceHolder>();
    lane.AddComponent<FoldedLeaves>();
    GameObject& kept = Piece("Kept", lane.transform(), red, Vec3(4, 0, 0));
    const Ref<GameObject> keptRef = &kept;  // not listed: never folded
    GameObject& group = GameObject::Create("Group");
    group.transform().SetParent(&lane.transform(), false);
    Piece("Tile", group.transform(), red, Vec3(1, 0, 0));
    GameObject& inner = GameObject::Create("Inner");
    inner.transform().SetParent(&group.transform(), false);
    GameObject& deep = Piece("Deep", inner.transform(), red, Vec3(2, 0, 0));
    for (const char* name : {"MarkA", "MarkB"}) {
        GameObject& mark = GameObject::Create(name);
        mark.transform().SetParent(&lane.transform(), false);
        // The fifth letter of the name decides the side: MarkA goes to x -1 and MarkB to x 1. The
        // marks have no mesh or renderer and still fold.
        mark.transform().SetLocalPosition(Vec3(name[4] == 'A' ? -1.0f : 1.0f, 0, 0));
        holder.marks.emplace_back(&mark.transform());
    }
    holder.group = &group;
    // A Ref to a component, two levels down. It has to come back bound to the renderer on the new
    // object, not to the object itself.
    holder.surface = deep.GetComponent<MeshRenderer>();
    holder.elsewhere = &outside;
    // The same piece is also held by keptRef, which is not listed, and one unlisted Ref is enough
    // to keep it.
    holder.stays = &kept;
    Frame();
    const std::string before = Describe(lane);
    const std::string boundBefore = Where(holder);
    for (int round = 0; round < 2; ++round) {
        lane.SetActive(false);
        Frame();
        // Six: Group, Tile, Inner, Deep, MarkA and MarkB.
        EXPECT_EQ(lane.GetComponent<FoldedLeaves>()->foldedCount(), 6u) << "the group with its pieces and both marks; round " << round;
        EXPECT_EQ(lane.transform().childCount(), 1) << "only the piece an unlisted Ref holds stays";
        EXPECT_TRUE(keptRef);
        EXPECT_FALSE(holder.group || holder.surface || holder.marks[0] || holder.marks[1]) << "let go while folded";
        EXPECT_EQ(holder.elsewhere.get(), &outside) << "a Ref out of the tree is left alone";
        EXPECT_EQ(holder.stays.get(), &kept) << "one to a piece that stays keeps pointing at it";
        lane.SetActive(true);
        Frame();
        EXPECT_EQ(Describe(lane), before) << "round " << round;
        // Addresses cannot be compared here, as the pieces are new objects. The path of names and
        // indices is what must match.
        EXPECT_EQ(Where(holder), boundBefore) << "round " << round;
    }
}

TEST_F(FoldedLeavesTest, HoldersThatPointAtDifferentPlacesKeepTheirOwnBindings) {
    const MaterialPtr red = MakeMaterial("Standard", Vec4(1, 0, 0, 1));
    std::vector<PieceHolder*> holders;
    for (int before = 0; before < 3; ++before) {
        GameObject& lane = GameObject::Create("Lane");
        auto& holder = lane.AddComponent<PieceHolder>();
        lane.AddComponent<FoldedLeaves>();
        // The same pieces, the held one after `before` others.
        for (int i = 0; i < 3; ++i) {
            // The pieces are alike except for the name, so little besides the held one's position
            // separates the three lanes.
            GameObject& piece = Piece(i == before ? "Held" : "Other", lane.transform(), red, Vec3(0, 0, 0));
            if (i == before) holder.group = &piece;
        }
        holders.push_back(&holder);
    }
    Frame();
    // The three lanes are folded at the same time, so their records exist together and a binding
    // shared by mistake would show as the wrong index below.
    for (PieceHolder* holder : holders) holder->gameObject().SetActive(false);
    Frame();
    for (PieceHolder* holder : holders) holder->gameObject().SetActive(true);
    Frame();
    for (int before = 0; before < 3; ++before) {
        const PieceHolder& holder = *holders[static_cast<std::size_t>(before)];
        // Stops the test before the next lines dereference a Ref that was not bound again.
        ASSERT_TRUE(holder.group) << before;
        EXPECT_EQ(holder.group->name(), "Held") << before;
        EXPECT_EQ(holder.group->transform().GetSiblingIndex(), before);
    }
}

TEST_F(FoldedLeavesTest, ARefWhosePieceCannotBeFoundAgainStaysNullRatherThanPointingAtAnother) {
    const MaterialPtr red = MakeMaterial("Standard", Vec4(1, 0, 0, 1));
    GameObject& lane = GameObject::Create("Lane");
    auto& holder = lane.AddComponent<PieceHolder>();
    lane.AddComponent<FoldedLeaves>();
    // Kept groups (something refers to each); the lamp below the second one folds.
    std::vector<Ref<GameObject>> kept;
    for (const char* name : {"First", "Signal", "Third"}) {
        GameObject& group = GameObject::Create(name);
        group.transform().SetParent(&lane.transform(), false);
        // No component lists these Refs, so the three groups stay in place while the lane is
        // folded.
        kept.emplace_back(&group);
    }
    // The holder's listed Ref is the only one to the lamp, so the lamp folds and the Ref is let
    // go.
    holder.group = &Piece("Lamp", kept[1]->transform(), red, Vec3(0, 0, 0));
    // A piece that stays, in the same place under the third group as the lamp has under the
    // second. It is there to be mistaken for the lamp.
    kept.emplace_back(&Piece("Other", kept[2]->transform(), red, Vec3(0, 0, 0)));
    Frame();
    lane.SetActive(false);
    Frame();
    // The groups' indices change from 1 and 2 to 0 and 1. "First piece of group 1" meant the lamp
    // before and now leads to Other.
    Destroy(*kept[0]);  // while folded, the groups after it move up one place
    Frame();
    lane.SetActive(true);
    Frame();
    // Null can be tested for, while a Ref to the wrong piece would go unnoticed. Only the binding
    // is lost, as the next check shows.
    EXPECT_FALSE(holder.group) << "not the piece now standing where the lamp's place was";
    EXPECT_TRUE(kept[1]->transform().Find("Lamp")) << "the lamp itself is made again under its group";
}

// Folds with its piece: a setting, a state that changes as it runs, and a Ref
// to a piece below it, as a coin's spinner and sparkle have.
class Wobble : public Component, public HoldsPieces, public FoldsWithPiece {
public:
    float speed = 1;
    Ref<GameObject> tip;
    bool canWrite = true;
    int phase() const { return phase_; }
    // A fixed step per update makes the phase a count of the frames run, so a restart from zero or
    // a missed frame can be seen in its value.
    void Update() override { phase_ += 3; }

    void ListPieces(PieceRefs& refs) override { refs(tip); }
    // The return value decides: false means the component cannot be written down and its piece has
    // to stay, whatever has already been added to the text.
    bool WriteFolded(std::string& saved) const override {
        // The order and types here must match the reads in FoldedMaker, since the saved bytes
        // carry no names.
        Write(saved, speed);
        Write(saved, phase_);
        return canWrite;
    }
    // The maker captures nothing, so it depends on the saved text alone and not on the component
    // that was destroyed. The Ref is not part of that text: it is bound again through ListPieces.
    Maker FoldedMaker() const override {
        return [](GameObject& object, std::string_view saved) -> Component& {
            auto& made = object.AddComponent<Wobble>();
            // Speed first, then phase, as written. Swapped, the bytes of a float would be taken
            // for an int.
            Read(saved, made.speed);
            Read(saved, made.phase_);
            return made;
        };
    }
private:
    int phase_ = 0;
};

TEST_F(FoldedLeavesTest, AComponentThatWritesItselfDownFoldsWithItsPiece) {
    const MaterialPtr red = MakeMaterial("Standard", Vec4(1, 0, 0, 1));
    for (bool canWrite : {true, false}) {
        GameObject& lane = GameObject::Create("Lane");
        lane.AddComponent<FoldedLeaves>();
        GameObject& coin = GameObject::Create("Coin");
        coin.transform().SetParent(&lane.transform(), false);
        coin.AddComponent<BoxCollider>().isTrigger = true;
        auto& wobble = coin.AddComponent<Wobble>();
        wobble.speed = 2.5f;
        wobble.canWrite = canWrite;
        wobble.tip = &Piece("Tip", coin.transform(), red, Vec3(1, 0, 0));
        Frame();
        Frame();
        // Copied out as a number, because in the first round the component is destroyed by the
        // fold and the reference to it dies.
        const int phase = wobble.phase();
        ASSERT_GT(phase, 0);
        const std::string before = Describe(lane);
        lane.SetActive(false);
        Frame();
        // When the coin cannot be written down it stays as an object, but that does not hold back
        // the tip below it.
        EXPECT_EQ(lane.GetComponent<FoldedLeaves>()->foldedCount(), canWrite ? 2u : 1u)
            << (canWrite ? "the coin with its tip" : "only the tip: the coin cannot be written down");
        lane.SetActive(true);
        Frame();  // the one made again starts, then runs once
        // The text says nothing about Wobble, which is why its speed, phase and Ref are checked
        // separately below.
        EXPECT_EQ(Describe(lane), before);
        const Transform* made = lane.transform().Find("Coin");
        ASSERT_TRUE(made);
        const auto* again = made->gameObject().GetComponent<Wobble>();
        ASSERT_TRUE(again);
        EXPECT_EQ(again->speed, 2.5f);
        // One update has run since the tree came back, adding 3. This holds in both rounds, since
        // a coin that stayed does not run while its lane is inactive.
        EXPECT_EQ(again->phase(), phase + 3) << "it goes on from where it was";
        ASSERT_TRUE(again->tip);
        EXPECT_EQ(&again->tip->transform(), made->Find("Tip")) << "its Ref points at its piece made anew";
        // Cleared away before the next round, which builds its own lane.
        Destroy(lane);
        Frame();
    }
}

TEST_F(FoldedLeavesTest, PiecesThatDifferOnlyInWhatTheirComponentsWriteKeepTheirOwnRecords) {
    std::vector<GameObject*> lanes;
    // The coins have the same name, place and components. Speed alone separates them, and it
    // exists only in the text that Wobble writes.
    for (float speed : {1.0f, 4.0f}) {
        GameObject& lane = GameObject::Create("Lane");
        lane.AddComponent<FoldedLeaves>();
        GameObject& coin = GameObject::Create("Coin");
        coin.transform().SetParent(&lane.transform(), false);
        coin.AddComponent<Wobble>().speed = speed;
        lanes.push_back(&lane);
    }
    Frame();
    for (GameObject* lane : lanes) lane->SetActive(false);
    // Both are folded before either comes back. If the written text were left out when records are
    // compared, the coins would share one and return with the same speed.
    Frame();
    for (GameObject* lane : lanes) lane->SetActive(true);
    Frame();
    std::vector<float> speeds;
    // Looked up by name, since the coins made at the start are gone.
    for (GameObject* lane : lanes) speeds.push_back(lane->transform().Find("Coin")->gameObject().GetComponent<Wobble>()->speed);
    EXPECT_EQ(speeds, (std::vector<float>{1.0f, 4.0f}));
}

TEST_F(FoldedLeavesTest, EqualGroupsShareTheirRecordsInTreesThatDiffer) {
    const MaterialPtr red = MakeMaterial("Standard", Vec4(1, 0, 0, 1));
    const MaterialPtr blue = MakeMaterial("Standard", Vec4(0, 0, 1, 1));
    // Two lanes with the same group of three tiles, and one loose tile each that differs.
    for (int i = 0; i < 2; ++i) {
        GameObject& lane = GameObject::Create("Lane");
        lane.AddComponent<FoldedLeaves>();
        GameObject& group = GameObject::Create("Group");
        group.transform().SetParent(&lane.transform(), false);
        for (int x = 0; x < 3; ++x) Piece("Tile", group.transform(), red, Vec3(static_cast<float>(x), 0, 0));
        // The loose tile is red in one lane and blue in the other, so the lanes as wholes differ
        // and sharing has to happen at the level of the group.
        Piece("Loose", lane.transform(), i == 0 ? red : blue, Vec3(5, 0, 0));
        Frame();
        // The lanes fold in different frames, so the second has to find the group's records
        // already made for the first.
        lane.SetActive(false);
        Frame();
    }
    // Without sharing there would be ten, five per lane. The three tiles inside the group keep
    // separate records because their places differ.
    EXPECT_EQ(FoldedLeaves::SharedPieceCount(), 6u) << "the group, its three tiles, two loose tiles";
    // Without sharing there would be four, as each lane would bring its own copy of the group's
    // list.
    EXPECT_EQ(FoldedLeaves::SharedBlockCount(), 3u) << "each lane's list, and the group's";
}

} // namespace

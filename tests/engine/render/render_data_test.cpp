// Shaders by name, materials, mesh descriptions and the renderer components.
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "support/EngineTest.h"

#include <string>

using namespace engine;
using testing_support::EngineTest;

namespace {

// Lookups in this table use names that Find knows without a Register call here. A trait left out
// of the table, lit, is checked for Unlit alone at the end.
TEST(ShaderTest, TheCharacterShadersAndPlainOnesAreKnownByName) {
    struct Case {
        const char* name;
        bool greyscale;
        bool transparent;
    };
    const Case cases[] = {
        {"Standard", false, false},
        {"Standard", false, false},
        {"Transparent", false, true},
        {"Greyscale", true, false},
        {"Greyscale", true, false},
        {"Greyscale/Transparent", true, true},
        {"Standard", false, false},
        {"Unlit", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShaderPtr shader = Shader::Find(c.name);
        // The lines below dereference the shader, so a failed lookup has to end the test here.
        ASSERT_NE(shader, nullptr);
        EXPECT_EQ(shader->name(), c.name);
        EXPECT_EQ(shader->traits().greyscale, c.greyscale);
        EXPECT_EQ(shader->traits().transparent, c.transparent);
        EXPECT_EQ(Shader::Find(c.name), shader) << "one object per name";
    }
    EXPECT_FALSE(Shader::Find("Unlit")->traits().lit);
}

TEST(ShaderTest, UnknownNamesGiveNullUntilRegistered) {
    // Matching is exact: letter case and a trailing space both count. Test/Sparkle has to be
    // looked up before the Register call below, which makes the name known.
    for (const char* name : {"", "standard", "Standard ", "Test/Sparkle"})
        EXPECT_EQ(Shader::Find(name), nullptr) << '"' << name << '"';

    // The second of the three traits is transparent, which the check below reads back.
    ShaderPtr made = Shader::Register("Test/Sparkle", ShaderTraits{false, true, false});
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(Shader::Find("Test/Sparkle"), made);
    EXPECT_TRUE(made->traits().transparent);
    // Registering an existing name keeps what is there, so materials holding it stay valid.
    EXPECT_EQ(Shader::Register("Test/Sparkle"), made);
    EXPECT_TRUE(Shader::Find("Test/Sparkle")->traits().transparent);
    EXPECT_EQ(Shader::Register("Standard"), Shader::Find("Standard"));
}

// The copy is compared first and changed afterwards, so the last two checks show that writing to
// it leaves the original alone. Both hold the same shader object until the copy is pointed at
// another.
TEST(MaterialTest, CloneIsASeparateMaterialWithTheSameSettings) {
    Material original("Skin", Shader::Find("Standard"), Vec4(0.2f, 0.9f, 0.5f, 1));
    original.texture = "dots";
    MaterialPtr copy = original.Clone();
    EXPECT_EQ(copy->name, "Skin");
    EXPECT_EQ(copy->shader, original.shader);
    EXPECT_EQ(copy->color, original.color);
    EXPECT_EQ(copy->texture, "dots");
    copy->shader = Shader::Find("Greyscale");
    copy->color.r = 0;
    EXPECT_EQ(original.shader->name(), "Standard");
    EXPECT_FLOAT_EQ(original.color.r, 0.2f);
}

// Case is ignored but the whole word must match: "box " and "boxes" give no kind, so nothing is
// trimmed and a prefix is not enough.
TEST(MeshTest, ShapeKindsParseWhateverTheirCase) {
    struct Case {
        const char* word;
        std::optional<PrimitiveKind> kind;
    };
    const Case cases[] = {
        {"box", PrimitiveKind::Box},         {"Sphere", PrimitiveKind::Sphere}, {"CYLINDER", PrimitiveKind::Cylinder},
        {"cone", PrimitiveKind::Cone},       {"capsule", PrimitiveKind::Capsule}, {"Quad", PrimitiveKind::Quad},
        {"pyramid", std::nullopt},           {"", std::nullopt},                {"box ", std::nullopt},
        {"boxes", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Mesh::ParseKind(c.word), c.kind) << '"' << c.word << '"';
        // Words without a kind have no name to read back, and dereferencing an empty optional is
        // undefined.
        if (c.kind) {
            EXPECT_EQ(Mesh::ParseKind(Mesh::KindName(*c.kind)), c.kind) << "names read back";
        }
    }
}

class RendererTest : public EngineTest {};

// The first slot is the one SetMaterial writes. On an empty list it creates that slot, giving {a};
// on {a, b} it swaps in c and gives {c, b}. material() reads the same slot and is null while the
// list is empty.
TEST_F(RendererTest, SetMaterialReplacesTheFirstAndKeepsTheRest) {
    auto a = std::make_shared<Material>("A");
    auto b = std::make_shared<Material>("B");
    auto c = std::make_shared<Material>("C");
    GameObject& object = GameObject::Create("Tile");
    auto& renderer = object.AddComponent<MeshRenderer>();
    EXPECT_EQ(renderer.material(), nullptr);
    renderer.SetMaterial(a);
    EXPECT_EQ(renderer.materials(), (std::vector<MaterialPtr>{a}));
    renderer.SetMaterials({a, b});
    renderer.SetMaterial(c);
    EXPECT_EQ(renderer.materials(), (std::vector<MaterialPtr>{c, b}));
    EXPECT_EQ(renderer.material(), c);
}

// The search from the root has to go down two levels and match derived types. Passing true also
// counts the trail, whose object is inactive, giving 2; false leaves just the MeshRenderer, giving
// 1. The MeshFilter is not a Renderer and adds nothing.
TEST_F(RendererTest, RenderersOfEveryKindAreFoundThroughTheBase) {
    struct TrailRenderer : Renderer {};
    GameObject& root = GameObject::Create("Model");
    GameObject& body = GameObject::Create("Body");
    body.transform().SetParent(&root.transform(), false);
    body.AddComponent<MeshFilter>(Mesh{PrimitiveKind::Sphere, Vec3(0.5f), Vec3(0)});
    body.AddComponent<MeshRenderer>();
    GameObject& trail = GameObject::Create("Trail");
    trail.transform().SetParent(&body.transform(), false);
    trail.AddComponent<TrailRenderer>();
    trail.SetActive(false);

    EXPECT_EQ(root.GetComponentsInChildren<Renderer>(true).size(), 2u);
    EXPECT_EQ(root.GetComponentsInChildren<Renderer>(false).size(), 1u);
    // The mesh is optional, so its presence is asserted before the kind is read through it.
    ASSERT_TRUE(body.GetComponent<MeshFilter>()->mesh.has_value());
    EXPECT_EQ(body.GetComponent<MeshFilter>()->mesh->kind, PrimitiveKind::Sphere);
}

} // namespace

// What a frame draws, before any GPU is involved: which renderers, in which
// batches, in which order.
#include "RenderTestSupport.h"
#include "engine/render/DrawList.h"

using namespace engine;
using render_test::MakeCamera;
using render_test::MakeMaterial;
using render_test::MakeShape;
using render_test::RenderFixture;

namespace {

// Places a few shapes in a scene, has DrawList::Build work out one frame and reads the passes,
// batches and instances it wrote. A pass is one camera's share of the batches, and a batch is a
// run of instances given by firstInstance and instanceCount. The tests tell instances apart by the
// fourth column of their model matrix, which holds the world position. The camera looks along +z,
// so a larger z is farther away. A list is a snapshot: the scene has to be complete before Build
// is called, and a later change needs another Build.
class DrawListTest : public RenderFixture {
protected:
    // The default size gives a 4:3 view, which decides what falls outside it at the sides.
    DrawList Build(int width = 320, int height = 240) {
        DrawList list;
        list.Build(engine, width, height);
        return list;
    }
};

TEST_F(DrawListTest, ThousandBoxesOfTwoLooksAreTwoBatches) {
    // The boxes form a grid with x from -20 to 19 and y from -12 to 12, at z 10. From z -30 they
    // are 40 units away, so the whole grid is in view and nothing is culled.
    MakeCamera(Vec3(0, 0, -30));
    const MaterialPtr red = MakeMaterial("Standard", Vec4(1, 0, 0, 1));
    const MaterialPtr grey = MakeMaterial("Greyscale", Vec4(0, 1, 0, 1));
    for (int i = 0; i < 1000; ++i)
        MakeShape(PrimitiveKind::Box, Vec3(i % 40 - 20, i / 40 - 12, 10), i % 2 ? red : grey, Vec3(0.5f));
    const DrawList list = Build();
    ASSERT_EQ(list.passes.size(), 1u);
    EXPECT_EQ(list.batches.size(), 2u);
    EXPECT_EQ(list.instances.size(), 1000u);
    int total = 0;
    // Adding up the counts shows that the two batches account for the 1000 instances between them,
    // not merely that there are two.
    for (const DrawBatch& batch : list.batches) total += batch.instanceCount;
    EXPECT_EQ(total, 1000);
}

TEST_F(DrawListTest, ShadersSharingAProgramShareABatch) {
    MakeCamera(Vec3(0, 0, -10));
    // "Standard", a null shader and the character's basic looks all draw lit in colour.
    MakeShape(PrimitiveKind::Sphere, Vec3(-1, 0, 0), MakeMaterial("Standard", Vec4(1)));
    // A material made without a shader must still draw, and as lit.
    MakeShape(PrimitiveKind::Sphere, Vec3(0, 0, 0), std::make_shared<Material>("NoShader"));
    MakeShape(PrimitiveKind::Sphere, Vec3(1, 0, 0), MakeMaterial("Standard", Vec4(1)));
    MakeShape(PrimitiveKind::Sphere, Vec3(2, 0, 0), MakeMaterial("Unlit", Vec4(1)));
    const DrawList list = Build();
    // Four materials give two batches: pieces are grouped by shape and program, not by material
    // object. That works because the colour travels with the instance.
    ASSERT_EQ(list.batches.size(), 2u);
    EXPECT_EQ(list.batches[0].variant, ShaderVariant::Lit);
    EXPECT_EQ(list.batches[0].instanceCount, 3);
    EXPECT_EQ(list.batches[1].variant, ShaderVariant::Unlit);
}

TEST_F(DrawListTest, TransparentPiecesComeAfterOpaqueOnesFarthestFirst) {
    MakeCamera(Vec3(0, 0, -10));
    const MaterialPtr glass = MakeMaterial("Transparent", Vec4(1, 1, 1, 0.5f));
    const MaterialPtr solid = MakeMaterial("Standard", Vec4(1));
    // Made in an order that is neither opaque-first nor far-first.
    MakeShape(PrimitiveKind::Quad, Vec3(0, 0, 2), glass, Vec3(1), "near");
    MakeShape(PrimitiveKind::Box, Vec3(0, 0, 5), solid);
    MakeShape(PrimitiveKind::Quad, Vec3(0, 0, 9), glass, Vec3(1), "far");
    MakeShape(PrimitiveKind::Sphere, Vec3(0, 0, 5), glass, Vec3(1), "middle");
    MakeShape(PrimitiveKind::Box, Vec3(1, 0, 5), solid);
    const DrawList list = Build();

    // Five pieces become one batch of two opaque boxes and three transparent batches of one piece
    // each.
    ASSERT_EQ(list.batches.size(), 4u);
    EXPECT_FALSE(list.batches[0].transparent);
    EXPECT_EQ(list.batches[0].instanceCount, 2);
    // far quad, the sphere, near quad: the two quads cannot share a batch across the sphere.
    const float expectedZ[] = {9, 5, 2};
    // Starts after the opaque batch, hence the i - 1 when reading the expected depths.
    for (int i = 1; i < 4; ++i) {
        const DrawBatch& batch = list.batches[static_cast<std::size_t>(i)];
        EXPECT_TRUE(batch.transparent);
        // An assertion that stops the test, because the next line looks at the batch's first
        // instance alone and would miss others.
        ASSERT_EQ(batch.instanceCount, 1);
        EXPECT_FLOAT_EQ(list.instances[static_cast<std::size_t>(batch.firstInstance)].model[3].z, expectedZ[i - 1]);
    }
    EXPECT_EQ(list.batches[1].geometry.kind, PrimitiveKind::Quad);
    EXPECT_TRUE(list.batches[1].doubleSided);
    EXPECT_EQ(list.batches[2].geometry.kind, PrimitiveKind::Sphere);
}

TEST_F(DrawListTest, TransparentPiecesApartOnScreenShareABatch) {
    MakeCamera(Vec3(0, 0, -10));
    const MaterialPtr shadow = MakeMaterial("Unlit/Transparent", Vec4(0, 0, 0, 0.3f));
    const MaterialPtr glass = MakeMaterial("Transparent", Vec4(1, 1, 1, 0.5f));
    // Shadows along the left, bubbles along the right, alternating in depth:
    // no shadow overlaps a bubble, so each kind is one draw.
    for (int i = 0; i < 6; ++i) {
        // Quads lie at z 0, 2 to 10 and spheres at z 1, 3 to 11. Strict far-to-near order would
        // switch between them after each piece and need twelve batches.
        MakeShape(PrimitiveKind::Quad, Vec3(-3, 0, 2.0f * i), shadow, Vec3(0.5f));
        MakeShape(PrimitiveKind::Sphere, Vec3(3, 0, 2.0f * i + 1), glass, Vec3(0.5f));
    }
    DrawList list = Build();
    // Order between transparent pieces matters only where they cover the same pixels. The two
    // columns stay on opposite sides of the view's centre, so either kind may be drawn first.
    ASSERT_EQ(list.batches.size(), 2u);
    EXPECT_EQ(list.batches[0].instanceCount + list.batches[1].instanceCount, 12);
    // Within a batch the instances still go far to near.
    for (const DrawBatch& batch : list.batches)
        for (int i = 1; i < batch.instanceCount; ++i)
            EXPECT_GT(list.instances[static_cast<std::size_t>(batch.firstInstance + i - 1)].model[3].z,
                      list.instances[static_cast<std::size_t>(batch.firstInstance + i)].model[3].z);
}

TEST_F(DrawListTest, APieceOverlappingOnScreenSplitsTheBatchAroundIt) {
    MakeCamera(Vec3(0, 0, -10));
    const MaterialPtr shadow = MakeMaterial("Unlit/Transparent", Vec4(0, 0, 0, 0.3f));
    const MaterialPtr glass = MakeMaterial("Transparent", Vec4(1, 1, 1, 0.5f));
    // Six quads straight behind one another, at z 0 to 10 in steps of 2. Among themselves they
    // could be one batch.
    for (int i = 0; i < 6; ++i) MakeShape(PrimitiveKind::Quad, Vec3(0, 0, 2.0f * i), shadow, Vec3(0.5f));
    MakeShape(PrimitiveKind::Sphere, Vec3(0, 0, 5), glass, Vec3(0.5f));
    const DrawList list = Build();
    // The sphere at z 5 covers the same pixels, so it has to come after the quads at 10, 8 and 6
    // and before those at 4, 2 and 0. One batch of quads would blend it in the wrong order.
    ASSERT_EQ(list.batches.size(), 3u);
    EXPECT_EQ(list.batches[0].instanceCount, 3);  // z 10, 8, 6
    EXPECT_EQ(list.batches[1].geometry.kind, PrimitiveKind::Sphere);
    EXPECT_EQ(list.batches[2].instanceCount, 3);  // z 4, 2, 0
}

// Seven shapes are made, six of them with one reason each not to draw, so a single missed check
// shows up as an extra instance.
TEST_F(DrawListTest, OnlyEnabledRenderersOfActiveObjectsWithAMeshAndMaterialDraw) {
    MakeCamera(Vec3(0, 0, -10));
    const MaterialPtr m = MakeMaterial("Standard", Vec4(1));
    MakeShape(PrimitiveKind::Box, Vec3(0), m, Vec3(1), "drawn");
    MakeShape(PrimitiveKind::Box, Vec3(0), m).SetActive(false);
    MakeShape(PrimitiveKind::Box, Vec3(0), m).GetComponent<MeshRenderer>()->SetEnabled(false);
    MakeShape(PrimitiveKind::Box, Vec3(0), nullptr);
    // The MeshFilter stays on the object with an empty mesh pointer, so finding the component is
    // not enough: the pointer must be checked too.
    MakeShape(PrimitiveKind::Box, Vec3(0), m).GetComponent<MeshFilter>()->mesh.reset();
    GameObject& parent = GameObject::Create("Parent");
    MakeShape(PrimitiveKind::Box, Vec3(0), m).transform().SetParent(&parent.transform());
    // The child's own flag stays on. It must be skipped because an object above it is inactive.
    parent.SetActive(false);
    GameObject& dying = MakeShape(PrimitiveKind::Box, Vec3(0), m);
    // Removed at once, because no frame runs between here and Build.
    engine.DestroyImmediate(dying);

    const DrawList list = Build();
    ASSERT_EQ(list.instances.size(), 1u);
}

TEST_F(DrawListTest, CamerasSkipWhatIsBehindThemOrOnLayersTheyLeaveOut) {
    Camera& camera = MakeCamera();
    const MaterialPtr m = MakeMaterial("Standard", Vec4(1));
    MakeShape(PrimitiveKind::Box, Vec3(0, 0, 10), m);
    MakeShape(PrimitiveKind::Box, Vec3(0, 0, -10), m);          // behind
    MakeShape(PrimitiveKind::Box, Vec3(0, 0, 2000), m);         // beyond the far plane
    MakeShape(PrimitiveKind::Box, Vec3(40, 0, 10), m);          // far off to the side
    MakeShape(PrimitiveKind::Box, Vec3(0, 0, 10), m).SetLayer(5);
    // A big piece whose centre is out of view but whose side reaches in still draws.
    MakeShape(PrimitiveKind::Box, Vec3(12, 0, 10), m, Vec3(10, 1, 1));
    // The mask has one bit per layer. Clearing bit 5 leaves out that layer and keeps the others.
    camera.cullingMask = ~(1 << 5);

    const DrawList list = Build();
    // The plain box at z 10 and the wide one are left. The wide one is centred at x 12 and 10
    // units across, so its near side reaches x 7.
    EXPECT_EQ(list.instances.size(), 2u);
    // The box on the masked layer is counted here along with the three outside the view.
    EXPECT_EQ(list.culledInstances, 4);
}

TEST_F(DrawListTest, EveryCameraDrawsInDepthOrderIntoItsOwnRect) {
    Camera& overlay = MakeCamera(Vec3(0, 0, -5));
    // The overlay camera is made first but has the higher depth, so making order and drawing order
    // disagree and the passes must follow depth.
    overlay.depth = 2;
    overlay.clearFlags = CameraClearFlags::Depth;
    overlay.rect = Vec4(0.5f, 0, 0.5f, 0.5f);
    Camera& main = MakeCamera(Vec3(0, 0, -5));
    MakeShape(PrimitiveKind::Cone, Vec3(0), MakeMaterial("Standard", Vec4(1)));

    // The overlay's rect is given in fractions of the target: x 0.5 × 400 = 200, width 0.5 × 400 =
    // 200, height 0.5 × 200 = 100.
    const DrawList list = Build(400, 200);
    ASSERT_EQ(list.passes.size(), 2u);
    EXPECT_EQ(list.passes[0].camera, &main);
    EXPECT_EQ(list.passes[0].viewportWidth, 400);
    EXPECT_EQ(list.passes[1].camera, &overlay);
    EXPECT_EQ(list.passes[1].viewportX, 200);
    EXPECT_EQ(list.passes[1].viewportY, 0);
    EXPECT_EQ(list.passes[1].viewportWidth, 200);
    EXPECT_EQ(list.passes[1].viewportHeight, 100);
    EXPECT_EQ(list.passes[1].clearFlags, CameraClearFlags::Depth);
    // The passes divide the batches between them. Nothing is left over and nothing is counted
    // twice.
    EXPECT_EQ(list.passes[0].batchCount + list.passes[1].batchCount, static_cast<int>(list.batches.size()));
    EXPECT_EQ(list.instances.size(), 2u) << "one per camera";
}

TEST_F(DrawListTest, InstancesCarryTheWholeTransformAndNormalsThatStayOutward) {
    MakeCamera(Vec3(0, 0, -10));
    GameObject& parent = GameObject::Create("Parent");
    parent.transform().SetPosition(Vec3(1, 2, 3));
    parent.transform().SetLocalScale(Vec3(2, 1, 1));
    GameObject& child = MakeShape(PrimitiveKind::Box, Vec3(0), MakeMaterial("Standard", Vec4(0.2f, 0.4f, 0.6f, 1)),
                                  Vec3(1, 3, 1));
    // Passing false keeps the child's local values, so its scale of (1, 3, 1) is multiplied by the
    // parent's (2, 1, 1) instead of being adjusted to cancel it.
    child.transform().SetParent(&parent.transform(), false);
    child.transform().SetLocalPosition(Vec3(1, 0, 0));
    GameObject& mirrored = MakeShape(PrimitiveKind::Box, Vec3(0, 0, 2), MakeMaterial("Unlit", Vec4(1)));
    mirrored.transform().SetLocalScale(Vec3(-1, 1, 1));

    const DrawList list = Build();
    ASSERT_EQ(list.batches.size(), 2u);
    // Batches go nearest first: the mirrored box (z 2) before the child (z 3).
    const DrawBatch& plain = list.batches[1];
    const DrawInstance& a = list.instances[static_cast<std::size_t>(plain.firstInstance)];
    EXPECT_FALSE(plain.mirrored);
    EXPECT_EQ(a.color, Vec4(0.2f, 0.4f, 0.6f, 1));
    // The unit box's +x corner lands at parent + 2 × (child offset + 0.5).
    const Vec3 corner(a.model * Vec4(0.5f, 0.5f, 0.5f, 1));
    // In x that is 1 + 2 × (1 + 0.5) = 4, in y 2 + 3 × 0.5 = 3.5 and in z 3 + 0.5 = 3.5. A small
    // tolerance allows for rounding in the matrix products.
    EXPECT_LT(glm::length(corner - Vec3(1 + 2 * 1.5f, 2 + 1.5f, 3.5f)), 1e-5f);

    // A mirrored box is marked (its winding flips) and its normals still point out.
    EXPECT_TRUE(list.batches[0].mirrored);
    const DrawInstance& m = list.instances[static_cast<std::size_t>(list.batches[0].firstInstance)];
    // The instance holds the normal matrix as three columns, put together here as glm::mat3
    // expects them.
    const glm::mat3 normalMatrix(m.normal0, m.normal1, m.normal2);
    const Vec3 worldNormal = normalMatrix * Vec3(1, 0, 0);  // the box's local +x face
    const Vec3 faceCentre(m.model * Vec4(0.5f, 0, 0, 1));
    // The mirror carries the local +x face to x -0.5, so the vector from centre to face is (-0.5,
    // 0, 0). The normal must point the same way, which makes the dot product positive; one left at
    // +x would light the box from the inside.
    EXPECT_GT(glm::dot(worldNormal, faceCentre - Vec3(m.model[3])), 0);
}

TEST_F(DrawListTest, OpaquePiecesGoNearestFirstOneBatchPerLook) {
    MakeCamera(Vec3(0, 0, -10));
    const MaterialPtr red = MakeMaterial("Standard", Vec4(1, 0, 0, 1));
    const MaterialPtr flat = MakeMaterial("Unlit", Vec4(1));
    // Made far to near and with the looks interleaved.
    const float boxes[] = {9, 3, 7, 1, 5};
    // Expected order is 1, 3, 5, 7, 9. Near pieces first lets the depth test reject hidden pixels
    // of the later ones before they are shaded.
    for (float z : boxes) MakeShape(PrimitiveKind::Box, Vec3(0, 0, z), red);
    MakeShape(PrimitiveKind::Sphere, Vec3(0, 0, 0.5f), flat);
    // This sphere is behind four of the five boxes but still goes with the first batch: one draw
    // per look counts for more than strict order, as the depth test keeps opaque pieces right in
    // any order.
    MakeShape(PrimitiveKind::Sphere, Vec3(0, 0, 8), flat);
    const DrawList list = Build();
    ASSERT_EQ(list.batches.size(), 2u) << "one draw per look";
    // The spheres' batch holds the nearest piece, so it goes first.
    EXPECT_EQ(list.batches[0].geometry.kind, PrimitiveKind::Sphere);
    for (const DrawBatch& batch : list.batches)
        for (int i = 1; i < batch.instanceCount; ++i)
            EXPECT_LT(list.instances[static_cast<std::size_t>(batch.firstInstance + i - 1)].model[3].z,
                      list.instances[static_cast<std::size_t>(batch.firstInstance + i)].model[3].z);
}

// Edge light and the drawn range cost every pixel of a program that has them:
// the pieces that ask for either draw apart from the plain ones, and together.
TEST_F(DrawListTest, EdgeLitAndCutPiecesDrawTogetherApartFromPlainOnes) {
    // Only one trait is set in each of the two shaders, so the test shows that either alone is
    // enough.
    ShaderTraits rim{};
    rim.rim = Vec4(1, 1, 1, 0.5f);
    ShaderTraits ink{};
    ink.outline = Vec4(0, 0, 0, 1);
    // Registered under a name so that MakeMaterial can ask for it as it does for the built-in
    // ones.
    Shader::Register("Test/Rim", rim);
    Shader::Register("Test/Ink", ink);
    MakeCamera(Vec3(0, 0, -10));
    struct Case {
        const char* name;
        const char* shader;
        // The range of x in which the piece is drawn. Limits of ±1e30 leave it whole, while one
        // ordinary limit on either side counts as a cut.
        Vec2 drawnX;
        bool edgedOrCut;
    };
    const Case cases[] = {
        {"plain", "Standard", Vec2(-1e30f, 1e30f), false},
        {"rim", "Test/Rim", Vec2(-1e30f, 1e30f), true},
        {"outline", "Test/Ink", Vec2(-1e30f, 1e30f), true},
        {"cut on the left", "Standard", Vec2(-4, 1e30f), true},
        {"cut on the right", "Standard", Vec2(-1e30f, 4), true},
    };
    // The boxes land at x -2.5, -1, 0.5, 2 and 3.5. These are exact in a float, which is why the
    // search below may compare with ==.
    float x = -4;
    for (const Case& c : cases)
        MakeShape(PrimitiveKind::Box, Vec3(x += 1.5f, 0, 0), MakeMaterial(c.shader, Vec4(1)), Vec3(1), c.name)
            .GetComponent<MeshRenderer>()
            ->drawnX = c.drawnX;
    const DrawList list = Build();
    ASSERT_EQ(list.batches.size(), 2u) << "one batch without, one with";
    // Starts again from the same value to retrace the places, because an instance carries no name
    // to look it up by.
    x = -4;
    for (const Case& c : cases) {
        x += 1.5f;
        // Stays null if no batch holds an instance at this x, so a lost piece is reported by its
        // case name instead of being dereferenced.
        const DrawBatch* holder = nullptr;
        for (const DrawBatch& batch : list.batches)
            for (int i = 0; i < batch.instanceCount; ++i)
                if (list.instances[static_cast<std::size_t>(batch.firstInstance + i)].model[3].x == x) holder = &batch;
        ASSERT_NE(holder, nullptr) << c.name;
        EXPECT_EQ(holder->edgedOrCut, c.edgedOrCut) << c.name;
    }
}

TEST_F(DrawListTest, TheMainLightOrAFallbackLightsTheFrame) {
    MakeCamera();
    DrawList list = Build();
    // The fallback setting is the way the light travels and the list stores the way towards it, so
    // the two cancel when added.
    EXPECT_LT(glm::length(list.lighting.towardLight + RenderSettings::fallbackLightDirection()), 1e-5f);

    GameObject& sun = GameObject::Create("Sun");
    // A quarter turn about x points the object's forward axis at (0, -1, 0), so the direction
    // towards the light is (0, 1, 0).
    sun.transform().SetEulerAngles(Vec3(90, 0, 0));  // shining straight down
    Light& light = sun.AddComponent<Light>();
    light.color = Vec3(1, 0.5f, 0.25f);
    light.intensity = 2;
    RenderSettings::ambientLight = Vec3(0.1f, 0.2f, 0.3f);
    list = Build();
    EXPECT_LT(glm::length(list.lighting.towardLight - Vec3(0, 1, 0)), 1e-5f);
    // Colour and intensity are multiplied into one value: (1, 0.5, 0.25) × 2 = (2, 1, 0.5).
    EXPECT_EQ(list.lighting.lightColor, Vec3(2, 1, 0.5f));
    EXPECT_EQ(list.lighting.ambient, Vec3(0.1f, 0.2f, 0.3f));
}

} // namespace

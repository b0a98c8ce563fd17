// Pictures from the real renderer, drawn off-screen by Mesa with no display:
// what a player would see, pixel by pixel.
#ifndef __EMSCRIPTEN__

#include "OffscreenFixture.h"
#include "engine/render/Graphics.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureFile.h"
#include "engine/render/native/PngFile.h"
#include "engine/resources/Resources.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>

using namespace engine;
using render_test::MakeCamera;
using render_test::MakeMaterial;
using render_test::MakeShape;

namespace {

// Builds small scenes, draws them into a 160 by 120 picture and judges the result by single
// pixels, pixel counts and the renderer's own statistics. Most tests make a camera and shapes with
// the shared helpers, call Draw and test the colours with Red, Green or ClearBlue. Objects stay in
// the scene between draws, so loops destroy their camera and shapes before the next round. The
// sample positions are worked out from this picture size and the camera's field of view, so
// changing any of them moves the points. The last two tests build their contexts directly, without
// the fixture.
constexpr int kWidth = 160, kHeight = 120;

// Opens an off-screen context of the file's picture size before each test and holds the pixel
// tests they share. When the context cannot be opened, the reason becomes a skip, and a skip in
// SetUp keeps the test body from running without a renderer. Red and Green accept a range of
// brightness because lit surfaces vary, while ClearBlue demands the exact background colour, so
// even a slightly blended pixel counts as drawn.
class OffscreenRenderTest : public render_test::OffscreenFixture {
protected:
    void SetUp() override {
        if (const std::string why = OpenContext(kWidth, kHeight); !why.empty()) GTEST_SKIP() << why;
    }
    static int Count(const Picture& image, const std::function<bool(Rgba8)>& match) {
        int n = 0;
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x) n += match(image.at(x, y)) ? 1 : 0;
        return n;
    }
    static bool Red(Rgba8 p) { return p.r > 120 && p.g < 40 && p.b < 40; }
    static bool Green(Rgba8 p) { return p.g > 120 && p.r < 40 && p.b < 40; }
    static bool ClearBlue(Rgba8 p) { return p == Rgba8{0, 0, 255, 255}; }
};

TEST_F(OffscreenRenderTest, RedBoxAheadGreenSphereToTheRightBlueAround) {
    // The camera turned to each side in turn, so a mirrored or misplaced
    // picture fails in at least one of them.
    for (float yaw : {0.0f, 90.0f, 180.0f, 270.0f}) {
        SCOPED_TRACE(yaw);
        Camera& camera = MakeCamera(Vec3(0), Vec3(0, yaw, 0));
        camera.gameObject().AddComponent<Light>();  // shining the way the camera looks
        // Both shapes are placed from the camera's own axes, so the expected picture is the same
        // for each yaw.
        const Vec3 forward = camera.transform().forward(), right = camera.transform().right();
        GameObject& box = MakeShape(PrimitiveKind::Box, forward * 6.0f, MakeMaterial("Standard", Vec4(1, 0, 0, 1)));
        GameObject& ball = MakeShape(PrimitiveKind::Sphere, forward * 6.0f + right * 3.0f,
                                     MakeMaterial("Standard", Vec4(0, 1, 0, 1)));
        const Picture image = Draw();

        EXPECT_TRUE(Red(image.at(kWidth / 2, kHeight / 2)));
        // At distance 6 the picture reaches 4.62 to each side, so the ball's centre, 3 to the
        // right, falls at column 80 + 3 / 4.62 * 80 = 132. That is past the dividing line at 120,
        // and a mirrored picture would put it near column 28.
        int greenRight = 0, greenLeft = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                if (Green(image.at(x, y))) ++(x > kWidth * 3 / 4 ? greenRight : greenLeft);
        EXPECT_GT(greenRight, 50);
        EXPECT_EQ(greenLeft, 0);
        for (auto [x, y] : {std::pair{0, 0}, {kWidth - 1, 0}, {0, kHeight - 1}, {kWidth - 1, kHeight - 1}})
            EXPECT_TRUE(ClearBlue(image.at(x, y))) << x << "," << y;
        // Without this the next yaw would draw with two cameras and with the shapes of the last
        // one still standing.
        engine.DestroyImmediate(camera.gameObject());
        engine.DestroyImmediate(box);
        engine.DestroyImmediate(ball);
    }
    // The statistics cover the last frame only: four frames were drawn with one camera each, and
    // the count is 1, not 4.
    EXPECT_EQ(Graphics::Stats().cameras, 1);
}

TEST_F(OffscreenRenderTest, UpInTheSceneIsUpInThePicture) {
    MakeCamera();
    MakeShape(PrimitiveKind::Box, Vec3(0, 2, 8), MakeMaterial("Unlit", Vec4(1, 0, 0, 1)));
    const Picture image = Draw();
    // Row 0 is the top of the picture. The box's centre, 2 up at distance 8, lies 2 / 4.62 * 60 =
    // 26 rows above the middle, so no part of it reaches the lower half.
    int top = 0, bottom = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            if (Red(image.at(x, y))) ++(y < kHeight / 2 ? top : bottom);
    EXPECT_GT(top, 50);
    EXPECT_EQ(bottom, 0);
}

TEST_F(OffscreenRenderTest, EveryShapeShowsFromEveryOrdinaryAngle) {
    const MaterialPtr red = MakeMaterial("Standard", Vec4(1, 0, 0, 1));
    for (PrimitiveKind kind : {PrimitiveKind::Box, PrimitiveKind::Sphere, PrimitiveKind::Cylinder,
                               PrimitiveKind::Cone, PrimitiveKind::Capsule, PrimitiveKind::Quad}) {
        // The half turn shows the quad from behind, so this also requires a quad to be visible
        // from both sides.
        for (Vec3 euler : {Vec3(0), Vec3(0, 180, 0), Vec3(90, 0, 0), Vec3(-90, 0, 0), Vec3(30, 45, 0)}) {
            SCOPED_TRACE(std::string(Mesh::KindName(kind)) + " turned " + std::to_string(euler.x) + "," +
                         std::to_string(euler.y));
            // A quad has no thickness, so at 90 degrees it could cover no pixels at all.
            if (kind == PrimitiveKind::Quad && std::fabs(euler.x) == 90) continue;  // edge on
            Camera& camera = MakeCamera();
            GameObject& shape = MakeShape(kind, Vec3(0, 0, 5), red, Vec3(1, 1.5f, 1));
            shape.transform().SetEulerAngles(euler);
            const Picture image = Draw();
            // Counts whatever is not background instead of red pixels, because no light is set up
            // here and some faces may be dark.
            EXPECT_GT(Count(image, [](Rgba8 p) { return !ClearBlue(p); }), 100);
            engine.DestroyImmediate(camera.gameObject());
            engine.DestroyImmediate(shape);
        }
    }
}

TEST_F(OffscreenRenderTest, MirroredPiecesStillShowTheirOutside) {
    MakeCamera();
    GameObject& box = MakeShape(PrimitiveKind::Box, Vec3(0, 0, 5), MakeMaterial("Standard", Vec4(1, 0, 0, 1)));
    const Rgba8 plain = Draw().at(kWidth / 2, kHeight / 2);
    // A scale of -1 on one axis reverses the order in which each triangle's corners appear on
    // screen. Culling that ignored this would drop the near faces and show the inside of the far
    // ones.
    box.transform().SetLocalScale(Vec3(-1, 1, 1));
    const Rgba8 mirrored = Draw().at(kWidth / 2, kHeight / 2);
    // Checked as well as the equality below, which two pictures of bare background would also
    // pass.
    EXPECT_TRUE(Red(plain));
    EXPECT_EQ(mirrored, plain) << "the same face, lit the same way";
}

TEST_F(OffscreenRenderTest, GreyscaleTwinsDrawGreyAndNormalShadersInColour) {
    struct Case {
        const char* shader;
        bool grey;
    };
    const Case cases[] = {
        {"Greyscale", true},  {"Greyscale", true},
        {"Greyscale/Transparent", true},  {"Standard", false},
        {"Transparent", false},           {"Standard", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shader);
        Camera& camera = MakeCamera();
        // With a black background a box that was not drawn reads 0, 0, 0, which fails both the
        // brightness check for grey and the strict ordering for colour.
        camera.backgroundColor = Vec4(0, 0, 0, 1);
        // Three clearly different channels in falling order: a colour shader must keep the order,
        // a grey one must make them equal.
        GameObject& box = MakeShape(PrimitiveKind::Box, Vec3(0, 0, 4), MakeMaterial(c.shader, Vec4(0.9f, 0.5f, 0.1f, 1)));
        const Rgba8 p = Draw().at(kWidth / 2, kHeight / 2);
        if (c.grey) {
            EXPECT_EQ(p.r, p.g);
            EXPECT_EQ(p.g, p.b);
            EXPECT_GT(p.r, 40) << "lit, not black";
        } else {
            EXPECT_GT(p.r, p.g);
            EXPECT_GT(p.g, p.b);
        }
        engine.DestroyImmediate(camera.gameObject());
        engine.DestroyImmediate(box);
    }
}

TEST_F(OffscreenRenderTest, EdgeLightRingsTheSilhouetteAndLeavesTheMiddleAlone) {
    ShaderTraits edged{false, false, false};
    // The pale rim and the dark outline are separate traits. Both are set here, so the samples
    // below have to find one inside the other.
    edged.rim = Vec4(1, 1, 1, 1);
    edged.outline = Vec4(0, 0, 0, 1);
    Shader::Register("Test/Edged", edged);
    Shader::Register("Test/Plain", ShaderTraits{false, false, false});
    // Along the middle row of an unlit red ball: its colour where it faces the
    // eye, white then black toward its outline with the edge light, red throughout without.
    struct Row {
        Rgba8 middle, inner, outer;
    };
    const auto look = [&](const char* shader) {
        Camera& camera = MakeCamera();
        camera.backgroundColor = Vec4(0, 0, 1, 1);
        // Green is only 0.1, about 26 of 255, so a high green value near the edge can come only
        // from the white rim.
        GameObject& ball = MakeShape(PrimitiveKind::Sphere, Vec3(0, 0, 3), MakeMaterial(shader, Vec4(0.9f, 0.1f, 0.1f, 1)));
        const Picture image = Draw();
        const int y = kHeight / 2;
        // Walks in from the left to the first pixel of the ball. The walk stops at the middle, so
        // a ball that was not drawn gives radius 0 and fails the check below.
        int left = 0;
        while (left < kWidth / 2 && ClearBlue(image.at(left, y))) ++left;
        const int radius = kWidth / 2 - left;
        // The inner sample lies 12% of the radius in from the edge, in whole pixels: a radius of
        // 17 gives 17 * 12 / 100 = 2 columns. Below a radius of 9 this would round to 0 and read
        // the outline's own pixel.
        Row row{image.at(kWidth / 2, y), image.at(left + radius * 12 / 100, y), image.at(left, y)};
        engine.DestroyImmediate(camera.gameObject());
        engine.DestroyImmediate(ball);
        // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
        // lambda that returns a Row.
        EXPECT_GT(radius, 12) << shader;
        return row;
    };
    const Row withEdge = look("Test/Edged"), plain = look("Test/Plain");
    EXPECT_TRUE(Red(withEdge.middle));
    EXPECT_TRUE(Red(plain.middle));
    EXPECT_TRUE(Red(plain.inner));
    EXPECT_TRUE(Red(plain.outer));
    EXPECT_GT(withEdge.inner.g, 120) << "no pale rim inside the outline";
    // The ball's own red sums to about 281 and the background to 255, so a sum under 200 can only
    // be the dark outline.
    EXPECT_LT(withEdge.outer.r + withEdge.outer.g + withEdge.outer.b, 200) << "no dark outline";
}

TEST_F(OffscreenRenderTest, ARendererDrawsOnlyWithinItsDrawnRangeOfX) {
    Camera& camera = MakeCamera();
    camera.backgroundColor = Vec4(0, 0, 1, 1);
    GameObject& box =
        MakeShape(PrimitiveKind::Box, Vec3(0, 0, 4), MakeMaterial("Unlit", Vec4(1, 0, 0, 1)), Vec3(2, 1, 1));
    const int y = kHeight / 2;
    // The box is 2 wide with its front at distance 3.5, which makes about 30 columns on each side
    // of the middle. Eight off is well inside either half and clear of the cut itself.
    const int left = kWidth / 2 - 8, right = kWidth / 2 + 8;
    // The uncut box comes first, to show that both sample points lie on it.
    Picture image = Draw();
    EXPECT_TRUE(Red(image.at(left, y)));
    EXPECT_TRUE(Red(image.at(right, y)));
    // Cut at x 0: the left half of the box is gone, the right half stays.
    box.GetComponent<MeshRenderer>()->drawnX = Vec2(0, 1e30f);
    image = Draw();
    EXPECT_TRUE(ClearBlue(image.at(left, y)));
    EXPECT_TRUE(Red(image.at(right, y)));
    // The opposite range on the same renderer: the right half must go and the left half, missing a
    // frame ago, must come back.
    box.GetComponent<MeshRenderer>()->drawnX = Vec2(-1e30f, 0);
    image = Draw();
    EXPECT_TRUE(Red(image.at(left, y)));
    EXPECT_TRUE(ClearBlue(image.at(right, y)));
}

// Drawn in one frame with the same colour, the plain pieces keep their colour to
// the edge and their whole width beside pieces with edge light and a cut.
TEST_F(OffscreenRenderTest, EdgeLightAndTheCutReachOnlyThePiecesThatAskForThem) {
    ShaderTraits edged{false, false, false};
    edged.outline = Vec4(0, 0, 0, 1);
    Shader::Register("Test/Inked", edged);
    Camera& camera = MakeCamera();
    camera.backgroundColor = Vec4(0, 0, 1, 1);
    // Balls above, boxes below; the plain ones on the left.
    MakeShape(PrimitiveKind::Sphere, Vec3(-1, 0.8f, 4), MakeMaterial("Unlit", Vec4(1, 0, 0, 1)), Vec3(1.2f));
    MakeShape(PrimitiveKind::Sphere, Vec3(1, 0.8f, 4), MakeMaterial("Test/Inked", Vec4(1, 0, 0, 1)), Vec3(1.2f));
    const MaterialPtr red = MakeMaterial("Unlit", Vec4(1, 0, 0, 1));
    // Both boxes use the same material object and differ only in drawnX, so a cut kept per
    // material or per draw call would show on the plain box too.
    MakeShape(PrimitiveKind::Box, Vec3(-1, -0.8f, 4), red, Vec3(1.2f, 1, 1));
    // The range is in scene coordinates, not the box's own: the box is centred at x 1, so a range
    // starting at 1 removes its left half.
    MakeShape(PrimitiveKind::Box, Vec3(1, -0.8f, 4), red, Vec3(1.2f, 1, 1)).GetComponent<MeshRenderer>()->drawnX =
        Vec2(1, 1e30f);
    const Picture image = Draw();
    // The first pixel of a row that is not background, from the left.
    const auto outer = [&](int from, int to, int y) {
        for (int x = from; x < to; ++x)
            if (!ClearBlue(image.at(x, y))) return image.at(x, y);
        // If nothing was drawn the row reads as background, which is not Red and sums to 255, so
        // both checks that use this fail.
        return Rgba8{0, 0, 255, 255};
    };
    // 0.8 up or down at distance 4, where the picture reaches 2.31 from the middle, is 0.8 / 2.31
    // * 60 = 21 rows.
    const int ballRow = kHeight / 2 - 21, boxRow = kHeight / 2 + 21;  // through the middles; rows count from the top
    EXPECT_TRUE(Red(outer(0, kWidth / 2, ballRow))) << "the plain ball has an outline";
    const Rgba8 inked = outer(kWidth / 2, kWidth, ballRow);
    EXPECT_LT(inked.r + inked.g + inked.b, 200) << "the inked ball has no outline";
    // Columns a fifth of a box width in from each box's sides: the cut at x 1
    // runs down the middle of the right one.
    // The boxes' fronts, 3.5 ahead of a 60-degree camera, span 2.69 either side of the middle.
    const auto column = [](float x) { return static_cast<int>(kWidth / 2 + x / 2.69f * (kWidth / 2)); };
    // The plain box runs from x -1.6 to -0.4 and the cut one from 0.4 to 1.6, so the samples sit
    // either side of each centre. For -1.35 the column is 80 - 40.1, cut to 39.
    EXPECT_TRUE(Red(image.at(column(-1.35f), boxRow))) << "the plain box is cut";
    EXPECT_TRUE(Red(image.at(column(-0.65f), boxRow)));
    EXPECT_TRUE(ClearBlue(image.at(column(0.65f), boxRow))) << "the cut box is whole";
    EXPECT_TRUE(Red(image.at(column(1.35f), boxRow)));
}

TEST_F(OffscreenRenderTest, ThousandBoxesOfTwoMaterialsTakeTwoDrawCalls) {
    MakeCamera(Vec3(0, 0, -40));
    const MaterialPtr a = MakeMaterial("Standard", Vec4(1, 0, 0, 1));
    const MaterialPtr b = MakeMaterial("Greyscale", Vec4(0, 1, 0, 1));
    // Forty columns from x -20 to 19 and 25 rows from y -12 to 12, all within view at distance 40.
    // The materials alternate from one box to the next, so drawing in creation order would switch
    // material 999 times.
    for (int i = 0; i < 1000; ++i) MakeShape(PrimitiveKind::Box, Vec3(i % 40 - 20, i / 40 - 12, 0), i % 2 ? a : b, Vec3(0.8f));
    const Picture image = Draw();
    const RenderStats stats = Graphics::Stats();
    EXPECT_EQ(stats.drawCalls, 2);
    EXPECT_EQ(stats.instances, 1000);
    // A box has 12 triangles, and the count takes in every instance, not one shared mesh per call.
    EXPECT_EQ(stats.triangles, 1000 * 12);
    EXPECT_GT(Count(image, Red), 500) << "the instances really are drawn";
}

// A 2×2 picture: red, green on top; blue, white below.
std::shared_ptr<Texture> FourColours() {
    // Each call makes a new object, so two results have the same pixels but are different
    // textures. The draw call test relies on that.
    auto texture = std::make_shared<Texture>(2, 2);
    texture->SetPixel(0, 0, 255, 0, 0, 255);
    texture->SetPixel(1, 0, 0, 255, 0, 255);
    texture->SetPixel(0, 1, 0, 0, 255, 255);
    texture->SetPixel(1, 1, 255, 255, 255, 255);
    return texture;
}

TEST_F(OffscreenRenderTest, ATextureLiesUprightOnTheFacesAndTintsTheColour) {
    MakeCamera();
    const MaterialPtr textured = MakeMaterial("Unlit", Vec4(1, 1, 1, 1));
    textured->mainTexture = FourColours();
    MakeShape(PrimitiveKind::Box, Vec3(0, 0, 3), textured);
    const Picture image = Draw();
    // The face spans about 50 pixels about the centre; 10 off it is well inside a
    // quarter, where filtering mixes in little of the neighbours.
    const int cx = kWidth / 2, cy = kHeight / 2;
    // A tolerance of 40 per channel leaves room for filtering between the four texels but still
    // tells the colours apart.
    const auto near = [](Rgba8 p, int r, int g, int b) {
        return std::abs(p.r - r) <= 40 && std::abs(p.g - g) <= 40 && std::abs(p.b - b) <= 40;
    };
    EXPECT_TRUE(near(image.at(cx - 10, cy - 10), 255, 0, 0)) << "top left";
    EXPECT_TRUE(near(image.at(cx + 10, cy - 10), 0, 255, 0)) << "top right";
    EXPECT_TRUE(near(image.at(cx - 10, cy + 10), 0, 0, 255)) << "bottom left";
    EXPECT_TRUE(near(image.at(cx + 10, cy + 10), 255, 255, 255)) << "bottom right";

    // The colour multiplies it; a name finds it among the registered textures.
    Resources::Register<Texture>("Tests/FourColours", FourColours());
    engine.DestroyImmediate(Camera::main()->gameObject());
    MakeCamera();
    // The first box stands exactly where the next one goes, so it has to be removed before the
    // named texture can be judged.
    for (MeshRenderer* r : FindObjectsOfType<MeshRenderer>()) engine.DestroyImmediate(r->gameObject());
    const MaterialPtr named = MakeMaterial("Unlit", Vec4(0.5f, 0.5f, 0.5f, 1));
    // Only the name is set and mainTexture is left alone, so the picture has to come through the
    // lookup in Resources.
    named->texture = "Tests/FourColours";
    MakeShape(PrimitiveKind::Box, Vec3(0, 0, 3), named);
    const Picture tinted = Draw();
    // 255 * 0.5 is about 128 for the red channel, while the channels that are 0 in the texture
    // stay 0.
    EXPECT_TRUE(near(tinted.at(cx - 10, cy - 10), 128, 0, 0));
    EXPECT_TRUE(near(tinted.at(cx + 10, cy + 10), 128, 128, 128));
    // Resources is reached through static calls and outlives this test, so the name is not left
    // pointing at the test's texture.
    Resources::Register<Texture>("Tests/FourColours", nullptr);
}

TEST_F(OffscreenRenderTest, ATextureNamedByAMaterialComesFromItsPngInTheContentFolder) {
    // The object's address goes into the folder name to keep apart runs that share the temporary
    // directory.
    const auto root = std::filesystem::temp_directory_path() /
                      ("render_textures_" + std::to_string(reinterpret_cast<std::uintptr_t>(this)));
    std::filesystem::create_directories(root / "Textures");
    Picture picture;
    picture.width = picture.height = 2;
    picture.pixels = FourColours()->pixels();
    ASSERT_TRUE(WritePng((root / "Textures" / "four.png").string(), picture));
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before anything tries to load it.
    std::ofstream(root / "Textures" / "broken.png") << "not a picture";
    // The root and the loader have to be in place before the first Find. Names are relative to the
    // root and carry no extension: Textures/four stands for Textures/four.png.
    Resources::SetContentRoot(root);
    Resources::AddLoader<Texture>(TextureFile::ContentLoader());

    LogCapture capture;
    EXPECT_EQ(Resources::Find<Texture>("Textures/missing"), nullptr);
    // An unreadable file gives null just like a missing one, so the log line checked next is what
    // tells them apart.
    EXPECT_EQ(Resources::Find<Texture>("Textures/broken"), nullptr);
    EXPECT_TRUE(capture.Contains("broken.png")) << "a file that is no picture says so";
    MakeCamera();
    const MaterialPtr named = MakeMaterial("Unlit", Vec4(1));
    named->texture = "Textures/four";
    MakeShape(PrimitiveKind::Box, Vec3(0, 0, 3), named);
    const Picture image = Draw();
    const Rgba8 topLeft = image.at(kWidth / 2 - 10, kHeight / 2 - 10);
    const Rgba8 bottomRight = image.at(kWidth / 2 + 10, kHeight / 2 + 10);
    EXPECT_TRUE(topLeft.r > 200 && topLeft.g < 60 && topLeft.b < 60);
    EXPECT_TRUE(bottomRight.r > 200 && bottomRight.g > 200 && bottomRight.b > 200);
    // The root and the loader were set on shared state, so that is cleared before the folder they
    // refer to is deleted.
    Resources::Clear();
    std::filesystem::remove_all(root);
}

TEST_F(OffscreenRenderTest, PiecesShareADrawCallOnlyWithTheSameTexture) {
    MakeCamera(Vec3(0, 0, -20));
    const std::shared_ptr<Texture> one = FourColours(), two = FourColours();
    // Makes a new material for each piece, so pieces that share a draw call do so because their
    // materials match, not because they are one object.
    const auto material = [](std::shared_ptr<Texture> texture) {
        MaterialPtr m = MakeMaterial("Standard", Vec4(1));
        m->mainTexture = std::move(texture);
        return m;
    };
    const struct {
        // In the second case the first and third pieces must join although another was made
        // between them, and equal pixels in a different object do not count as the same texture.
        // In the third, the two pieces without a texture form a group of their own.
        std::vector<std::shared_ptr<Texture>> textures;
        int drawCalls;
    } cases[] = {{{one, one, one}, 1}, {{one, two, one}, 2}, {{one, nullptr, nullptr}, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.drawCalls);
        std::vector<GameObject*> made;
        float x = -3;
        // x is advanced before it is used, so the boxes stand at -1, 1 and 3.
        for (const auto& texture : c.textures) made.push_back(&MakeShape(PrimitiveKind::Box, Vec3(x += 2, 0, 0), material(texture)));
        Draw();
        EXPECT_EQ(Graphics::Stats().drawCalls, c.drawCalls);
        for (GameObject* object : made) engine.DestroyImmediate(*object);
    }
}

TEST_F(OffscreenRenderTest, TransparentPiecesBlendOverOpaqueOnesAndEachOtherFarFirst) {
    Camera& camera = MakeCamera();
    camera.backgroundColor = Vec4(0, 0, 0, 1);
    // Made nearest first, so drawing in creation order would get both wrong.
    MakeShape(PrimitiveKind::Quad, Vec3(-1, 0, 3), MakeMaterial("Unlit/Transparent", Vec4(0, 1, 0, 0.5f)), Vec3(1.2f));
    MakeShape(PrimitiveKind::Quad, Vec3(-1, 0, 4), MakeMaterial("Unlit/Transparent", Vec4(1, 0, 0, 0.5f)), Vec3(1.2f));
    MakeShape(PrimitiveKind::Quad, Vec3(1, 0, 3), MakeMaterial("Unlit/Transparent", Vec4(1, 1, 1, 0.5f)), Vec3(1.2f));
    MakeShape(PrimitiveKind::Box, Vec3(1, 0, 6), MakeMaterial("Unlit", Vec4(1, 0, 0, 1)), Vec3(1.5f));
    const Picture image = Draw();

    // Right: white at half over the red box behind it, which must already be there.
    const Rgba8 overBox = image.at(kWidth / 2 + 20, kHeight / 2);
    EXPECT_NEAR(overBox.r, 255, 3);
    EXPECT_NEAR(overBox.g, 128, 3);
    EXPECT_NEAR(overBox.b, 128, 3);
    // Blending alpha by the same factors as the colour would leave 0.5 * 0.5 + 1 * 0.5 = 0.75, or
    // 191.
    EXPECT_EQ(overBox.a, 255) << "blending keeps the picture opaque";
    // Left: red at half over black, then green at half over that.
    const Rgba8 stacked = image.at(kWidth / 2 - 20, kHeight / 2);
    // Red goes to 128 over black and is halved again to 64 by the green quad, which adds 128 of
    // its own. Drawn in the wrong order the two values would be swapped.
    EXPECT_NEAR(stacked.r, 64, 3);
    EXPECT_NEAR(stacked.g, 128, 3);
    EXPECT_EQ(stacked.b, 0);
}

TEST_F(OffscreenRenderTest, NarrowerFieldOfViewMakesThePieceBigger) {
    Camera& camera = MakeCamera();
    MakeShape(PrimitiveKind::Box, Vec3(0, 0, 20), MakeMaterial("Unlit", Vec4(1, 0, 0, 1)), Vec3(3));
    const auto width = [&](float fov) {
        camera.fieldOfView = fov;
        const Picture image = Draw();
        int n = 0;
        for (int x = 0; x < kWidth; ++x) n += Red(image.at(x, kHeight / 2)) ? 1 : 0;
        return static_cast<float>(n);
    };
    const float wide = width(40), narrow = width(20);
    // Guards the division below, and a box only a few pixels wide would make the ratio too coarse
    // to compare.
    ASSERT_GT(wide, 5);
    // Size on screen goes with 1 / tan(half the angle), so halving 40 degrees gives 0.364 / 0.176
    // = 2.06 and not 2. The 10% allows for widths counted in whole pixels.
    const float expected = std::tan(glm::radians(20.0f)) / std::tan(glm::radians(10.0f));
    EXPECT_NEAR(narrow / wide, expected, expected * 0.1f);
}

// The lit shader's rule for a white surface: a sky fill (more from above than
// from the ground below) plus a wrapped diffuse term, capped at full white.
// `up` is the normal's y, `facing` the cosine between normal and light.
int LitWhite(float up, float facing, float ambient, float light) {
    constexpr float kSky = 1.25f, kGround = 0.95f;
    // up runs from -1 to 1 and is mapped to 0 to 1, so the ambient light is multiplied by 0.95 for
    // a face turned down, 1.10 for an upright one and 1.25 for one turned up.
    const float fill = ambient * (kGround + (kSky - kGround) * (up * 0.5f + 0.5f));
    const float wrap = facing * 0.5f + 0.5f;
    // For a light of 1 the second term is 1 when the face looks straight at it, 0.5 * 0.5 * 1.5 =
    // 0.375 when the light grazes it, and 0 when it is turned away, where only the fill remains.
    return static_cast<int>(std::lround(255 * std::min(fill + light * 0.5f * wrap * (1 + wrap), 1.0f)));
}

// A ground slab tens of units wide is lit like a small box: the light must not
// depend on how far a piece is stretched (its normals grow with its size).
TEST_F(OffscreenRenderTest, AStretchedPieceIsLitLikeASmallOne) {
    GameObject& sun = GameObject::Create("Sun");
    sun.AddComponent<Light>();
    sun.transform().SetEulerAngles(Vec3(50, 30, 0));
    const MaterialPtr grass = MakeMaterial("Standard", Vec4(0.4f, 0.8f, 0.3f, 1));
    struct Case {
        const char* what;
        PrimitiveKind kind;
        Vec3 size;
        // Added to half the height below, so the camera stays outside the piece: the flattened
        // ball's top is at 2 and its camera at 10.
        float distance;  // of the camera above the top
    };
    const Case cases[] = {
        {"box", PrimitiveKind::Box, Vec3(1, 0.2f, 1), 2},
        {"slab", PrimitiveKind::Box, Vec3(64, 0.2f, 22), 2},
        {"ball", PrimitiveKind::Sphere, Vec3(1, 1, 1), 2},
        {"flattened ball", PrimitiveKind::Sphere, Vec3(64, 4, 64), 8},
    };
    std::vector<Rgba8> tops;
    for (const Case& c : cases) {
        GameObject& piece = MakeShape(c.kind, Vec3(0), grass, c.size);
        Camera& camera = MakeCamera(Vec3(0, c.size.y / 2 + c.distance, 0), Vec3(90, 0, 0));
        // Looking straight down at the centre, the camera sees a surface facing straight up on the
        // balls as on the boxes, so all four pieces should give the same colour.
        tops.push_back(Draw().at(kWidth / 2, kHeight / 2));
        engine.DestroyImmediate(camera.gameObject());
        engine.DestroyImmediate(piece);
    }
    // The first piece, the small box, is the standard the others are compared with, so the loop
    // starts at 1.
    for (std::size_t i = 1; i < tops.size(); ++i) {
        SCOPED_TRACE(cases[i].what);
        EXPECT_NEAR(tops[i].r, tops[0].r, 3);
        EXPECT_NEAR(tops[i].g, tops[0].g, 3);
        EXPECT_NEAR(tops[i].b, tops[0].b, 3);
    }
}

TEST_F(OffscreenRenderTest, LightFacingFacesAreBrighterThanFacesTurnedAway) {
    // A white box seen along each axis, the sun from several sides. Euler x = 90
    // turns a forward (+z) into straight down.
    struct Case {
        const char* what;
        Vec3 eye, look, sun;
        // facing is 1 when the light shines straight onto the face. With the sun at Euler 0 it
        // travels along +z and the front face looks along -z, hence 1 in the first case.
        float up, facing;  // of the face the camera sees
    };
    const Case cases[] = {
        {"front face, sun from behind the camera", {0, 0, -4}, {0, 0, 0}, {0, 0, 0}, 0, 1},
        {"front face, sun behind the box", {0, 0, -4}, {0, 0, 0}, {0, 180, 0}, 0, -1},
        {"front face, sun overhead", {0, 0, -4}, {0, 0, 0}, {90, 0, 0}, 0, 0},
        {"top face, sun overhead", {0, 4, 0}, {90, 0, 0}, {90, 0, 0}, 1, 1},
        {"top face, sun from below", {0, 4, 0}, {90, 0, 0}, {-90, 0, 0}, 1, -1},
        {"bottom face, sun overhead", {0, -4, 0}, {-90, 0, 0}, {90, 0, 0}, -1, -1},
        {"top face, sun level", {0, 4, 0}, {90, 0, 0}, {0, 0, 0}, 1, 0},
        {"bottom face, sun level", {0, -4, 0}, {-90, 0, 0}, {0, 0, 0}, -1, 0},
    };
    // Taken from the renderer's default, so the expected values follow when that changes.
    const float ambient = RenderSettings::kDefaultAmbient.r;
    GameObject& sun = GameObject::Create("Sun");
    sun.AddComponent<Light>();
    MakeShape(PrimitiveKind::Box, Vec3(0), MakeMaterial("Standard", Vec4(1, 1, 1, 1)));
    std::map<std::string, int> seen;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Camera& camera = MakeCamera(c.eye, c.look);
        camera.backgroundColor = Vec4(0, 0, 0, 1);
        sun.transform().SetEulerAngles(c.sun);
        const Rgba8 pixel = Draw().at(kWidth / 2, kHeight / 2);
        EXPECT_NEAR(pixel.r, LitWhite(c.up, c.facing, ambient, 1), 3);
        // The checks after the loop look these up by the same text. A key that does not match
        // would silently read as 0, so the two must be changed together.
        seen[c.what] = pixel.r;
        engine.DestroyImmediate(camera.gameObject());
    }
    // Lit faces stand well clear of faces in shade...
    EXPECT_GE(seen["front face, sun from behind the camera"], seen["front face, sun behind the box"] + 100);
    EXPECT_GE(seen["top face, sun overhead"], seen["top face, sun from below"] + 100);
    // ...the shade is lighter than the bare ambient light, and lighter under the open sky than over the ground.
    EXPECT_GT(seen["front face, sun behind the box"], 255 * ambient + 8);
    // Both faces are turned fully away from the sun, so the wrapped term is 0 and the difference
    // is the fill alone: 255 * ambient * (1.25 - 0.95).
    EXPECT_GT(seen["top face, sun from below"], seen["bottom face, sun overhead"] + 25);
    // Here the light grazes both faces and adds the same 0.375 to each, so the gap again comes
    // only from the fill.
    EXPECT_GT(seen["top face, sun level"], seen["bottom face, sun level"] + 25);
}

TEST_F(OffscreenRenderTest, PngFileReadsBackAsThePicture) {
    MakeCamera();
    MakeShape(PrimitiveKind::Sphere, Vec3(0, 0, 4), MakeMaterial("Standard", Vec4(1, 0, 0, 1)));
    const Picture image = Draw();
    const auto path = std::filesystem::temp_directory_path() /
                      ("render_test_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                       std::to_string(reinterpret_cast<std::uintptr_t>(this)) + ".png");
    ASSERT_TRUE(context_->WritePng(path.string()));
    int w = 0, h = 0, channels = 0;
    // The last argument asks for four channels whatever the file holds, so the bytes line up with
    // the picture's RGBA pixels.
    unsigned char* data = stbi_load(path.string().c_str(), &w, &h, &channels, 4);
    ASSERT_NE(data, nullptr) << stbi_failure_reason();
    EXPECT_EQ(w, kWidth);
    EXPECT_EQ(h, kHeight);
    // Copied out so that the decoder's buffer can be freed before the comparisons. The width is
    // widened first, so the size is not computed in int.
    const std::vector<std::uint8_t> read(data, data + static_cast<std::size_t>(w) * h * 4);
    stbi_image_free(data);
    std::filesystem::remove(path);
    // PNG loses nothing, so every byte has to match, with no tolerance.
    EXPECT_EQ(read, image.pixels);
    // Rows from the top: the top-left pixel is background.
    EXPECT_TRUE(ClearBlue(Rgba8{read[0], read[1], read[2], read[3]}));

    LogCapture capture;
    EXPECT_FALSE(context_->WritePng("/nonexistent-folder/x.png"));
    EXPECT_TRUE(capture.Contains("/nonexistent-folder/x.png"));
}

TEST(OffscreenContextTest, BadSizeFailsWithOneLogLine) {
    // The error is expected, so it is kept off the test output. The capture is made before the
    // context because the message comes from its constructor.
    Log::SetEcho(false);
    LogCapture capture;
    OffscreenContext context(0, 100);
    Log::SetEcho(true);
    EXPECT_FALSE(context.ok());
    EXPECT_EQ(context.graphics(), nullptr);
    EXPECT_EQ(capture.Lines().size(), 1u);
    EXPECT_TRUE(capture.Contains("OffscreenContext: bad size"));
    // A context that failed can still be asked for its pixels and answers with an empty picture.
    EXPECT_TRUE(context.ReadPixels().empty());
}

TEST(OffscreenContextTest, TwoContextsLiveSideBySide) {
    OffscreenContext a(8, 8), b(16, 4);
    if (!a.ok()) GTEST_SKIP() << a.error();
    // Once the first context has opened there is no reason to skip, so failing to open the second
    // is an error.
    ASSERT_TRUE(b.ok());
    // The context made last is the current one, so a has to take over again when it renders below.
    EXPECT_EQ(Graphics::Current(), b.graphics());
    Engine engine;
    Camera* camera = nullptr;
    {
        GameObject& object = GameObject::Create("Camera");
        camera = &object.AddComponent<Camera>();
    }
    camera->backgroundColor = Vec4(1, 0, 0, 1);
    a.Render(engine);
    camera->backgroundColor = Vec4(0, 1, 0, 1);
    b.Render(engine);
    // Both pictures are read only after both renders, so a's must survive b's drawing. Column 15,
    // row 3 is the last pixel of the 16 by 4 picture and lies outside the 8 by 8 one, so each
    // context must also have kept its own size.
    EXPECT_EQ(a.ReadPixels().at(3, 3), (Rgba8{255, 0, 0, 255}));
    EXPECT_EQ(b.ReadPixels().at(15, 3), (Rgba8{0, 255, 0, 255}));
    engine.Shutdown();
}

} // namespace

#endif

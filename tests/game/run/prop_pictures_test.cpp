// The props pictures: each file drawn on its own shows its shapes (not the
// bare background) and two different files give two different pictures.
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Picture.h"
#include "engine/resources/Resources.h"
#include "game/run/PropPictures.h"
#include "support/ReadPng.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

int Differ(const engine::Rgba8& a, const engine::Rgba8& b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

// The share of pixels plainly unlike the picture's corner (the background).
double Covered(const engine::Picture& p) {
    const engine::Rgba8 background = p.at(0, 0);
    int count = 0;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) count += Differ(p.at(x, y), background) > 24 ? 1 : 0;
    return static_cast<double>(count) / (p.width * p.height);
}

double Unlike(const engine::Picture& a, const engine::Picture& b) {
    int count = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) count += Differ(a.at(x, y), b.at(x, y)) > 24 ? 1 : 0;
    return static_cast<double>(count) / (a.width * a.height);
}

TEST(PropPicturesTest, EachFileIsDrawnOnItsOwnAndFramed) {
    engine::Log::SetEcho(false);
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("th-props-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    int written = 0;
    std::string error;
    {
        engine::Engine engine;
        engine::Resources::SetContentRoot(std::filesystem::path(TH_SOURCE_DIR) / "content");
        written = PropPictures::DrawAll(folder.string(), 64, {"TreeStandard1", "TrainCar"}, error);
        engine.Shutdown();
    }
    engine::Log::SetEcho(true);
    ASSERT_EQ(written, 2) << error;
    EXPECT_EQ(error, "");
    const engine::Picture tree = testing_support::ReadPng((folder / "TreeStandard1.png").string());
    const engine::Picture car = testing_support::ReadPng((folder / "TrainCar.png").string());
    std::filesystem::remove_all(folder);
    ASSERT_EQ(tree.width, 64);
    ASSERT_EQ(car.width, 64);
    // Framed to the shape: it fills a good part of the picture, never all of it.
    for (const engine::Picture* p : {&tree, &car}) {
        EXPECT_GT(Covered(*p), 0.08);
        EXPECT_LT(Covered(*p), 0.9);
    }
    EXPECT_GT(Unlike(tree, car), 0.1);
}

} // namespace

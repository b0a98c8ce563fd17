#pragma once
// Fixture for tests that need a running engine: a fresh Engine per test, the
// log silenced (a LogCapture records it), and helpers to run frames.
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

namespace testing_support {

class EngineTest : public ::testing::Test {
protected:
    static constexpr float kStep = 1.0f / 60.0f;
    EngineTest() {
        engine::Log::SetEcho(false);
        // Application state is process-wide: start every test from the defaults.
        engine::Application::ClearQuitRequest();
        engine::Application::SetTargetFrameRate(-1);
        engine::Application::ClearOpenedURLs();
    }
    ~EngineTest() override { engine::Log::SetEcho(true); }
    // Before the derived fixture's members go: component hooks may still use them.
    void TearDown() override { engine.Shutdown(); }

    void Frames(int count, float dt = kStep) {
        for (int i = 0; i < count; ++i) engine.Step(dt);
    }
    void Frame(float dt = kStep) { engine.Step(dt); }

    engine::LogCapture log;
    engine::Engine engine;
};

} // namespace testing_support

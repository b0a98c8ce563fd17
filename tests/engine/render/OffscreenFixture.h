#pragma once
// Tests that draw: an off-screen OpenGL ES 3 context of a fixed size (the test
// is skipped where none can be made) and engine frames drawn and read back.
#include "RenderTestSupport.h"
#include "engine/host/native/OffscreenContext.h"

#include <memory>
#include <string>

namespace render_test {

class OffscreenFixture : public RenderFixture {
protected:
    // For SetUp: empty when the context opened, else why it did not.
    std::string OpenContext(int width, int height) {
        context_ = std::make_unique<OffscreenContext>(width, height);
        return context_->ok() ? std::string() : "no off-screen OpenGL ES 3 context here: " + context_->error();
    }
    void TearDown() override {
        engine.Shutdown();
        context_.reset();
    }

    // One engine frame, drawn through the render hook as a host would.
    Picture Draw() {
        engine.renderHook = [this] { context_->Render(); };
        Frame();
        engine.renderHook = nullptr;
        return context_->ReadPixels();
    }

    std::unique_ptr<OffscreenContext> context_;
};

} // namespace render_test

#pragma once
// Input state. (Placeholder until the input module lands.)
namespace engine {
class InputSystem {
public:
    // Start of a frame: injected events become this frame's state.
    void BeginFrame() {}
};
} // namespace engine

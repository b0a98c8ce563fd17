#pragma once
// The grown-ups' gate: four buttons showing every pairing of two shapes and two
// colours, and a question naming one of them. Only the matching button lets the
// stored action through; a wrong one shakes the panel and asks anew.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/routine/Routine.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Animator;
class Image;
struct Sprite;
class Text;
} // namespace engine

class UI_Parental_Gateway : public engine::Component {
public:
    using ParentalGatewayDelegate = std::function<void()>;

    // The question text, bound to "ParentGate/Question" with the parameters "COLOR" and "SHAPE".
    engine::Ref<engine::Text> questionText;
    std::string questionTerm = "ParentGate/Question";
    // The panel's animator: triggers "Exit" and "Shake".
    engine::Ref<engine::Animator> panelAnim;
    // The panel whose height SetPanelSize changes.
    engine::Ref<engine::GameObject> panel;
    // The four buttons' pictures: a shape, tinted.
    std::array<engine::Ref<engine::Image>, 4> buttons;
    // Same order and length each; at least two entries in each list.
    std::vector<std::string> colourNames{"ParentGate/Color/Blue", "ParentGate/Color/Green", "ParentGate/Color/Pink"};
    std::vector<engine::Vec4> colours{{0.16f, 0.45f, 0.95f, 1}, {0.20f, 0.72f, 0.28f, 1}, {0.96f, 0.40f, 0.72f, 1}};
    std::vector<std::string> shapeNames{"ParentGate/Shape/Circle", "ParentGate/Shape/Square", "ParentGate/Shape/Star",
                                        "ParentGate/Shape/Triangle"};
    std::vector<std::shared_ptr<engine::Sprite>> shapeImages;
    float closeDelaySeconds = 0.3f;

    // The challenge on show.
    int correctButton = 0;
    std::array<bool, 4> buttonConfigured{};
    ParentalGatewayDelegate parentalGatewayDelegate;

    // What one button shows: indexes into the shape and colour lists.
    struct Face {
        int shape = 0;
        int colour = 0;
    };
    const std::array<Face, 4>& faces() const { return faces_; }
    Face asked() const { return faces_[static_cast<std::size_t>(correctButton)]; }
    // How many challenges were set up; grows by one on every wrong answer.
    int challenges() const { return challenges_; }
    // Answered correctly and on its way out: no further answer counts.
    bool closing() const { return closing_; }

    // Stores the callback and sets up a new challenge.
    void ConfigureParentalAdviceScreen(ParentalGatewayDelegate parentalDelegate);
    // Bound to the four buttons.
    void ButtonClicked(int index);
    // Waits, then runs the callback unless cancelled, then deactivates the overlay.
    engine::Routine CloseAfterDelay(bool cancelled = false);
    // The way out without answering: the panel leaves and nothing runs.
    void Cancel();
    void SetPanelSize(float height);

    // The gate of the running game, if one was built. The overlay starts hidden,
    // so its builder registers it rather than waiting for its first wake-up.
    static UI_Parental_Gateway* Current() { return current_.get(); }
    static void Register(UI_Parental_Gateway& gate) { current_ = engine::Ref<UI_Parental_Gateway>(&gate); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Show(int button, int shape, int colour);
    int FreeButton();
    void RefreshQuestion(int colour, int shape);

    std::array<Face, 4> faces_{};
    int challenges_ = 0;
    bool closing_ = false;
    static engine::Ref<UI_Parental_Gateway> current_;
};

namespace ParentalGate {

// The one way to anything a grown-up must allow (an address outside the game, a
// rewarded advert): opens the gate, and runs the action only when it is passed.
// Closing the gate, or a game with no gate, runs nothing.
void Guard(std::function<void()> action);

} // namespace ParentalGate

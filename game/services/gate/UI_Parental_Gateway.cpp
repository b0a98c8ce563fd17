/*
 * Holds back an action until a shape and colour question is answered correctly. Guard activates
 * the gate and stores the action through ConfigureParentalAdviceScreen, which deals the four faces
 * and writes the question. A wrong press deals again with the same action. A right press and
 * Cancel both end in CloseAfterDelay, which runs the action only for the right press. closing_
 * blocks input during the delay, and challenges_ shows whether the action asked a new question.
 */
#include "game/services/gate/UI_Parental_Gateway.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/routine/Waits.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/services/gate/Term.h"

engine::Ref<UI_Parental_Gateway> UI_Parental_Gateway::current_;

void UI_Parental_Gateway::Awake() {
    // A gate that is already registered keeps its place.
    if (!current_) current_ = engine::Ref<UI_Parental_Gateway>(this);
}

void UI_Parental_Gateway::OnDestroy() {
    // Only the registered gate clears the reference, so destroying another one leaves it
    // reachable.
    if (current_.get() == this) current_.reset();
}

void UI_Parental_Gateway::ConfigureParentalAdviceScreen(ParentalGatewayDelegate parentalDelegate) {
    parentalGatewayDelegate = std::move(parentalDelegate);
    closing_ = false;
    buttonConfigured.fill(false);
    ++challenges_;
    // One index serves both lists, so the shorter one sets the limit: three names with two colours
    // allow indexes 0 and 1.
    const int colourCount = static_cast<int>(std::min(colourNames.size(), colours.size()));
    const int shapeCount = static_cast<int>(shapeNames.size());
    if (colourCount < 2 || shapeCount < 2) {
        engine::Log::Error("UI_Parental_Gateway: needs at least two colours and two shapes");
        return;
    }
    const int a = engine::Random::Range(0, colourCount);
    // The redraw below can end only because at least two colours exist; the shapes rely on the
    // same check.
    int b = engine::Random::Range(0, colourCount);
    while (b == a) b = engine::Random::Range(0, colourCount);
    const int c = engine::Random::Range(0, shapeCount);
    int d = engine::Random::Range(0, shapeCount);
    while (d == c) d = engine::Random::Range(0, shapeCount);

    correctButton = engine::Random::Range(0, 4);
    // The right button is filled first, so that FreeButton passes over it. With blue and pink,
    // star and circle, a blue star is asked for and the others show a pink star, a blue circle and
    // a pink circle, so one face alone matches both words.
    Show(correctButton, c, a);
    Show(FreeButton(), c, b);
    Show(FreeButton(), d, a);
    Show(FreeButton(), d, b);
    RefreshQuestion(a, c);
}

// Draws until it hits an unused button, so at least one must be free; with all four taken it would
// never return.
int UI_Parental_Gateway::FreeButton() {
    int button = engine::Random::Range(0, 4);
    while (buttonConfigured[static_cast<std::size_t>(button)]) button = engine::Random::Range(0, 4);
    return button;
}

void UI_Parental_Gateway::Show(int button, int shape, int colour) {
    const auto at = static_cast<std::size_t>(button);
    buttonConfigured[at] = true;
    faces_[at] = {shape, colour};
    engine::Image* image = buttons[at].get();
    // The face is already recorded by now, so answers still work for a button without a picture.
    if (!image) return;
    if (shape < static_cast<int>(shapeImages.size())) image->sprite = shapeImages[static_cast<std::size_t>(shape)];
    image->color = colours[static_cast<std::size_t>(colour)];
}

void UI_Parental_Gateway::RefreshQuestion(int colour, int shape) {
    if (!questionText) return;
    std::string text = Screens::Term(questionTerm);
    text = Screens::Fill(text, "COLOR", Screens::Upper(Screens::Term(colourNames[static_cast<std::size_t>(colour)])));
    text = Screens::Fill(text, "SHAPE", Screens::Upper(Screens::Term(shapeNames[static_cast<std::size_t>(shape)])));
    questionText->SetText(text);
}

void UI_Parental_Gateway::ButtonClicked(int index) {
    if (closing_ || index < 0 || index > 3) return;
    if (index == correctButton) {
        closing_ = true;
        if (panelAnim) panelAnim->SetTrigger("Exit");
        StartCoroutine(CloseAfterDelay(false));
        return;
    }
    if (panelAnim) panelAnim->SetTrigger("Shake");
    // The parameter is taken by value, so the stored action is copied before the member is
    // overwritten and survives the new round.
    ConfigureParentalAdviceScreen(parentalGatewayDelegate);
}

void UI_Parental_Gateway::Cancel() {
    if (closing_) return;
    closing_ = true;
    if (panelAnim) panelAnim->SetTrigger("Exit");
    StartCoroutine(CloseAfterDelay(true));
}

engine::Routine UI_Parental_Gateway::CloseAfterDelay(bool cancelled) {
    closing_ = true;
    co_await engine::WaitForSeconds(closeDelaySeconds);
    // Read after the wait and before the action, so only a question asked by the action itself
    // counts. If this is 5 and the action calls Guard, the counter becomes 6 and the gate stays
    // active.
    const int challenge = challenges_;
    if (!cancelled && parentalGatewayDelegate) {
        // A copy: the action may open the gate again with an action of its own.
        const ParentalGatewayDelegate action = parentalGatewayDelegate;
        action();
    }
    // Unless the action asked a new question, the gate goes.
    if (challenges_ == challenge) gameObject().SetActive(false);
}

void UI_Parental_Gateway::SetPanelSize(float height) {
    if (!panel) return;
    auto& rect = engine::RectTransform::Of(*panel);
    rect.sizeDelta.y = height;
}

namespace ParentalGate {

void Guard(std::function<void()> action) {
    UI_Parental_Gateway* gate = UI_Parental_Gateway::Current();
    if (!gate) {
        engine::Log::Error("ParentalGate: there is no gate in the game; the action is held back");
        return;
    }
    gate->gameObject().SetActive(true);
    // There is one stored action, so a second call while the gate is open replaces the first
    // action and its question.
    gate->ConfigureParentalAdviceScreen(std::move(action));
}

} // namespace ParentalGate

// The panel framework: panels shown and hidden through their keys, pressed by a
// finger through the event system. A second show while the first is under way
// opens the panel once; a hide during the show ends hidden; the shown list keeps
// the kinds' order; game time stops only under a pausing ordinary panel; the
// closing animation holds the panel out of reach until it ends.
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/menus/panels/PanelManager.h"
#include "game/templates/ui/UiBuild.h"
#include "support/EngineTest.h"

#include <string>
#include <vector>

using engine::GameObject;
using engine::Vec2;

namespace {

// Counts its show and hide notices.
class CountingPanel : public Panel {
public:
    int shows = 0, hides = 0;

protected:
    void OnShow() override { ++shows; }
    void OnHide() override { ++hides; }
};

class PanelFrameworkTest : public testing_support::EngineTest {
protected:
    PanelFrameworkTest() {
        GameObject& events = GameObject::Create("EventSystem");
        events.AddComponent<engine::EventSystem>();
        root = &GameObject::Create("Canvas");
        auto& canvas = root->AddComponent<engine::Canvas>();
        canvas.referenceResolution = {1920, 1080};
        engine::RectTransform::Of(*root);
        // The keys sit on the canvas beside the panels, always reachable.
        showA = &Key("ShowA", {-600, 400}, [this] { a->Show(); });
        showB = &Key("ShowB", {-300, 400}, [this] { b->Show(); });
        showModal = &Key("ShowModal", {0, 400}, [this] { modal->Show(); });
        hideA = &Key("HideA", {300, 400}, [this] { a->Hide(); });
        hideModal = &Key("HideModal", {600, 400}, [this] { modal->Hide(); });
        a = &Make("A", PanelShowType::Normal, 0.5f);
        b = &Make("B", PanelShowType::Normal);
        modal = &Make("Modal", PanelShowType::Modal, 1.0f);
        always = &Make("Always", PanelShowType::AlwaysShow);
    }
    ~PanelFrameworkTest() override { engine::Time::SetTimeScale(1); }

    GameObject& Key(const std::string& name, Vec2 at, std::function<void()> action) {
        GameObject& key = UiBuild::Element(*root, name, {0.5f, 0.5f}, at, {200, 120});
        key.AddComponent<engine::Image>().raycastTarget = true;
        key.AddComponent<engine::Button>().onClick.AddListener(root, std::move(action));
        return key;
    }
    CountingPanel& Make(const std::string& name, PanelShowType kind, float closeSeconds = 0) {
        GameObject& object = UiBuild::Element(*root, name, {0.5f, 0.5f}, {0, -100}, {800, 500});
        object.AddComponent<engine::Image>();
        if (closeSeconds > 0) Animate(object, closeSeconds);
        auto& panel = object.AddComponent<CountingPanel>();
        panel.panelShowType = kind;
        return panel;
    }
    // The manager wakes after its panels are in place, as a scene builds it.
    PanelManager& Manage() {
        PanelManager& manager = root->AddComponent<PanelManager>();
        Frame();
        return manager;
    }
    // A closing clip of `seconds` that ends by calling HideComplete.
    void Animate(GameObject& object, float seconds) {
        auto c = std::make_shared<engine::AnimatorController>("TestPanel");
        c->AddTrigger("Close");
        c->AddState("Shown", 1, true);
        c->AddState("Closing", seconds);
        c->AddState("Closed", 1, true);
        c->AddTransition("Shown", "Closing", {engine::AnimatorCondition::Trigger("Close")});
        c->AddTransition("Closing", "Closed", {}, 1.0f);
        c->AddEvent("Closing", 1.0f, "HideComplete");
        object.AddComponent<engine::Animator>(c);
    }

    void Tap(GameObject& key) {
        const Vec2 at = engine::RectTransform::Of(key).ScreenRect().center();
        engine.input().InjectTouch(0, engine::TouchPhase::Began, at);
        Frame();
        engine.input().InjectTouch(0, engine::TouchPhase::Ended, at);
        Frame();
    }
    void Back() {
        engine.input().InjectKey(engine::KeyCode::Escape, true);
        Frame();
        engine.input().InjectKey(engine::KeyCode::Escape, false);
        Frame();
    }
    std::vector<std::string> Shown(const PanelManager& manager) {
        std::vector<std::string> names;
        for (const Panel* panel : manager.activePanels()) names.push_back(panel->name());
        return names;
    }

    GameObject* root = nullptr;
    GameObject *showA = nullptr, *showB = nullptr, *showModal = nullptr, *hideA = nullptr, *hideModal = nullptr;
    CountingPanel *a = nullptr, *b = nullptr, *modal = nullptr, *always = nullptr;
};

TEST_F(PanelFrameworkTest, WakingSetsEachKindsStartingStateWithNothingShown) {
    PanelManager& manager = Manage();
    EXPECT_FALSE(a->gameObject().activeSelf());
    EXPECT_FALSE(modal->gameObject().activeSelf());
    EXPECT_TRUE(always->gameObject().activeSelf());
    EXPECT_EQ(manager.loadedPanels().size(), 4u);
    EXPECT_TRUE(Shown(manager).empty());
    EXPECT_EQ(manager.GetActivePanel(), nullptr);
    EXPECT_EQ(manager.GetPanel<CountingPanel>(), a);  // the first in the hierarchy
    Back();                                            // nothing shown: the key does nothing
    EXPECT_TRUE(Shown(manager).empty());
}

TEST_F(PanelFrameworkTest, ShownTwiceWhileItOpensOpensOnce) {
    PanelManager& manager = Manage();
    // Both presses in one frame, then again while the first show is still pending.
    const Vec2 at = engine::RectTransform::Of(*showA).ScreenRect().center();
    engine.input().InjectTouch(0, engine::TouchPhase::Began, at);
    Frame();
    engine.input().InjectTouch(0, engine::TouchPhase::Ended, at);
    a->Show();  // the same frame as the tap's click
    Frame();
    Tap(*showA);
    Frames(3);
    EXPECT_TRUE(a->gameObject().activeSelf());
    EXPECT_EQ(a->shows, 1);
    EXPECT_EQ(Shown(manager), std::vector<std::string>{"A"});
}

TEST_F(PanelFrameworkTest, HiddenDuringItsClosingAnimationCannotBeShownUntilItEnds) {
    PanelManager& manager = Manage();
    Tap(*showA);
    ASSERT_TRUE(a->gameObject().activeSelf());
    Tap(*hideA);
    // Closing: off the list, still on screen, out of reach of touches.
    EXPECT_TRUE(a->gameObject().activeSelf());
    EXPECT_TRUE(a->isClosing());
    EXPECT_TRUE(Shown(manager).empty());
    EXPECT_FALSE(engine::CanvasGroup::AllowsRaycasts(a->gameObject()));
    Tap(*showA);  // ignored: the hide has not completed
    Frames(40);   // the clip ends and calls HideComplete
    EXPECT_FALSE(a->gameObject().activeSelf());
    EXPECT_EQ(a->hides, 1);
    EXPECT_EQ(a->shows, 1);
    Tap(*showA);
    EXPECT_TRUE(a->gameObject().activeSelf());
    EXPECT_TRUE(engine::CanvasGroup::AllowsRaycasts(a->gameObject()));
    EXPECT_EQ(a->shows, 2);
}

TEST_F(PanelFrameworkTest, HideDuringShowEndsHidden) {
    PanelManager& manager = Manage();
    Tap(*showA);
    Tap(*hideA);
    Frames(40);  // the closing clip runs out
    ASSERT_FALSE(a->gameObject().activeSelf());
    a->Show();
    a->Hide();  // before the end of the frame that would present it
    Frames(3);
    EXPECT_FALSE(a->gameObject().activeSelf());
    EXPECT_TRUE(Shown(manager).empty());
    EXPECT_FALSE(a->isBeingPresented());
    // Shown again later, it comes up as usual.
    Tap(*showA);
    EXPECT_TRUE(a->gameObject().activeSelf());
    EXPECT_EQ(Shown(manager), std::vector<std::string>{"A"});
}

TEST_F(PanelFrameworkTest, TheStackKeepsKindsInOrder) {
    PanelManager& manager = Manage();
    Tap(*showA);
    Tap(*showModal);
    Tap(*showB);  // hides A, keeps the modal under it
    Frames(40);   // A's closing clip
    EXPECT_EQ(Shown(manager), (std::vector<std::string>{"Modal", "B"}));
    EXPECT_FALSE(a->gameObject().activeSelf());
    EXPECT_TRUE(modal->gameObject().activeSelf());
    EXPECT_EQ(manager.GetActivePanel(), b);
    Back();  // the top one goes
    Frames(3);
    EXPECT_EQ(Shown(manager), std::vector<std::string>{"Modal"});
    Tap(*hideModal);  // hiding a modal uncovers nothing
    Frames(70);
    EXPECT_TRUE(Shown(manager).empty());
    EXPECT_FALSE(a->gameObject().activeSelf());
    // An always-shown panel ignores Hide and the back key.
    always->Show();
    Frames(2);
    EXPECT_EQ(Shown(manager), std::vector<std::string>{"Always"});
    Back();
    always->Hide();
    Frames(2);
    EXPECT_TRUE(always->gameObject().activeSelf());
    EXPECT_EQ(Shown(manager), std::vector<std::string>{"Always"});
}

TEST_F(PanelFrameworkTest, ShowingWithClearActiveTakesTheOthersDownAtOnce) {
    PanelManager& manager = Manage();
    Tap(*showModal);
    always->Show();
    Frames(2);
    manager.ShowPanel(a, true);
    EXPECT_FALSE(modal->gameObject().activeSelf());
    EXPECT_FALSE(modal->isClosing());
    Frames(2);
    // The always-shown panel keeps its place, its object off.
    EXPECT_EQ(Shown(manager), (std::vector<std::string>{"Always", "A"}));
    EXPECT_FALSE(always->gameObject().activeSelf());
}

TEST_F(PanelFrameworkTest, GameTimeStopsOnlyUnderAPausingOrdinaryPanel) {
    PanelManager& manager = Manage();
    a->PauseTime = true;
    Tap(*showA);
    EXPECT_EQ(engine::Time::timeScale(), 0);
    Tap(*showModal);
    EXPECT_EQ(engine::Time::timeScale(), 0);  // modals do not count
    Tap(*hideA);
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_EQ(Shown(manager), std::vector<std::string>{"Modal"});
}

TEST_F(PanelFrameworkTest, HideThenDoRunsItsActionOnceAFrameAfterTheHide) {
    Manage();
    Tap(*showB);
    int runs = 0;
    b->HideThenDo([&runs] { ++runs; });
    EXPECT_EQ(runs, 0);
    Frame();
    EXPECT_EQ(runs, 1);
    Tap(*showB);
    b->Hide();
    Frames(2);
    EXPECT_EQ(runs, 1);
}

TEST_F(PanelFrameworkTest, DelayedShowWaitsInGameTime) {
    PanelManager& manager = Manage();
    engine::Time::SetTimeScale(0);
    manager.ShowPanelDelayed(b, 0.2f);
    Frames(30);
    EXPECT_FALSE(b->gameObject().activeSelf());
    engine::Time::SetTimeScale(1);
    Frames(30);
    EXPECT_TRUE(b->gameObject().activeSelf());
}

} // namespace

// The play scene's camera on every screen shape: the ten columns and a cell
// either side in view on the player's row, and the player never under the
// corner counters or the pause key, at rest and hopping as fast as the
// controls allow.
#include "PlaySceneFixture.h"

#include "engine/input/InputSystem.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

#include <sstream>

namespace {

using engine::Vec2;
using engine::Vec3;

struct ScreenCase {
    const char* name;
    int width, height;
};

const ScreenCase kScreens[] = {
    {"3:4", 768, 1024},  {"9:16", 720, 1280},  {"9:19.5", 720, 1560},
    {"4:3", 1024, 768},  {"16:9", 1280, 720},  {"19.5:9", 1560, 720},
};

class PlayCameraTest : public PlaySceneTest {
protected:
    ~PlayCameraTest() override { engine::Screen::SetResolution(1280, 720); }

    // The corner counters and the pause key, in screen pixels.
    static std::vector<std::pair<std::string, engine::Rect>> HudRects() {
        std::vector<std::pair<std::string, engine::Rect>> rects;
        for (const char* name : {"PresentBadge", "StepsBadge", "PauseButton"}) {
            engine::GameObject* object = engine::GameObject::Find(name);
            EXPECT_NE(object, nullptr) << name;
            if (object && object->activeInHierarchy())
                rects.emplace_back(name, engine::RectTransform::Of(*object).ScreenRect());
        }
        return rects;
    }

    // Where each point lands; empty when every point is on screen and off the HUD.
    static std::string Misplaced(const std::vector<std::pair<std::string, Vec3>>& points) {
        const engine::Camera* camera = engine::Camera::main();
        if (!camera) return "no main camera";
        const auto hud = HudRects();
        std::ostringstream out;
        for (const auto& [what, world] : points) {
            const Vec3 screen = camera->WorldToScreenPoint(world);
            const Vec2 at(screen.x, screen.y);
            if (screen.z <= 0 || at.x < 0 || at.y < 0 || at.x > static_cast<float>(engine::Screen::width()) ||
                at.y > static_cast<float>(engine::Screen::height()))
                out << what << " off screen at " << at.x << "," << at.y << "; ";
            for (const auto& [name, rect] : hud)
                if (rect.Contains(at)) out << what << " under " << name << " at " << at.x << "," << at.y << "; ";
        }
        return out.str();
    }

    static std::string Check(const Character& character) {
        const Vec3 p = character.transform().position();
        return Misplaced({{"the player", p},
                          {"the player's head", p + Vec3(0, 1, 0)},
                          {"column -1", {-1, 0, p.z}},
                          {"column 10", {10, 0, p.z}}});
    }

    void Press(const char* button) {
        engine.input().InjectButton(button, true);
        engine.input().InjectButton(button, false);
    }
};

} // namespace

TEST_F(PlayCameraTest, EveryScreenShapeShowsTheWholeRowAndKeepsThePlayerClearOfTheHud) {
    levels = {Level({}, 60)};
    for (const ScreenCase& shape : kScreens) {
        SCOPED_TRACE(shape.name);
        engine::Screen::SetResolution(shape.width, shape.height);
        Play(false, 0);
        const engine::Ref<Character> character = manager->character;
        ASSERT_TRUE(character);

        int checked = 0, faults = 0;
        std::string first;
        const auto frame = [&] {
            Frame();
            ++checked;
            const std::string fault = Check(*character);
            if (!fault.empty() && faults++ == 0) first = fault;
        };
        // A hop as soon as the last one has landed: the fastest the controls allow.
        const auto hops = [&](const char* button, int count) {
            for (int done = 0; done < count;) {
                if (character->movePercentage >= 1) {
                    Press(button);
                    ++done;
                }
                frame();
            }
            while (character->movePercentage < 1) frame();
        };
        const auto rest = [&](int frames) {
            for (int i = 0; i < frames; ++i) frame();
        };
        rest(120);
        // Flat out along each edge of the field, then standing while the camera catches up.
        hops("DPadLeft", 4);
        rest(180);
        hops("DPadUp", 16);
        rest(240);
        hops("DPadRight", 9);
        rest(180);
        hops("DPadUp", 16);
        rest(240);
        hops("DPadDown", 2);
        rest(60);

        EXPECT_NEAR(character->transform().position().x, 9, 0.01f) << "the hops did not reach the right edge";
        EXPECT_NEAR(character->transform().position().z, 30, 0.01f) << "the hops did not all land";
        EXPECT_EQ(faults, 0) << faults << " of " << checked << " frames, first: " << first;
    }
}

// The level select laid out on a wide screen and on a phone held upright: with
// sixty levels every group button, and every level button of a ten-level and a
// five-level group, is drawn whole on the screen, clear of the others, of the
// back key, the title and the coin counter.
#include "MainMenuFixture.h"

#include "engine/input/Screen.h"

#include <string>
#include <vector>

namespace {

// Edges are inclusive, so a button flush with the screen border still counts as inside.
bool Inside(const engine::Rect& inner, const engine::Rect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}
// Comparisons are strict, so rectangles that merely share an edge do not overlap: one spanning 0
// to 100 and another starting at 100 pass.
bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}
// Values are cut to whole pixels for the message, so a reported rectangle can look inside while a
// fraction sticks out.
std::string Describe(const engine::Rect& r) {
    return "(" + std::to_string(int(r.x)) + ", " + std::to_string(int(r.y)) + ") " + std::to_string(int(r.width)) +
           "x" + std::to_string(int(r.height));
}

// The parameter is the screen size in pixels, width then height.
class LevelSelectLayoutTest : public MainMenuTest, public ::testing::WithParamInterface<engine::Vec2> {
protected:
    static engine::Rect RectOf(const engine::GameObject& object) {
        return engine::RectTransform::Of(const_cast<engine::GameObject&>(object)).ScreenRect();
    }
    // Every shown level button against the screen, the page's fixtures and each other.
    void ExpectAllOnScreen(const SelectLevelMenu& select, std::size_t expected) {
        const engine::Rect screen{0, 0, GetParam().x, GetParam().y};
        std::vector<std::pair<std::string, engine::Rect>> fixtures;
        // The search starts at the page's parent because the coin counter hangs beside the page,
        // not under it.
        engine::Transform& canvas = *select.transform().parent();
        for (const char* name : {"SelectLevelMenu/BackButton", "SelectLevelMenu/Title", "CoinCounter"}) {
            engine::Transform* found = canvas.Find(name);
            ASSERT_NE(found, nullptr) << name;
            fixtures.emplace_back(name, RectOf(found->gameObject()));
            EXPECT_TRUE(Inside(fixtures.back().second, screen)) << name << " at " << Describe(fixtures.back().second);
        }
        // Starting j after i compares each pair once and never a fixture with itself.
        for (std::size_t i = 0; i < fixtures.size(); ++i)
            for (std::size_t j = i + 1; j < fixtures.size(); ++j)
                EXPECT_FALSE(Overlap(fixtures[i].second, fixtures[j].second))
                    << fixtures[i].first << " over " << fixtures[j].first;
        std::vector<engine::Rect> shown;
        for (const auto& button : select.levelButtons) {
            // The page reuses one set of buttons for groups and levels, so those not needed in the
            // current view are inactive and skipped.
            if (!button || !button->gameObject().activeInHierarchy()) continue;
            const engine::Rect r = RectOf(button->gameObject());
            SCOPED_TRACE(button->gameObject().name() + " at " + Describe(r));
            EXPECT_TRUE(Inside(r, screen));
            for (const auto& [name, fixture] : fixtures) EXPECT_FALSE(Overlap(r, fixture)) << name;
            // Comparing only with buttons already accepted covers each pair once: 45 checks for
            // ten buttons.
            for (const engine::Rect& other : shown) EXPECT_FALSE(Overlap(r, other)) << "a neighbour at " << Describe(other);
            shown.push_back(r);
        }
        // Without the count, a page showing no buttons would pass every check above.
        EXPECT_EQ(shown.size(), expected);
    }
};

TEST_P(LevelSelectLayoutTest, SixtyLevelsOfGroupsAndLevelsAllDrawnOnTheScreen) {
    engine::Screen::SetResolution(static_cast<int>(GetParam().x), static_cast<int>(GetParam().y));
    // All sixty are complete, so no group is locked.
    Catalogue(60, 60);
    MenuManager& menu = Open();
    Tap("LevelSelectButton");
    Settle();
    SelectLevelMenu& select = *menu.levelSelectMenu;
    ASSERT_TRUE(select.categories);
    {
        SCOPED_TRACE("the groups");
        // Seven groups: five of ten up to level 50, then 51–55 and 56–60.
        ExpectAllOnScreen(select, 7);
    }
    // `first` is a zero-based level index, so 55 opens levels 56 to 60.
    for (const auto& [first, count] : {std::pair{0, 10u}, std::pair{55, 5u}}) {
        SCOPED_TRACE("the levels from " + std::to_string(first + 1));
        select.LevelButtonPressed(first);
        Settle();
        ASSERT_FALSE(select.categories);
        ExpectAllOnScreen(select, count);
        // The page must return to its groups, or the next pass's press would be taken as choosing
        // a level.
        select.BackButtonPressed();
        Settle();
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, LevelSelectLayoutTest,
                         ::testing::Values(engine::Vec2{1280, 720}, engine::Vec2{720, 1280}),
                         [](const auto& info) { return info.param.x > info.param.y ? "Wide" : "Upright"; });

} // namespace

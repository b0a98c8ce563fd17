/*
 * Assembles the carousel's world objects and overlay, then the draw pages that sit over it, and
 * hands both back as structs of non-owning pointers. BuildCarouselPage has to run first:
 * BuildGatchaPages hangs its box, burst and coin storm from that page's camera rig and shares its
 * details UI, and UseStandalonePageFlow needs both results. Presses travel from a key's listener
 * through an engine::Ref to the selector or a menu, and page changes go through the selector's
 * menuHooks. The local helpers only build objects; their materials all come from one shared Looks.
 */
#include "game/templates/ui/carousel/CarouselTemplates.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshGeometry.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/menus/carousel/CarouselArrow.h"
#include "game/menus/carousel/CarouselTexts.h"
#include "game/services/audio/TavButtonSound.h"
#include "game/menus/carousel/CharacterDetailsUI.h"
#include "game/menus/carousel/CharacterSelectionCamera.h"
#include "game/menus/carousel/CharacterSelector.h"
#include "game/menus/gatcha/CharacterRevealMenu.h"
#include "game/menus/gatcha/CharacterUnlockMenu.h"
#include "game/menus/gatcha/CoinStorm.h"
#include "game/menus/gatcha/GatchaButton.h"
#include "game/play/StageMarkerMover.h"
#include "game/state/master/MasterController.h"
#include "game/templates/lanes/LaneParts.h"
#include "game/templates/ui/UiBuild.h"
#include "game/templates/ui/UiSprites.h"

#include <cmath>
#include <functional>
#include <memory>
#include <string>

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;
using K = engine::PrimitiveKind;
using namespace UiBuild;

namespace CarouselTemplates {

namespace {

// Where the rig stands from the stage it looks at, and what it keeps in view.
constexpr Vec3 kRigFromStage{0, 1.05f, 4.4f};
// Added to kRigFromStage this gives {0, 0, 0.2}: with the rig at its starting place the box stands
// at stage height, 0.2 in front of the first stage's centre. Change one offset and the other has
// to follow.
constexpr Vec3 kBoxFromRig{0, -1.05f, -4.2f};
constexpr Vec3 kStormFromRig{1.5f, -1.5f, -1.6f};
constexpr Vec3 kBurstFromRig{0, -0.4f, -4.0f};

// The initialisers run when a Looks is constructed, so each material is requested once and then
// shared by the shapes that use it.
struct Looks {
    engine::MaterialPtr stage = LaneParts::Colour("CarouselStage", 0.98f, 0.80f, 0.90f);
    engine::MaterialPtr stageRim = LaneParts::Colour("CarouselStageRim", 0.62f, 0.46f, 0.92f);
    engine::MaterialPtr coin = LaneParts::Colour("CarouselCoin", 1.0f, 0.80f, 0.18f);
    engine::MaterialPtr coinFace = LaneParts::Colour("CarouselCoinFace", 1.0f, 0.90f, 0.45f);
    engine::MaterialPtr box = LaneParts::Colour("BlindBox", 0.45f, 0.34f, 0.86f);
    engine::MaterialPtr boxLid = LaneParts::Colour("BlindBoxLid", 0.58f, 0.46f, 0.96f);
    engine::MaterialPtr ribbon = LaneParts::Colour("BlindBoxRibbon", 1.0f, 0.78f, 0.22f);
    engine::MaterialPtr sparkle = LaneParts::Colour("UnlockSparkle", 1.0f, 0.95f, 0.55f);
};

const Looks& Look() {
    // Built on the first call and not at program start, so no material is requested before a
    // template or page needs one.
    static const Looks looks;
    return looks;
}

// One stage: a round podium the character stands on; it steps forward as the camera passes.
engine::TemplatePtr StageMarkerTemplate() {
    // The template holds a recipe, not an object: each run of the lambda creates a new marker with
    // its own mover.
    return std::make_shared<engine::Template>("StageMarker", []() -> GameObject& {
        GameObject& root = GameObject::Create("StageMarker");
        // The rim is 0.15 wider than the top and its centre lies 0.07 lower, so it shows as a
        // coloured ring around the podium's foot.
        LaneParts::Shape(root, "Rim", K::Cylinder, {1.15f, 0.12f, 1.15f}, {0, -0.09f, 0}, Look().stageRim);
        LaneParts::Shape(root, "Top", K::Cylinder, {1.0f, 0.1f, 1.0f}, {0, -0.02f, 0}, Look().stage);
        auto& mover = root.AddComponent<StageMarkerMover>();
        mover.maxDistanceToMove = 0.6f;
        return root;
    });
}

engine::TemplatePtr CoinTemplate() {
    return std::make_shared<engine::Template>("StormCoin", []() -> GameObject& {
        GameObject& root = GameObject::Create("StormCoin");
        // The quarter turn about x points the round side along z, toward the camera, instead of
        // up. The face is narrower than the disc but thicker, 0.08 against 0.06, so it stands out
        // on both sides and does not flicker in the same plane.
        LaneParts::Shape(root, "Disc", K::Cylinder, {0.34f, 0.06f, 0.34f}, {0, 0, 0}, Look().coin, {90, 0, 0});
        LaneParts::Shape(root, "Face", K::Cylinder, {0.22f, 0.08f, 0.22f}, {0, 0, 0}, Look().coinFace, {90, 0, 0});
        return root;
    });
}

// Three nested objects keep three jobs apart: the outer one holds the place on the rig,
// BlindBoxAnimator is switched on and off, and Wobble carries the endless sway. BuildGatchaPages
// looks the middle one up by its name, so the two strings must stay the same.
GameObject& BlindBox(GameObject& parent) {
    GameObject& box = LaneParts::Child(parent, "BlindBox", kBoxFromRig);
    GameObject& animated = LaneParts::Child(box, "BlindBoxAnimator");
    // The starting yaw of -18 is one end of the sway; the tween below runs to +18 with a roll of 6
    // and then back again.
    GameObject& wobble = LaneParts::Child(animated, "Wobble", {0, 0, 0}, {0, -18, 0});
    LaneParts::Shape(wobble, "Box", K::Box, {0.9f, 0.8f, 0.9f}, {0, 0.4f, 0}, Look().box);
    LaneParts::Shape(wobble, "Lid", K::Box, {1.0f, 0.2f, 1.0f}, {0, 0.88f, 0}, Look().boxLid);
    LaneParts::Shape(wobble, "RibbonA", K::Box, {0.16f, 1.02f, 0.94f}, {0, 0.5f, 0}, Look().ribbon);
    LaneParts::Shape(wobble, "RibbonB", K::Box, {0.94f, 1.02f, 0.16f}, {0, 0.5f, 0}, Look().ribbon);
    LaneParts::Shape(wobble, "Bow", K::Sphere, {0.3f, 0.2f, 0.3f}, {0, 1.05f, 0}, Look().ribbon);
    // A closed box that cannot sit still: it sways while the page is open.
    engine::Tween::LocalRotate(wobble.transform(), {0, 18, 6}, 0.9f)
        .SetEase(engine::Ease::InOutSine)
        .SetLoops(-1, engine::LoopType::Yoyo)
        .SetLink(&wobble);
    // Only the inner object is hidden. The returned box stays active, so switching
    // BlindBoxAnimator on is enough to show it.
    animated.SetActive(false);
    return box;
}

GameObject& UnlockBurst(GameObject& parent) {
    GameObject& burst = LaneParts::Child(parent, "CharacterUnlock", kBurstFromRig);
    constexpr int kSparks = 10;
    for (int i = 0; i < kSparks; ++i) {
        // Ten equal steps round a full turn: spark 0 flies to {0.75, 0.6, 0.1} and spark 5, half a
        // turn on, to about {-0.75, 0.6, 0.1}.
        const float angle = 6.2831853f * static_cast<float>(i) / kSparks;
        GameObject& spark = LaneParts::Shape(burst, "Spark" + std::to_string(i), K::Sphere, {0.12f, 0.12f, 0.12f},
                                             {0, 0.6f, 0}, Look().sparkle);
        // The ring's centre height of 0.6 equals the sparks' starting height; keep them equal or
        // the burst spreads lopsidedly. It is an ellipse, 0.75 to the sides and 0.6 up and down.
        const Vec3 out{0.75f * std::cos(angle), 0.6f + 0.6f * std::sin(angle), 0.1f};
        engine::Tween::LocalMove(spark.transform(), out, 0.6f).SetLoops(-1, engine::LoopType::Restart).SetLink(&spark);
    }
    burst.SetActive(false);
    return burst;
}

// A rounded key with an icon; `flip` turns the icon to point the other way.
// The coin picture is drawn in its own colours; other icons are ink-coloured shapes.
const Vec4 kCoinColours{1, 1, 1, 1};

// Returns a key that looks pressable but has no press handling yet. The caller adds it: a
// CarouselArrow, an engine::Button, or Bind, which also brings the click sound.
GameObject& IconKey(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size, Vec4 tint,
                    const char* sprite, const char* icon, bool flip = false, Vec4 iconTint = kInk) {
    GameObject& key = Element(parent, name, anchor, position, size);
    // The face takes the touches and the icon below refuses them, so a press in the middle of the
    // key still lands on the key itself.
    Picture(key, sprite, tint).raycastTarget = true;
    // Sized from the height alone, so wide keys keep a square icon: a key 150 high gets an 84 unit
    // icon, raised by 6 to sit clear of the lip along the bottom edge.
    const float iconSize = size.y * 0.56f;
    GameObject& mark = Element(key, "Icon", {0.5f, 0.5f}, {0, size.y * 0.04f}, {iconSize, iconSize});
    Picture(mark, icon, iconTint).raycastTarget = false;
    if (flip) mark.transform().SetLocalScale({-1, 1, 1});
    return key;
}

// A plate for showing things, not for pressing: it lets touches through to whatever lies behind
// it.
GameObject& Pill(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size, Vec4 tint) {
    GameObject& pill = Element(parent, name, anchor, position, size);
    Picture(pill, UiSprites::Pill, tint).raycastTarget = false;
    return pill;
}

// The size given here may be narrower than the pill to leave side margins, as the name plate does
// with 520 in 560. The font follows the height and is cut to a whole number: 130 gives 71.5, so
// 71.
engine::Text& PillText(GameObject& pill, Vec2 size, const std::string& text, Vec4 colour = kInk) {
    return Label(pill, "Text", {0.5f, 0.5f}, {0, size.y * 0.04f}, size, static_cast<int>(size.y * 0.55f), colour, text);
}

// Adds the button and its sound only when the key has no button yet, so binding a second action to
// the same key adds a listener without doubling the sound. A key that already has a button is
// taken to have its sound as well.
engine::Button& Bind(GameObject& key, std::function<void()> action) {
    auto* button = key.GetComponent<engine::Button>();
    if (!button) {
        button = &key.AddComponent<engine::Button>();
        key.AddComponent<Tavrin::TavButtonSound>();
    }
    button->onClick.AddListener(&key, std::move(action));
    return *button;
}

} // namespace

// Works from the world to the overlay and adds the selector last, once everything it points to
// exists. The rig is not a child of the selector's root, so it can slide along the row without
// moving the stages.
CarouselPage BuildCarouselPage(GameObject& canvas, Vec3 origin) {
    CarouselPage out;

    // The world: the stage row and the rig that slides along it.
    GameObject& root = GameObject::Create("CharacterSelector");
    GameObject& stage = LaneParts::Child(root, "StageCharacters", origin);
    GameObject& rig = GameObject::Create("CharacterSelectionCamera");
    rig.transform().SetPosition(origin + kRigFromStage);
    out.cameraRig = &rig.AddComponent<CharacterSelectionCamera>();
    out.cameraRig->y = true;
    out.cameraRig->z = true;
    // The half turn is on this child and not on the rig: the lens looks toward smaller z while the
    // rig's own axes stay in line with the world. That is why things placed in view of the rig
    // have a negative z offset.
    GameObject& lens = LaneParts::Child(rig, "Camera", {0, 0, 0}, {9, 180, 0});
    lens.SetTag("MainCamera");
    out.camera = &lens.AddComponent<engine::Camera>();
    out.camera->fieldOfView = 42;
    out.camera->backgroundColor = {0.55f, 0.80f, 1.0f, 1};

    // The overlay. Each row fits the narrowest canvas (1240 units, a phone held upright):
    // back, count, best and the coin badge along the top; draw again, name and play along the bottom.
    GameObject& page = Stretch(canvas, "CharacterSelectPage");
    out.page = &page;
    GameObject& touch = Stretch(page, "CarouselTouchArea");
    // Alpha 0 draws nothing, but the image gives the touch area a surface as large as the page for
    // drags to land on.
    touch.AddComponent<engine::Image>().color = {1, 1, 1, 0};
    touch.AddComponent<CarouselTouchArea>();
    out.touchArea = &touch;

    GameObject& left = IconKey(touch, "LeftArrow", {0, 0.5f}, {60, 0}, {190, 190}, kSun, UiSprites::RoundButton,
                               UiSprites::Play, true);
    GameObject& right = IconKey(touch, "RightArrow", {1, 0.5f}, {-60, 0}, {190, 190}, kSun, UiSprites::RoundButton,
                                UiSprites::Play);
    // The arrows carry a CarouselArrow in place of an engine::Button, so they do not go through
    // Bind and get their click sound by hand.
    out.leftArrow = &left.AddComponent<CarouselArrow>();
    out.rightArrow = &right.AddComponent<CarouselArrow>();
    left.AddComponent<Tavrin::TavButtonSound>();
    right.AddComponent<Tavrin::TavButtonSound>();

    // The one details UI for all three pages: the draw menus receive this same pointer, so the
    // name plate and the result labels are made only here.
    auto& details = page.AddComponent<CharacterDetailsUI>();
    out.detailsUI = &details;
    // On the narrowest canvas, 1240 wide, the plate covers 340 to 900 and the play key 960 to
    // 1200, while the reveal page's draw again key covers 40 to 300. Widening any of them uses up
    // those gaps.
    GameObject& plate = Pill(page, "NamePlate", {0.5f, 0}, {0, 60}, {560, 130}, kCream);
    details.namePlate = &plate;
    details.nameText = &PillText(plate, {520, 130}, "");
    // A child of the name plate, raised above its top edge, so it disappears whenever the plate is
    // hidden.
    GameObject& locked = Pill(plate, "LockedIcon", {0.5f, 1}, {0, 70}, {300, 90}, {0.75f, 0.75f, 0.80f, 1});
    PillText(locked, {280, 90}, CarouselTexts::Term("Carousel/Locked"));
    details.lockedIcon = &locked;
    GameObject& play = IconKey(page, "PlayButton", {1, 0}, {-40, 50}, {240, 150}, kGreen, UiSprites::Button,
                               UiSprites::Play);
    out.playButton = &play.AddComponent<engine::Button>();
    play.AddComponent<Tavrin::TavButtonSound>();
    // The details UI gets the key object, to show or hide it, while the caller gets the Button
    // component, to bind the press.
    details.playButton = &play;

    GameObject& best = Pill(page, "BestScorePlate", {0.5f, 1}, {0, -40}, {340, 100}, kCream);
    details.bestScorePlate = &best;
    details.bestScorePlateText = &PillText(best, {320, 100}, "");
    // Back to the main page; the manager binds it (the page alone has nowhere to go back to).
    GameObject& back = IconKey(page, "BackButton", {0, 1}, {40, -40}, {150, 150}, kSun, UiSprites::RoundButton,
                               UiSprites::Play, true);
    out.backButton = &back.AddComponent<engine::Button>();
    back.AddComponent<Tavrin::TavButtonSound>();
    // The tightest spot of the top row at 1240 wide: back covers 40 to 190, this plate 200 to 430,
    // and the best score starts at 450.
    GameObject& count = Pill(page, "CountPlate", {0, 1}, {200, -40}, {230, 100}, kCream);
    Picture(Element(count, "Icon", {0, 0.5f}, {8, 2}, {76, 76}), UiSprites::Star).raycastTarget = false;
    details.countText = &Label(count, "Text", {1, 0.5f}, {-16, 4}, {130, 100}, 54, kInk);

    // Above the character's head: the character fills the same share of the height upright
    // and wide, so the label sits at a share of the height too, below the top row.
    GameObject& isNew = Pill(page, "NewLabel", {0.5f, 0.84f}, {0, 0}, {360, 110}, kSun);
    PillText(isNew, {340, 110}, CarouselTexts::Term("Gatcha/New"));
    details.newLabel = &isNew;
    // Shares its place with the new label, so at most one of the two should be active at a time;
    // both start hidden.
    GameObject& duplicate = Pill(page, "DuplicateLabel", {0.5f, 0.84f}, {0, 0}, {440, 110}, kViolet);
    PillText(duplicate, {420, 110}, CarouselTexts::Term("Gatcha/Duplicate"), kCream);
    details.duplicateLabel = &duplicate;
    isNew.SetActive(false);
    duplicate.SetActive(false);

    out.selector = &root.AddComponent<CharacterSelector>();
    out.selector->stageCharacters = &stage.transform();
    // The negative x is what makes the row run toward smaller x.
    out.selector->characterOffset = {-1.5f, 0, 0};
    out.selector->cameraRig = out.cameraRig;
    out.selector->stageMarkerPrefab = StageMarkerTemplate();
    out.selector->leftButton = &left;
    out.selector->rightButton = &right;
    out.selector->characterDetailsUI = &details;
    CharacterSelector* selector = out.selector;
    const engine::Ref<CharacterSelector> ref(selector);
    // The listener captures a Ref and tests it, so a press that arrives after the selector is gone
    // does nothing.
    out.leftArrow->onPressedHandler.AddListener(selector, [ref] { if (ref) ref->Prev(); });
    out.rightArrow->onPressedHandler.AddListener(selector, [ref] { if (ref) ref->Next(); });
    return out;
}

// Also works without a camera rig: the storm then stands on its own, and the box and burst become
// empty objects, so the menus still get valid pointers.
GatchaPages BuildGatchaPages(GameObject& canvas, const CarouselPage& carousel) {
    GatchaPages out;
    GameObject* rig = carousel.cameraRig ? &carousel.cameraRig->gameObject() : nullptr;

    // The world part rides with the camera rig, so it is in view wherever the row is.
    GameObject& stormObject = rig ? LaneParts::Child(*rig, "CoinStorm", kStormFromRig) : GameObject::Create("CoinStorm");
    out.coinStorm = &stormObject.AddComponent<CoinStorm>();
    out.coinStorm->coinPrefab = CoinTemplate();
    GameObject& box = rig ? BlindBox(*rig) : GameObject::Create("BlindBox");
    out.blindBox = &box;
    GameObject& burst = rig ? UnlockBurst(*rig) : GameObject::Create("CharacterUnlock");

    // The unlock page: the draw widget (draw, or how many coins are missing) and back.
    GameObject& unlockPage = Stretch(canvas, "CharacterUnlockPage");
    auto& unlock = unlockPage.AddComponent<CharacterUnlockMenu>();
    out.unlockMenu = &unlock;
    unlock.characterDetailsUI = carousel.detailsUI;
    unlock.blindBox = &box;
    // The empty box made without a rig has no such child; blindBoxAnimator then keeps its default
    // value.
    if (engine::Transform* animated = box.transform().Find("BlindBoxAnimator")) unlock.blindBoxAnimator = &animated->gameObject();
    unlock.characterUnlock = &burst;

    // The widget holds two faces in the same place, the draw key and the coins-to-go pill. Both
    // are left active here; choosing between them is the job of GatchaButton.
    GameObject& widget = Element(unlockPage, "GatchaButton", {0.5f, 0}, {0, 60}, {560, 170});
    out.drawWidget = &widget.AddComponent<GatchaButton>();
    GameObject& draw = IconKey(widget, "UnlockAvailableButton", {0.5f, 0.5f}, {0, 0}, {560, 170}, kGreen,
                               UiSprites::Button, UiSprites::Coin, false, kCoinColours);
    // The coin moves aside for the price.
    engine::RectTransform::Of(draw.transform().Find("Icon")->gameObject()).anchoredPosition = {-150, 6};
    // Read once while building, so the master controller has to exist by now; without one the
    // label shows 100.
    const int price = MasterController::Instance() ? MasterController::Instance()->GatchaCost() : 100;
    Label(draw, "Price", {0.5f, 0.5f}, {70, 8}, {300, 170}, 84, kCream, std::to_string(price));
    GameObject& toGo = Pill(widget, "CoinToGoButton", {0.5f, 0.5f}, {0, 0}, {560, 150}, {0.85f, 0.85f, 0.90f, 1});
    Picture(Element(toGo, "Icon", {0, 0.5f}, {24, 2}, {110, 110}), UiSprites::Coin).raycastTarget = false;
    // The number ends and the word starts either side of one gap, however long each is.
    out.coinsToGoText = &Label(toGo, "CoinsToGo", {0.5f, 0.5f}, {-50, 6}, {160, 150}, 80, kInk);
    // Measured from the pill's centre, the number's box ends at 30 and the word's box starts at
    // 45. Aligning them toward each other fixes the gap at 15 units, whatever the digits or the
    // language.
    out.coinsToGoText->alignment = engine::TextAnchor::MiddleRight;
    Label(toGo, "More", {1, 0.5f}, {-20, 6}, {215, 150}, 56, kInk, CarouselTexts::Term("Gatcha/More")).alignment =
        engine::TextAnchor::MiddleLeft;
    out.drawWidget->unlockAvailableButton = &draw;
    out.drawWidget->coinToGoButton = &toGo;
    out.drawWidget->coinsToGoText = out.coinsToGoText;
    const engine::Ref<CharacterUnlockMenu> unlockRef(&unlock);
    const engine::Ref<GatchaButton> widgetRef(out.drawWidget);
    // The draw comes first and the coin check second, so the widget shows what is left after
    // paying. Each Ref is tested separately because the draw runs other code in between.
    out.drawControl = &Bind(draw, [unlockRef, widgetRef] {
        if (unlockRef) unlockRef->AttemptCharacterUnlock();
        if (widgetRef) widgetRef->CheckCoins();
    });
    out.unlockBack = &Bind(IconKey(unlockPage, "BackButton", {0, 1}, {40, -40}, {150, 150}, kSun,
                                   UiSprites::RoundButton, UiSprites::Play, true),
                           [unlockRef] { if (unlockRef) unlockRef->BackButtonPressed(); });
    // Hides the overlay only. The box, burst and storm hang from the rig, not from this page, and
    // have to be switched separately.
    unlockPage.SetActive(false);

    // The reveal page: draw again, or back to the carousel.
    GameObject& revealPage = Stretch(canvas, "CharacterRevealPage");
    auto& reveal = revealPage.AddComponent<CharacterRevealMenu>();
    out.revealMenu = &reveal;
    reveal.characterDetailsUI = carousel.detailsUI;
    const engine::Ref<CharacterRevealMenu> revealRef(&reveal);
    GameObject& again = IconKey(revealPage, "AgainButton", {0, 0}, {40, 50}, {260, 150}, kGreen, UiSprites::Button,
                                UiSprites::Coin, false, kCoinColours);
    out.againControl = &Bind(again, [revealRef] { if (revealRef) revealRef->UnlockAnotherCharacter(); });
    out.revealBack = &Bind(IconKey(revealPage, "BackButton", {0, 1}, {40, -40}, {150, 150}, kSun,
                                   UiSprites::RoundButton, UiSprites::Play, true),
                           [revealRef] { if (revealRef) revealRef->BackButtonPressed(); });
    revealPage.SetActive(false);
    return out;
}

// Fills only the hooks that are still empty, so hooks set earlier by a page manager stay in force.
// Null page pointers are allowed, since every Ref is tested before use, and the lambdas copy the
// Refs, so both structs may go out of scope afterwards.
void UseStandalonePageFlow(const CarouselPage& carousel, const GatchaPages& pages) {
    if (!carousel.selector) return;
    CarouselMenuHooks& hooks = carousel.selector->menuHooks;
    const engine::Ref<CharacterUnlockMenu> unlock(pages.unlockMenu);
    const engine::Ref<CharacterRevealMenu> reveal(pages.revealMenu);
    const engine::Ref<GatchaButton> widget(pages.drawWidget);
    const engine::Ref<CharacterDetailsUI> details(carousel.detailsUI);
    // Looks the controller up at each call instead of keeping it, so page switching still works in
    // a scene without one.
    const auto setMenu = [](Menu menu) {
        if (MasterController* master = MasterController::Instance()) master->SetCurrentMenu(menu);
    };
    if (!hooks.showMainMenu)
        hooks.showMainMenu = [=] {
            // The menu is recorded first, so anything the later calls read from the controller is
            // already the new page.
            setMenu(Menu::Main);
            if (unlock) unlock->Hide();
            if (reveal) reveal->Hide();
            if (details) details->UpdateForMenu();
        };
    if (!hooks.showCharacterUnlockMenu)
        hooks.showCharacterUnlockMenu = [=] {
            const MasterController* master = MasterController::Instance();
            // With nothing left to draw, the carousel takes the place of the unlock page and the
            // hook returns before showing it. Without a controller the test fails and the unlock
            // page opens as usual.
            if (master && master->HaveUnlockedAllCharacters()) {
                setMenu(Menu::Main);
                if (reveal) reveal->Hide();
                if (details) details->UpdateForMenu();
                return;
            }
            setMenu(Menu::Gatcha);
            if (reveal) reveal->Hide();
            if (unlock) unlock->Show();
            // Coins may have changed since the page was last open, so the widget is refreshed at
            // each showing.
            if (widget) widget->CheckCoins();
            if (details) details->UpdateForMenu();
        };
    if (!hooks.showCharacterRevealMenu)
        hooks.showCharacterRevealMenu = [=] {
            setMenu(Menu::GatchaReveal);
            // The unlock page goes before the reveal page comes, so the two overlays are never
            // left open together.
            if (unlock) unlock->Hide();
            if (reveal) reveal->Show();
        };
}

} // namespace CarouselTemplates

/*
 * Builds a family of overlay screens in code, on one canvas that is kept across scene loads, and
 * ties their keys to the components that act on them. Each builder starts from the same hidden
 * shell of backdrop, group, animator and panel, fills the panel and leaves plain pointers in a
 * shared struct. Some builders read pointers that others have left there, so the order of the
 * calls matters. A single animator controller moves all the shells by writing scale, offset and
 * alpha. Once the builders are done, the draw order is fixed and the controller and the master
 * receive the pointers they work with.
 */
#include "game/templates/ui/screens/GrownUpScreens.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/menus/HudWidgets.h"
#include "game/menus/PanelTransition.h"
#include "game/services/audio/TavButtonSound.h"
#include "game/services/gate/MoreGamesConstants.h"
#include "game/services/gate/Term.h"
#include "game/services/gate/UI_Parental_Gateway.h"
#include "game/services/settings/PrivacyPolicy.h"
#include "game/services/settings/RedirectMessage.h"
#include "game/services/settings/SettingsController.h"
#include "game/services/settings/TOS.h"
#include "game/services/settings/VIPCodes.h"
#include "game/state/master/MasterController.h"
#include "game/state/screens/MasterControllerScreens.h"
#include "game/templates/ui/UiBuild.h"
#include "game/templates/ui/UiSprites.h"

#include <algorithm>
#include <cmath>
#include <functional>

using engine::GameObject;
using engine::Vec2;
using engine::Vec4;
using Screens::Term;
using namespace UiBuild;

namespace GrownUpScreens {

namespace {

constexpr Vec4 kWhite{1, 1, 1, 1};
// Only 0.55 opaque, so the scene behind an open screen is darkened but can still be seen.
constexpr Vec4 kDim{0.08f, 0.05f, 0.20f, 0.55f};
constexpr Vec4 kMist{0.86f, 0.93f, 1.0f, 1};
constexpr Vec4 kGrey{0.80f, 0.82f, 0.88f, 1};
constexpr float kEnterSeconds = 0.3f;
constexpr float kShakeSeconds = 0.4f;

// The screen's panel is its child "Panel"; the screen's group fades it all.
void Pose(GameObject& screen, float scale, Vec2 offset, float alpha) {
    // The clamp lets a pose run past the ends, as Enter does with t * 2. A screen without a group
    // is still moved, only not faded.
    if (auto* group = screen.GetComponent<engine::CanvasGroup>()) group->alpha = std::clamp(alpha, 0.0f, 1.0f);
    // Scale and offset go to the panel alone, so the backdrop keeps covering the whole canvas
    // while it fades with the group.
    GameObject* panel = screen.transform().Find("Panel") ? &screen.transform().Find("Panel")->gameObject() : nullptr;
    if (!panel) return;
    panel->transform().SetLocalScale(engine::Vec3(scale, scale, 1));
    // This replaces the panel's position instead of adding to it. It works because Screen() places
    // each panel at {0, 0}; a panel built elsewhere would jump to the middle on the first pose.
    engine::RectTransform::Of(*panel).anchoredPosition = offset;
}

using Action = std::function<void()>;

// A rounded key with a word on it.
engine::Button& TextButton(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size,
                           Vec4 tint, const std::string& word, Vec4 ink = kInk) {
    // The key comes back without an action, only with its press sound. The caller passes the
    // returned Button to OnClick() together with the object that owns the action.
    GameObject& button = Element(parent, name, anchor, position, size);
    Picture(button, UiSprites::Button, tint).raycastTarget = true;
    // As large as the key allows, and small enough for the word to fit across it.
    const float across = (size.x - 50) / (0.64f * static_cast<float>(std::max<std::size_t>(word.size(), 1)));
    // The smallest of three limits wins: 0.36 of the height, a cap of 56, and the width left for
    // the word at 0.64 of the font size per character. A 380 by 140 key with a 12-character word
    // gets min(50.4, 56, 330 / 7.68 = 42.9), cut down to 42. With 8 characters on a 440 by 150 key
    // the height decides, giving 54. Counting at least one character keeps an empty word from
    // dividing by zero.
    Label(button, "Label", {0.5f, 0.5f}, {0, 4}, size - Vec2(30, 20),
          static_cast<int>(std::min({size.y * 0.36f, 56.0f, across})), ink, word);
    engine::Button& press = button.AddComponent<engine::Button>();
    button.AddComponent<Tavrin::TavButtonSound>();
    return press;
}

// The actions passed in hold plain references and pointers, so whatever they reach has to live for
// as long as the key can be pressed.
void OnClick(engine::Button& button, engine::Object* owner, Action action) {
    button.onClick.AddListener(owner, std::move(action));
}

// A screen: a dimmed backdrop that takes every touch behind it, and a panel in the middle.
GameObject& Screen(GameObject& canvas, const std::string& name, Vec2 size, Vec4 tint, const std::string& title) {
    // The parts added here are what other functions count on: Pose() looks for the CanvasGroup and
    // for a child named "Panel", and PanelOf() needs that same child. Renaming the panel would
    // stop the animation and break the builders.
    GameObject& screen = Stretch(canvas, name);
    auto& backdrop = screen.AddComponent<engine::Image>();
    backdrop.color = kDim;
    screen.AddComponent<engine::CanvasGroup>();
    // All nine screens share this one const controller, so a change to a state or a pose shows on
    // each of them.
    screen.AddComponent<engine::Animator>(ScreenController());
    GameObject& panel = Element(screen, "Panel", {0.5f, 0.5f}, {0, 0}, size);
    Picture(panel, UiSprites::Panel, tint).raycastTarget = true;
    // An empty title leaves the heading out. Otherwise it is 240 narrower than the panel, so at
    // 1180 it is 940 wide and keeps 120 free on either side, clear of the corner where a close key
    // may sit.
    if (!title.empty()) {
        engine::Text& heading = Label(panel, "Title", {0.5f, 1}, {0, -40}, {size.x - 240, 110}, 72, kViolet, title);
        Outline(heading, kWhite, 4);
    }
    // Switched off before the builder adds its own components. Their fields are filled in while
    // the screen is inactive, so they are complete by the time something first shows it.
    screen.SetActive(false);
    return screen;
}

// Only for screens made by Screen(): the child is taken as present, while Pose() puts up with a
// screen that has no panel.
GameObject& PanelOf(GameObject& screen) { return screen.transform().Find("Panel")->gameObject(); }

// The round close key at the panel's top right corner.
engine::Button& CloseButton(GameObject& panel) {
    // Anchored to the corner, so it fits a panel of any size. The action is left to the caller
    // because closing differs: the policy page switches itself off, while others go through their
    // window or the controller.
    GameObject& button = Element(panel, "CloseButton", {1, 1}, {-30, -30}, {120, 120});
    Picture(button, UiSprites::RoundButton, kCoral).raycastTarget = true;
    Label(button, "X", {0.5f, 0.5f}, {0, 6}, {100, 100}, 64, kWhite, "X");
    engine::Button& press = button.AddComponent<engine::Button>();
    button.AddComponent<Tavrin::TavButtonSound>();
    return press;
}

// The gateway component is given pointers to the question text and to the four shape pictures, so
// that it can set them itself; until then the text is blank and each key shows the circle. The
// close key is not built here, because it acts through the controller, which this function does
// not receive. Build() adds it afterwards.
void BuildGate(GameObject& canvas, Screens& out) {
    GameObject& screen = Screen(canvas, "ParentalGateway", {1180, 760}, kCream, Term("ParentGate/Title"));
    GameObject& panel = PanelOf(screen);
    auto& gate = screen.AddComponent<UI_Parental_Gateway>();
    // The screen is already inactive here, so this makes the gateway known before it is first
    // shown.
    UI_Parental_Gateway::Register(gate);
    gate.panelAnim = screen.GetComponent<engine::Animator>();
    gate.panel = &panel;
    gate.questionText = &Label(panel, "Question", {0.5f, 1}, {0, -170}, {1080, 100}, 54, kInk);
    gate.shapeImages = {UiSprites::Get(UiSprites::ShapeCircle), UiSprites::Get(UiSprites::ShapeSquare),
                        UiSprites::Get(UiSprites::ShapeStar), UiSprites::Get(UiSprites::ShapeTriangle)};
    const float key = 230, gap = 30;
    for (int i = 0; i < 4; ++i) {
        // Centres the row on the panel. The step is 230 + 30 = 260, so i from 0 to 3 gives x =
        // -390, -130, 130 and 390, and the whole row is 1010 wide inside a panel of 1180.
        const float x = (static_cast<float>(i) - 1.5f) * (key + gap);
        GameObject& button = Element(panel, "GateButton" + std::to_string(i), {0.5f, 0}, {x, 90}, {key, key});
        // With the pivot at the bottom middle, the 90 above is the space between the panel's lower
        // edge and the key's lower edge.
        engine::RectTransform::Of(button).pivot = {0.5f, 0};
        Picture(button, UiSprites::RoundButton, kWhite).raycastTarget = true;
        GameObject& shape = Element(button, "Shape", {0.5f, 0.5f}, {0, 8}, {150, 150});
        gate.buttons[static_cast<std::size_t>(i)] = &Picture(shape, UiSprites::ShapeCircle);
        // The index is captured by value, since each key must keep its own number after the loop
        // has moved on. The gateway is captured by reference and lives on the same screen as the
        // key.
        OnClick(button.AddComponent<engine::Button>(), &gate, [&gate, i] { gate.ButtonClicked(i); });
        button.AddComponent<Tavrin::TavButtonSound>();
    }
    out.gate = &screen;
    out.gateway = &gate;
}

void BuildRedirect(GameObject& canvas, Screens& out) {
    GameObject& screen = Screen(canvas, "RedirectMessage", {1100, 640}, kMist, Term("Settings/PrivacyPolicy"));
    GameObject& panel = PanelOf(screen);
    auto& redirect = screen.AddComponent<RedirectMessage>();
    // The link is set while building, so a key that merely activates this screen, such as the
    // read-online key in Build(), has nothing to prepare first.
    redirect.privacyPolicyLink = MoreGamesConstants::Table().privacyPolicy;
    Label(panel, "Message", {0.5f, 0.5f}, {0, 40}, {1000, 200}, 50, kInk, Term("Settings/Redirect"));
    OnClick(TextButton(panel, "ContinueButton", {0.5f, 0}, {-250, 60}, {440, 150}, kGreen, Term("Settings/Continue"), kWhite),
            &redirect, [&redirect] { redirect.OnContinue(); });
    OnClick(TextButton(panel, "ReturnButton", {0.5f, 0}, {250, 60}, {440, 150}, kSky, Term("Settings/ReturnToApp"), kWhite),
            &redirect, [&redirect] { redirect.OnReturnToApp(); });
    // Both the object and its component are kept: the terms and settings builders copy the
    // component, while the read-online key switches the object on.
    out.redirect = &screen;
    out.redirectMessage = &redirect;
}

void BuildPrivacyPolicy(GameObject& canvas, Screens& out) {
    GameObject& screen = Screen(canvas, "PrivacyPolicyPage", {1180, 940}, kCream, Term("Settings/PrivacyPolicyTitle"));
    GameObject& panel = PanelOf(screen);
    auto& policy = screen.AddComponent<PrivacyPolicy>();
    engine::Text& body = Label(panel, "MainText", {0.5f, 1}, {0, -170}, {1060, 480}, 44, kInk);
    body.shadowOffset = Vec2(0);
    // The body and the page number are built without words. The policy component holds pointers to
    // both and to the two arrow keys, and the keys only tell it which way to turn.
    policy.mainText = &body;
    policy.pageNumber = &Label(panel, "PageNumber", {0.5f, 0}, {0, 60}, {300, 100}, 56, kViolet);
    const auto pageButton = [&](const char* name, float x, bool back) -> engine::Button& {
        GameObject& button = Element(panel, name, {0.5f, 0}, {x, 60}, {200, 160});
        Picture(button, UiSprites::Button, kSun).raycastTarget = true;
        GameObject& icon = Element(button, "Icon", {0.5f, 0.5f}, {0, 6}, {90, 90});
        Picture(icon, UiSprites::Play, kInk);
        // One arrow picture serves both directions. A scale of -1 in x mirrors the icon alone, so
        // the key around it keeps its shape and its touch area.
        if (back) icon.transform().SetLocalScale(engine::Vec3(-1, 1, 1));
        engine::Button& press = button.AddComponent<engine::Button>();
        button.AddComponent<Tavrin::TavButtonSound>();
        return press;
    };
    engine::Button& previous = pageButton("PreviousButton", -400, true);
    engine::Button& next = pageButton("NextButton", 400, false);
    OnClick(previous, &policy, [&policy] { policy.PreviousPage(); });
    OnClick(next, &policy, [&policy] { policy.NextPage(); });
    policy.previousButton = &previous;
    policy.nextButton = &next;
    // This switches the page off at once and sends no "Exit" trigger, so the leaving animation is
    // not played. The policy is only the listener's owner here; the action works on the screen.
    OnClick(CloseButton(panel), &policy, [&screen] { screen.SetActive(false); });
    out.privacyPolicy = &screen;
    out.privacyPolicyPage = &policy;
}

void BuildTerms(GameObject& canvas, Screens& out) {
    GameObject& screen = Screen(canvas, "TOSPanel", {1180, 760}, kCream, Term("TOS/Title"));
    GameObject& panel = PanelOf(screen);
    auto& tos = screen.AddComponent<TOS>();
    // The pointer is copied now and not looked up on a press, so BuildRedirect() has to run before
    // this function.
    tos.redirectMessage = out.redirectMessage;
    tos.parentGate = out.gate;
    Label(panel, "Body", {0.5f, 0.5f}, {0, 60}, {1080, 240}, 42, kInk, Term("TOS/Body"));
    OnClick(TextButton(panel, "PolicyButton", {0.5f, 0}, {-260, 70}, {460, 150}, kSky, Term("Settings/PrivacyPolicy"), kWhite),
            &tos, [&tos] { tos.PrivacyPolicy(); });
    // The panel gets no corner close key, so of its own two keys this is the one that closes it.
    OnClick(TextButton(panel, "AcceptButton", {0.5f, 0}, {260, 70}, {460, 150}, kGreen, Term("TOS/Accept"), kWhite), &tos,
            [&tos] { tos.Close(); });
    out.terms = &screen;
    out.tos = &tos;
}

// The VIP codes window over settings: a row per code with its state, then the
// field a grown-up types a code into and the key that checks it.
void BuildVIPCodes(GameObject& canvas, Screens& out) {
    GameObject& screen = Screen(canvas, "VIPCodesScreen", {1180, 960}, kCream, Term("VIP/Settings/Button"));
    GameObject& panel = PanelOf(screen);
    auto& vip = screen.AddComponent<VIPCodes>();
    // Progress, Requesting, Error, Code, Redeemed.
    vip.statusColors = {kSun, kSky, kCoral, kWhite, kGreen};
    // Rows are known by their position: each call adds one pill and one text, so entry 0 of both
    // lists is the "CompleteRow" and entry 1 the "PerfectRow". Adding to only one list, or
    // swapping the calls below, would show a state on the wrong row.
    const auto row = [&](const char* name, const std::string& word, float y) {
        GameObject& line = Element(panel, name, {0.5f, 1}, {0, y}, {1000, 116});
        Picture(line, UiSprites::Pill, kWhite);
        engine::Text& label = Label(line, "Label", {0, 0.5f}, {44, 0}, {600, 110}, 46, kInk, word);
        label.alignment = engine::TextAnchor::MiddleLeft;
        GameObject& pill = Element(line, "Status", {1, 0.5f}, {-20, 0}, {320, 90});
        vip.statusPills.emplace_back(&Picture(pill, UiSprites::Pill, kSun));
        vip.statusTexts.emplace_back(&Label(pill, "Text", {0.5f, 0.5f}, {0, 2}, {300, 86}, 40, kInk));
    };
    row("CompleteRow", Term("VIP/Levels/Complete"), -165);
    row("PerfectRow", Term("VIP/Levels/Perfect"), -300);

    GameObject& message = Element(panel, "Message", {0.5f, 1}, {0, -455}, {1000, 130});
    vip.messagePill = &Picture(message, UiSprites::Pill, kWhite);
    vip.messageText = &Label(message, "Text", {0.5f, 0.5f}, {0, 2}, {960, 124}, 40, kInk);

    GameObject& field = Element(panel, "CodeField", {0.5f, 0}, {-170, 150}, {620, 130});
    Picture(field, UiSprites::Pill, kWhite).raycastTarget = true;
    auto& input = field.AddComponent<engine::InputField>();
    input.characterLimit = 16;
    engine::Text& typed = Label(field, "Text", {0.5f, 0.5f}, {0, 2}, {560, 120}, 60, kInk);
    input.textComponent = &typed;
    // Same rectangle and font size as the typed text, so the hint stands exactly where the code
    // will appear.
    engine::Text& hint = Label(field, "Placeholder", {0.5f, 0.5f}, {0, 2}, {560, 120}, 60, kGrey, "VIP-0000");
    input.placeholder = &hint;
    vip.codeField = &input;
    // Field and key share one line: the field covers x from -480 to 140 and the key from 155 to
    // 535, which leaves 15 between them. Widening either means moving it as well.
    engine::Button& redeem = TextButton(panel, "RedeemButton", {0.5f, 0}, {345, 150}, {380, 140}, kGreen,
                                        Term("Any/Continue"), kWhite);
    OnClick(redeem, &vip, [&vip] { vip.Redeem(); });
    vip.redeemButton = &redeem.gameObject();
    OnClick(CloseButton(panel), &vip, [&vip] { vip.HideWindow(); });
    out.vipCodes = &screen;
    out.vipCodesWindow = &vip;
}

// Runs after the other builders because it copies what they left in the struct: the redirect
// component, the policy page, the terms, the gate and the VIP window. The master's audioController
// is copied too, as it stands at this moment, so it has to be set before Build() is called.
void BuildSettings(GameObject& canvas, MasterController& master, MasterControllerScreens& controller, Screens& out) {
    GameObject& screen = Screen(canvas, "SettingsScreen", {1180, 960}, kMist, Term("Settings/Title"));
    GameObject& panel = PanelOf(screen);
    auto& settings = screen.AddComponent<SettingsController>();
    settings.audioController = master.audioController;
    settings.toggleOnImage = UiSprites::Get(UiSprites::ToggleOn);
    settings.toggleOffImage = UiSprites::Get(UiSprites::ToggleOff);
    settings.redirectMessage = out.redirectMessage;
    settings.privacyPolicyPage = out.privacyPolicy;
    settings.termsPanel = out.terms;
    settings.parentGate = out.gate;

    // One row per switch: its name on the left, the switch on the right.
    const auto row = [&](const char* name, const std::string& word, float y) -> engine::Image& {
        GameObject& line = Element(panel, name, {0.5f, 1}, {0, y}, {900, 126});
        Picture(line, UiSprites::Pill, kWhite);
        engine::Text& label = Label(line, "Label", {0, 0.5f}, {50, 0}, {500, 120}, 60, kInk, word);
        label.alignment = engine::TextAnchor::MiddleLeft;
        GameObject& toggle = Element(line, "Switch", {1, 0.5f}, {-30, 0}, {190, 106});
        engine::Image& image = Picture(toggle, UiSprites::ToggleOn);
        image.raycastTarget = true;
        toggle.AddComponent<engine::Button>();
        toggle.AddComponent<Tavrin::TavButtonSound>();
        return image;
    };
    settings.musicButton = &row("MusicRow", Term("Settings/Music"), -160);
    settings.soundButton = &row("SoundRow", Term("Settings/Sound"), -300);
    OnClick(*settings.musicButton->GetComponent<engine::Button>(), &settings, [&settings] { settings.ToggleMusic(); });
    OnClick(*settings.soundButton->GetComponent<engine::Button>(), &settings, [&settings] { settings.ToggleSound(); });

    GameObject& language = Element(panel, "LanguageRow", {0.5f, 1}, {0, -440}, {900, 126});
    Picture(language, UiSprites::Pill, kWhite);
    engine::Text& languageLabel = Label(language, "Label", {0, 0.5f}, {50, 0}, {420, 120}, 60, kInk, Term("Settings/Language"));
    languageLabel.alignment = engine::TextAnchor::MiddleLeft;
    OnClick(TextButton(language, "LanguageButton", {1, 0.5f}, {-24, 0}, {340, 104}, kSun, Term("Language/Name")),
            &settings, [&settings] { settings.ShowLanguagePicker(); });

    // Two keys of this width at x = -265 and 265 cover -515 to -15 and 15 to 515, which leaves a
    // gap of 30 in the middle.
    const Vec2 key{500, 130};
    // The window pointer is copied into the action because the struct it comes from is a local of
    // Build(); a reference to it would outlive it. The copy is taken now, so the VIP window must
    // already be built, and with a null pointer the key does nothing.
    OnClick(TextButton(panel, "VIPButton", {0.5f, 0}, {0, 350}, {640, 120}, kSun, Term("VIP/Settings/Button")), &settings,
            [vip = out.vipCodesWindow] {
                if (vip) vip->ShowWindow();
            });
    OnClick(TextButton(panel, "PrivacyButton", {0.5f, 0}, {-265, 200}, key, kSky, Term("Settings/PrivacyPolicy"), kWhite),
            &settings, [&settings] { settings.ShowPrivacyPolicyPages(); });
    OnClick(TextButton(panel, "TermsButton", {0.5f, 0}, {265, 200}, key, kSky, Term("Settings/Terms"), kWhite), &settings,
            [&settings] { settings.ShowTerms(); });
    OnClick(TextButton(panel, "MoreGamesButton", {0.5f, 0}, {-265, 50}, key, kViolet, Term("Settings/MoreGames"), kWhite),
            &controller, [&controller] {
                controller.MoreGamesOpenedAnalytics();
                controller.ShowMoreGamesScreen(true);
            });
    // rateScreen is read on the press, not while building, so the action follows whatever the
    // controller holds at that time. Build() must have filled it before the key can be used.
    OnClick(TextButton(panel, "RateButton", {0.5f, 0}, {265, 50}, key, kGreen, Term("Settings/Rate"), kWhite), &controller,
            [&controller] { controller.rateScreen->SetActive(true); });
    OnClick(CloseButton(panel), &controller, [&controller] { controller.HideSettingsScreen(); });
    out.settings = &screen;
    out.settingsController = &settings;
}

void BuildMoreGames(GameObject& canvas, MasterControllerScreens& controller, Screens& out) {
    GameObject& screen = Screen(canvas, "MoreGamesScreen", {1180, 900}, kCream, Term("MoreGames/Title"));
    GameObject& panel = PanelOf(screen);
    const auto& games = MoreGamesConstants::Table().games;
    // At most six tiles, in two columns of three. Further table entries are not shown, and a
    // shorter table leaves the lower places blank.
    const int shown = std::min(static_cast<int>(games.size()), 6);
    const Vec2 tile{480, 190};
    for (int i = 0; i < shown; ++i) {
        const auto& game = games[static_cast<std::size_t>(i)];
        const float x = (i % 2 == 0 ? -1.0f : 1.0f) * (tile.x / 2 + 20);
        // Even entries go left and odd ones right, at x = -260 or 260, and the whole-number
        // division i / 2 gives the row. Entry 5 lands at x = 260 and y = -190 - 2 * 220 = -630, so
        // its lower edge is at -820, still inside the 900-high panel. A fourth row would not fit.
        const float y = -190.0f - static_cast<float>(i / 2) * (tile.y + 30);
        engine::Button& button = TextButton(panel, "Game" + std::to_string(i), {0.5f, 1}, {x, y}, tile, game.colour,
                                            game.title, kWhite);
        // The y above is meant for the tile's top edge, so the pivot moves to the top middle.
        engine::RectTransform::Of(button.gameObject()).pivot = {0.5f, 1};
        // The action owns its own copy of the identifier, as the press comes long after this loop
        // and its reference into the table are gone.
        const std::string id = game.identifier;
        OnClick(button, &controller, [&controller, id] { controller.OtherGamePressed(id); });
    }
    OnClick(CloseButton(panel), &controller, [&controller] { controller.HideMoreGamesScreen(); });
    out.moreGames = &screen;
}

void BuildRate(GameObject& canvas, MasterControllerScreens& controller, Screens& out) {
    GameObject& screen = Screen(canvas, "RateScreen", {1180, 760}, kCream, Term("Rate/Title"));
    GameObject& panel = PanelOf(screen);
    // Subtracting 2 puts the middle star at x = 0 and the others at -300, -150, 150 and 300. They
    // are pictures without a Button, so pressing a star gives no rating.
    for (int i = 0; i < 5; ++i)
        Picture(Element(panel, "Star" + std::to_string(i), {0.5f, 0.5f}, {(static_cast<float>(i) - 2) * 150, 90}, {130, 130}),
                UiSprites::Star);
    Label(panel, "Body", {0.5f, 0.5f}, {0, -60}, {1080, 100}, 50, kInk, Term("Rate/Body"));
    OnClick(TextButton(panel, "RateButton", {0.5f, 0}, {-250, 60}, {440, 150}, kGreen, Term("Rate/Rate"), kWhite), &controller,
            [&controller] { controller.RatePressed(); });
    OnClick(TextButton(panel, "LaterButton", {0.5f, 0}, {250, 60}, {440, 150}, kGrey, Term("Rate/Later")), &controller,
            [&controller] { controller.HideRateScreen(); });
    out.rate = &screen;
}

void BuildPrompt(GameObject& canvas, MasterControllerScreens& controller, Screens& out) {
    GameObject& screen = Screen(canvas, "NotificationsPrompt", {1100, 700}, kMist, Term("Notifications/Title"));
    GameObject& panel = PanelOf(screen);
    Picture(Element(panel, "Icon", {0.5f, 0.5f}, {0, 80}, {150, 150}), UiSprites::Present);
    Label(panel, "Body", {0.5f, 0.5f}, {0, -60}, {1000, 140}, 50, kInk, Term("Notifications/Body"));
    // There is no close key, so the panel's own keys offer just these two answers, and both are
    // reported to the controller.
    OnClick(TextButton(panel, "ConfirmButton", {0.5f, 0}, {-240, 60}, {420, 150}, kGreen, Term("Notifications/Confirm"), kWhite),
            &controller, [&controller] { controller.ConfirmNotificationsPressed(); });
    OnClick(TextButton(panel, "DeclineButton", {0.5f, 0}, {240, 60}, {420, 150}, kGrey, Term("Notifications/Decline")),
            &controller, [&controller] { controller.DeclineNotificationsPressed(); });
    out.notificationsPrompt = &screen;
}

} // namespace

// Made on the first call and kept, so each later call returns the same object. A screen runs from
// Enter to Shown; Shake falls back to Shown, and Exit ends in Gone. No transition leads out of
// Gone, so a screen that has left needs its animator started afresh.
std::shared_ptr<const engine::AnimatorController> ScreenController() {
    static const std::shared_ptr<const engine::AnimatorController> controller = [] {
        auto c = std::make_shared<engine::AnimatorController>("GrownUpScreen");
        c->AddTrigger("Exit");
        c->AddTrigger("Shake");
        // Enter is added first and no default state is named, so keep it at the head of the list:
        // it is where a screen starts.
        c->AddState("Enter", kEnterSeconds);
        // Shown and Gone loop and ignore the time in their poses, so their length of 1 has no
        // visible effect. They hold the screen still until a trigger or a restart.
        c->AddState("Shown", 1, true);
        c->AddState("Shake", kShakeSeconds);
        // Takes its length from the controller's constant, so the animation and the controller's
        // use of that time change together.
        c->AddState("Exit", MasterControllerScreens::kHideSeconds);
        c->AddState("Gone", 1, true);
        c->SetPose("Enter", [](GameObject& o, float t) {
            // The panel starts at 0.8 of its size and 60 below its place; with e at 1 it has the
            // scale and position of Shown, so the change of state does not jump. Alpha grows twice
            // as fast and is full at t = 0.5, which is 0.15 of the 0.3 seconds.
            const float e = PanelTransition::Ease(std::clamp(t, 0.0f, 1.0f));
            Pose(o, 0.8f + 0.2f * e, Vec2(0, -60 * (1 - e)), t * 2);
        });
        c->SetPose("Shown", [](GameObject& o, float) { Pose(o, 1, Vec2(0), 1); });
        // Side to side, dying away: "not that one".
        c->SetPose("Shake", [](GameObject& o, float t) {
            t = std::clamp(t, 0.0f, 1.0f);
            // Three full swings whose reach shrinks from 40 to nothing. The first peak is at t =
            // 1/12, where the panel is 40 * 11/12, or about 36.7, to the right. At t = 1 the
            // offset is zero again, which joins smoothly with Shown.
            Pose(o, 1, Vec2(std::sin(t * 6.2831853f * 3) * 40 * (1 - t), 0), 1);
        });
        c->SetPose("Exit", [](GameObject& o, float t) {
            t = std::clamp(t, 0.0f, 1.0f);
            // The shrinking starts slowly while the fade is even: at t = 0.5 the scale is 0.9625
            // and alpha 0.5. The end values 0.85 and 0 are those of Gone, so change the two poses
            // together.
            Pose(o, 1 - 0.15f * t * t, Vec2(0), 1 - t);
        });
        c->SetPose("Gone", [](GameObject& o, float) { Pose(o, 0.85f, Vec2(0), 0); });
        const auto exit = engine::AnimatorCondition::Trigger("Exit");
        const auto shake = engine::AnimatorCondition::Trigger("Shake");
        // Without a condition the exit time alone decides: the state is left once it has played
        // through.
        c->AddTransition("Enter", "Shown", {}, 1.0f);
        // Leaving is possible halfway through Enter or Shake, so a screen closed early need not
        // finish them. Exit and Gone are not in the list, so a further trigger does not start the
        // exit over.
        for (const char* from : {"Enter", "Shown", "Shake"}) c->AddTransition(from, "Exit", {exit});
        for (const char* from : {"Enter", "Shown", "Shake"}) {
            // Shake is in its own list of sources, so a trigger that comes during a shake has a
            // transition back to the start of it.
            engine::AnimatorTransition again;
            again.from = from;
            again.to = "Shake";
            again.conditions = {shake};
            c->AddTransition(again);
        }
        c->AddTransition("Shake", "Shown", {}, 1.0f);
        c->AddTransition("Exit", "Gone", {}, 1.0f);
        return c;
    }();
    return controller;
}

Screens Build(MasterController& master) {
    Screens out;
    GameObject& root = GameObject::Create("GrownUpScreens");
    // The controller and the master keep plain pointers to these screens, so a scene load that
    // destroyed the canvas would leave them pointing at nothing.
    engine::DontDestroyOnLoad(root);
    auto& canvas = root.AddComponent<engine::Canvas>();
    // The sizes and offsets in the builders are in these units. The tallest panels are 960, which
    // leaves 60 above and below in a height of 1080.
    canvas.referenceResolution = {1920, 1080};
    canvas.sortingOrder = 100;  // over every scene's own UI
    engine::RectTransform::Of(root);
    root.AddComponent<ScreenShapeFit>();
    // Presses reach these screens even in a scene without an event system of its own.
    GameObject& events = GameObject::Create("GrownUpEventSystem");
    engine::DontDestroyOnLoad(events);
    events.AddComponent<engine::EventSystem>();
    out.canvas = &root;

    // Added before the builders run, because several keys capture a reference to it. It sits on
    // the master's object and not on this canvas, so it does not depend on a screen being active.
    auto& controller = master.gameObject().AddComponent<MasterControllerScreens>();
    out.controller = &controller;

    BuildPrivacyPolicy(root, out);
    BuildRedirect(root, out);
    BuildTerms(root, out);
    BuildPrompt(root, controller, out);
    BuildGate(root, out);
    BuildRate(root, controller, out);
    controller.rateScreen = out.rate;
    BuildMoreGames(root, controller, out);
    BuildVIPCodes(root, out);
    BuildSettings(root, master, controller, out);
    // Drawn in this order: the pages under the notices that open over them, the gate over all.
    for (GameObject* screen : {out.settings, out.vipCodes, out.moreGames, out.rate, out.privacyPolicy, out.terms, out.redirect,
                               out.notificationsPrompt, out.gate})
        screen->transform().SetAsLastSibling();

    controller.settingsScreen = out.settings;
    controller.moreGamesMenu = out.moreGames;
    controller.parentalGateway = out.gate;
    controller.notificationsPrompt = out.notificationsPrompt;
    controller.tosPanel = out.terms;
    controller.vipCodesScreen = out.vipCodes;
    // Closing the gate without an answer goes through the master controller.
    GameObject& closeGate = CloseButton(PanelOf(*out.gate)).gameObject();
    OnClick(*closeGate.GetComponent<engine::Button>(), &controller, [&controller] { controller.HideParentalGateway(); });
    // Added here and not in BuildPrivacyPolicy(), because the redirect screen is built after that
    // page. The pointer is captured by value, since the struct is a local that ends with this
    // function.
    OnClick(*TextButton(PanelOf(*out.privacyPolicy), "ReadOnlineButton", {0.5f, 0}, {0, 175}, {380, 100}, kSky,
                        Term("Settings/ReadOnline"), kWhite)
                 .gameObject()
                 .GetComponent<engine::Button>(),
            &controller, [redirect = out.redirect] { redirect->SetActive(true); });

    master.screens = &controller;
    // The prompt is known to both the controller and the master, so whoever replaces it has to
    // update both.
    master.notificationsPrompt = out.notificationsPrompt;
    // The struct is only a set of pointers. The keys hold their own copies or references to what
    // they need, so the caller may drop it.
    return out;
}

} // namespace GrownUpScreens

/*
 * Puts the network's house advert on screen and keeps it in step with the network's clock. Install
 * fills the network's inventory from the advert file and sets two callbacks: onPresent builds a
 * fresh canvas through Build, and onDismiss takes it down. While the canvas is up, AdvertView asks
 * the network on each Update what is showing and redraws from the answer, so no timing is kept
 * here. The shared state is g_shown, the canvas now up, which Dismiss has to clear before another
 * takes its place.
 */
#include "game/templates/ui/AdvertTemplate.h"
#include "engine/resources/JsonText.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/external/localisation/Localization.h"
#include "game/menus/HudWidgets.h"
#include "game/menus/TrinkletPortrait.h"
#include "game/services/audio/TavButtonSound.h"
#include "game/templates/ui/UiBuild.h"
#include "game/templates/ui/UiSprites.h"

#include <nlohmann/json.hpp>

#include <cmath>

using engine::GameObject;
using engine::Vec2;
using engine::Vec4;
using engine::adnetwork::AdShowing;
using engine::adnetwork::HouseAdvert;
using engine::adnetwork::KidsAdNetwork;
using namespace UiBuild;

namespace AdvertTemplate {

namespace {

constexpr const char* kCanvasName = "HouseAdvertCanvas";
constexpr float kBarWidth = 1100;

engine::Ref<GameObject> g_shown;

// May be called with nothing up: the null test skips the destroy, and clearing g_shown turns a
// second call into a no-op.
void Dismiss() {
    if (GameObject* shown = g_shown.get()) engine::Destroy(*shown);
    g_shown = nullptr;
}

} // namespace

void AdvertView::Refresh(const AdShowing& showing) {
    if (closeButton) closeButton->SetActive(showing.closable());
    if (bar) {
        // Capped at 1 so a clock that runs past the end cannot push the bar beyond its track.
        // Three seconds into a twelve second advert give 0.25, a width of 275 out of 1100. A
        // length of zero would divide by zero, so it counts as fully watched.
        const float done = showing.length > 0 ? std::min(1.0f, showing.elapsed / showing.length) : 1.0f;
        bar->sizeDelta.x = barWidth * done;
    }
    if (countdown) {
        // Rounded up, so 4.2 seconds left read as 5 and the last fraction of a second still reads
        // as 1.
        const int left = static_cast<int>(std::ceil(showing.secondsLeft()));
        countdown->SetText(left > 0 ? std::to_string(left) : "\xE2\x9C\x93");  // a tick once watched
    }
}

void AdvertView::Update() {
    if (const AdShowing* showing = KidsAdNetwork::Instance().showing()) Refresh(*showing);
}

namespace {
// The house advert's words from the table ("Ads/House/<id>/Title" and "/Line"),
// else the advert file's own.
std::string HouseText(const HouseAdvert& advert, const char* part, const std::string& fallback) {
    if (advert.id.empty()) return fallback;
    // An id of "fox" looks up "Ads/House/fox/Title". The file's own words stand in when the id is
    // empty, the term is not in the table or its text is empty, so a half-filled table does not
    // blank the card.
    const std::string term = "Ads/House/" + advert.id + "/" + part;
    if (!engine::Localization::table().HasTerm(term)) return fallback;
    std::string text = engine::Localization::Get(term);
    return text.empty() ? fallback : text;
}
} // namespace

GameObject& Build(const AdShowing& showing) {
    const HouseAdvert& advert = showing.advert;
    GameObject& root = GameObject::Create(kCanvasName);
    auto& canvas = root.AddComponent<engine::Canvas>();
    canvas.referenceResolution = {1920, 1080};
    canvas.sortingOrder = 1000;  // over every menu and panel
    engine::RectTransform::Of(root);
    root.AddComponent<ScreenShapeFit>();
    // A scene may already have an event system, so one is made only when none is found. It hangs
    // under the advert's root and goes away with it.
    if (!engine::FindObjectOfType<engine::EventSystem>())
        Child(root, "EventSystem").AddComponent<engine::EventSystem>();

    // The whole screen takes the touches, so nothing underneath is pressed.
    GameObject& backdrop = Stretch(root, "Backdrop");
    backdrop.AddComponent<engine::Image>().color = advert.colour;
    backdrop.GetComponent<engine::Image>()->raycastTarget = true;
    Picture(Element(backdrop, "Glow", {0.3f, 0.5f}, {0, 0}, {900, 900}), UiSprites::Glow, {1, 1, 1, 0.55f});

    GameObject& portrait = Element(backdrop, "Character", {0.3f, 0.5f}, {0, 10}, {620, 620});
    portrait.AddComponent<engine::Image>();
    portrait.AddComponent<TrinkletPortrait>().characterName = advert.character;

    GameObject& card = Element(backdrop, "Card", {0.72f, 0.55f}, {0, 0}, {860, 460});
    Picture(card, UiSprites::Panel, kCream);
    Label(card, "Title", {0.5f, 1}, {0, -40}, {800, 150}, 76, kInk, HouseText(advert, "Title", advert.title));
    Label(card, "Line", {0.5f, 0.5f}, {0, -30}, {780, 160}, 46, kViolet, HouseText(advert, "Line", advert.line));
    GameObject& coins = Element(card, "Reward", {0.5f, 0}, {0, 40}, {380, 100});
    Picture(Element(coins, "Coin", {0, 0.5f}, {0, 0}, {96, 96}), UiSprites::Coin);
    Label(coins, "Text", {1, 0.5f}, {0, 0}, {270, 100}, 54, kInk, "Free coins");

    // The advert's progress along the bottom.
    GameObject& track = Element(backdrop, "Track", {0.5f, 0}, {0, 70}, {kBarWidth, 34});
    Picture(track, UiSprites::Pill, {1, 1, 1, 0.45f});
    // Starts with no width; Refresh sets it through view.bar.
    GameObject& fill = Element(track, "Fill", {0, 0.5f}, {0, 0}, {0, 34});
    Picture(fill, UiSprites::Pill, kSun);

    auto& view = root.AddComponent<AdvertView>();
    view.bar = &engine::RectTransform::Of(fill);
    view.barWidth = kBarWidth;
    GameObject& timer = Element(backdrop, "Timer", {1, 1}, {-40, -36}, {150, 150});
    Picture(timer, UiSprites::RoundButton, {1, 1, 1, 0.9f});
    view.countdown = &Label(timer, "Seconds", {0.5f, 0.5f}, {0, 6}, {150, 150}, 64, kInk);

    // Close: a round key over the timer once the network allows it.
    GameObject& close = Element(backdrop, "CloseButton", {1, 1}, {-40, -36}, {150, 150});
    Picture(close, UiSprites::RoundButton, kCoral).raycastTarget = true;
    Outline(Label(close, "X", {0.5f, 0.5f}, {0, 6}, {150, 150}, 80, {1, 1, 1, 1}, "X"), kInk, 3);
    auto& button = close.AddComponent<engine::Button>();
    close.AddComponent<Tavrin::TavButtonSound>();
    // The press only tells the network. The canvas itself is destroyed by Dismiss, which runs from
    // the callbacks set in Install.
    button.onClick.AddListener(&view, [] { KidsAdNetwork::Instance().Close(); });
    view.closeButton = &close;
    // Called once by hand, after the view's pointers are set, so the bar, the seconds and the
    // close button are right before the first Update.
    view.Refresh(showing);
    return root;
}

void Install() {
    KidsAdNetwork& network = KidsAdNetwork::Instance();
    // Emptied first, so a second Install does not list the adverts twice.
    network.inventory.clear();
    if (const auto text = engine::Resources::LoadText(kHouseAdverts)) {
        const nlohmann::json file = engine::JsonText::Parse(*text, kHouseAdverts);
        // A file that is not an object gives end() here, and the tests below run left to right, so
        // the iterator is dereferenced only when "adverts" was really found.
        const auto adverts = file.is_object() ? file.find("adverts") : file.end();
        if (file.is_discarded() || !file.is_object() || adverts == file.end() || !adverts->is_array()) {
            engine::Log::Error(std::string(kHouseAdverts) + ": no list of \"adverts\"; the plain advert is shown");
        } else {
            for (const auto& item : *adverts) {
                // One malformed entry is passed over and the rest of the list still loads.
                if (!item.is_object()) continue;
                HouseAdvert advert;
                advert.id = engine::JsonText::String(item, "id");
                advert.title = engine::JsonText::String(item, "title");
                advert.line = engine::JsonText::String(item, "line");
                advert.character = engine::JsonText::String(item, "character");
                const auto c = item.find("colour");
                // The colour needs exactly three entries. Alpha is set to 1 only after all three
                // have been read as numbers; an advert without such an array keeps the default of
                // HouseAdvert.
                if (c != item.end() && c->is_array() && c->size() == 3 && engine::JsonText::ToFloat(c->at(0), advert.colour.x) &&
                    engine::JsonText::ToFloat(c->at(1), advert.colour.y) &&
                    engine::JsonText::ToFloat(c->at(2), advert.colour.z))
                    advert.colour.w = 1;
                network.inventory.push_back(advert);
            }
        }
    } else {
        engine::Log::Error(std::string(kHouseAdverts) + ": missing; the plain advert is shown");
    }
    // Any earlier canvas goes first, so at most one is up. The new one is kept across scene loads,
    // which leaves Dismiss as the way to remove it.
    network.onPresent = [](const AdShowing& showing) {
        Dismiss();
        GameObject& shown = Build(showing);
        engine::DontDestroyOnLoad(shown);
        g_shown = &shown;
    };
    network.onDismiss = [] { Dismiss(); };
}

} // namespace AdvertTemplate

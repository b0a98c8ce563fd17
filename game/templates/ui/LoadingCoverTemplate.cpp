/*
 * Builds the cover as a canvas with two full-size children, an iris cut by a radial mask and a
 * title card under one fade group, then passes the mask and the fade to the LoadingCover on the
 * same object.
 */
#include "game/templates/ui/LoadingCoverTemplate.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GraphicIgnoreRaycast.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SoftMask.h"
#include "game/menus/HudWidgets.h"
#include "game/state/master/LoadingScreen.h"
#include "game/templates/ui/UiBuild.h"
#include "game/templates/ui/UiSprites.h"

using engine::GameObject;
using engine::Vec2;
using engine::Vec4;
using namespace UiBuild;

namespace LoadingCoverTemplate {

void Dress(GameObject& cover) {
    auto& canvas = cover.AddComponent<engine::Canvas>();
    canvas.referenceResolution = {1920, 1080};
    canvas.sortingOrder = 1000;  // over every scene's UI
    engine::RectTransform::Of(cover);
    cover.AddComponent<ScreenShapeFit>();

    GameObject& iris = Stretch(cover, "Iris");
    iris.AddComponent<engine::Image>().color = Vec4(0.42f, 0.33f, 0.85f, 1);
    auto& mask = iris.AddComponent<engine::SoftMask>();
    mask.shape = engine::SoftMask::Shape::Radial;
    mask.softness = 0.06f;
    // The cover swallows touches while it is up.
    iris.AddComponent<engine::GraphicIgnoreRaycast>();

    // The card starts at alpha 0, so it stays unseen until that alpha is raised; title, glow and
    // icons then fade as one.
    GameObject& card = Stretch(cover, "TitleCard");
    auto& fade = card.AddComponent<engine::CanvasGroup>();
    fade.alpha = 0;
    GameObject& middle = Element(card, "Middle", {0.5f, 0.5f}, {0, 0}, {1200, 600});
    Picture(Element(middle, "Glow", {0.5f, 0.5f}, {0, 40}, {900, 900}), UiSprites::Glow, Vec4(1, 1, 1, 0.22f));
    engine::Text& title = Label(middle, "Title", {0.5f, 0.5f}, {0, 60}, {1200, 200}, 150, Vec4(1, 1, 1, 1), kTitle);
    Outline(title, Vec4(0.25f, 0.16f, 0.55f, 1), 7);
    title.shadowOffset = Vec2(0, -10);
    const char* row[] = {UiSprites::Present, UiSprites::Star, UiSprites::Coin, UiSprites::Star, UiSprites::Present};
    // Five icons 150 apart around the middle: i - 2 gives x from -300 to 300, and the odd ones,
    // the stars, are 90 wide against 120 for the others.
    for (int i = 0; i < 5; ++i)
        Picture(Element(middle, "Icon" + std::to_string(i), {0.5f, 0.5f}, {static_cast<float>(i - 2) * 150, -120},
                        {i % 2 ? 90.0f : 120.0f, i % 2 ? 90.0f : 120.0f}),
                row[i]);

    // The LoadingCover must already be on the object; without one the parts are built but handed
    // to nobody.
    if (auto* look = cover.GetComponent<LoadingCover>()) {
        look->iris = &mask;
        look->content = &fade;
    }
}

} // namespace LoadingCoverTemplate

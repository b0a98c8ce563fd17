/*
 * Keeps one child object in step with the current language. Enabling builds the child and joins
 * the scene controller's event, which rebuilds it after a language change; disabling leaves the
 * event, so a disabled object keeps its old child until it is enabled again.
 */
#include "game/services/localisation/LocalizePrefab.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/external/localisation/Localization.h"
#include "game/services/localisation/LocalizationController.h"

void LocalizePrefab::OnEnable() {
    OnLocalize();
    if (LocalizationController* controller = LocalizationController::Instance())
        controller->onLanguageChange.AddListener(this, [this] { OnLocalize(); });
}

void LocalizePrefab::OnDisable() {
    if (LocalizationController* controller = LocalizationController::Instance())
        controller->onLanguageChange.RemoveListener(this);
}

void LocalizePrefab::OnLocalize() {
    // Counted from the last child down, because detaching a child shortens the list and would
    // shift the indices still to come.
    engine::Transform& self = transform();
    // Detached as well as destroyed, so the new child is the only one at once.
    for (int i = self.childCount() - 1; i >= 0; --i) {
        engine::Transform* child = self.GetChild(i);
        child->SetParent(nullptr);
        engine::Destroy(&child->gameObject());
    }
    const engine::TemplatePtr asset = engine::Localization::FindAsset<const engine::Template>(engine::Localization::Get(term));
    // The old children are already gone here, so a term that names no template leaves this object
    // empty.
    if (!asset) return;
    engine::GameObject& prototype = asset->Prototype();
    const engine::Vec3 scale = prototype.transform().localScale();
    const engine::Quat rotation = prototype.transform().localRotation();
    const engine::Vec3 position = prototype.transform().localPosition();
    engine::GameObject& made = engine::Instantiate(*asset, &self);
    // The prototype's own local placement is put back after parenting, so the child sits relative
    // to this object as it was authored.
    made.transform().SetLocalScale(scale);
    made.transform().SetLocalRotation(rotation);
    made.transform().SetLocalPosition(position);
}

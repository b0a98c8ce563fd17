/*
 * Stores acceptance of the terms as a preference, saved before the panel hides; a missing key
 * reads as 0, so not accepted.
 */
#include "game/services/settings/TOS.h"

#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/services/settings/RedirectMessage.h"

void TOS::PrivacyPolicy() {
    if (redirectMessage) redirectMessage->gameObject().SetActive(true);
}

void TOS::Close() {
    engine::PlayerPrefs::SetInt(kAcceptedKey, 1);
    engine::PlayerPrefs::Save();
    gameObject().SetActive(false);
}

bool TOS::Accepted() { return engine::PlayerPrefs::GetInt(kAcceptedKey, 0) == 1; }

/*
 * Opens the policy link through the parental gate; the callback holds its own copy of the link,
 * not this component.
 */
#include "game/services/settings/RedirectMessage.h"

#include "engine/core/GameObject.h"
#include "game/services/gate/OutboundLink.h"
#include "game/services/gate/UI_Parental_Gateway.h"

void RedirectMessage::OnContinue() {
    if (privacyPolicyLink.empty()) return;
    ParentalGate::Guard([link = privacyPolicyLink] { OutboundLink::Open(link); });
}

void RedirectMessage::OnReturnToApp() { gameObject().SetActive(false); }

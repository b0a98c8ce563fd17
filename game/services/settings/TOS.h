#pragma once
// The terms-of-service panel of the first launch: accepting stores "TOS" = 1,
// so the master controller never shows it again.
#include "engine/core/Component.h"

class RedirectMessage;

class TOS : public engine::Component {
public:
    static constexpr const char* kAcceptedKey = "TOS";

    engine::Ref<engine::GameObject> parentGate;  // the gate guards the policy's own link
    engine::Ref<RedirectMessage> redirectMessage;

    void PrivacyPolicy();
    void Close();
    static bool Accepted();
};

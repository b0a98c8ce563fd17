#pragma once
// The notice before the published privacy policy opens outside the game:
// Continue asks a grown-up (the parental gate) and then opens the address;
// Return closes the notice.
#include "engine/core/Component.h"

#include <string>

class RedirectMessage : public engine::Component {
public:
    std::string privacyPolicyLink;

    void OnContinue();
    void OnReturnToApp();
};

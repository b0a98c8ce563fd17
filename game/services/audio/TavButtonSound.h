#pragma once
// Plays a menu sound through the service library's audio when the Button on
// the same object is pressed: "UI/Click" unless told otherwise.
#include "engine/core/Component.h"

#include <string>

namespace Tavrin {

class TavButtonSound : public engine::Component {
public:
    // "Bank/Group" in content/audio/bank.json.
    std::string soundName = "UI/Click";

    void Awake() override;
};

// A menu panel's appear sound, played each time the panel object is activated;
// and its disappear sound as it is deactivated. The disappear sound is off by
// default: a scene change deactivates every panel, and would play it for each.
class TavPanelSound : public engine::Component {
public:
    std::string appearSound = "UI/PanelOpen";
    std::string disappearSound;  // "UI/PanelClose" for a panel that is hidden on its own

    void OnEnable() override;
    void OnDisable() override;
};

} // namespace Tavrin

#pragma once
// The outside services the game starts with: analytics (modules and session
// tracker from the content folder), the notification manager and its in-game
// banner, and the notification the game was opened from, if any.
#include <optional>

namespace GameServices {

void Start(std::optional<int> openedFromNotification = std::nullopt);

} // namespace GameServices

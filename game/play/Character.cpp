#include "game/play/Character.h"

#include <algorithm>

int Character::AddOnDestroy(std::function<void()> action) {
    onDestroy_.push_back({nextActionId_, std::move(action)});
    return nextActionId_++;
}

void Character::RemoveOnDestroy(int id) {
    onDestroy_.erase(std::remove_if(onDestroy_.begin(), onDestroy_.end(), [&](const Action& a) { return a.id == id; }),
                     onDestroy_.end());
}

void Character::OnDestroy() {
    auto actions = std::move(onDestroy_);
    onDestroy_.clear();
    for (auto& action : actions)
        if (action.run) action.run();
}

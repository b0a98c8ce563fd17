#pragma once
// What the player holds of a character: Available (owned without a draw: the
// default character, and whatever the player wears in play), Unlocked (won in a
// draw) or Locked.
enum class Status { Available = 0, Unlocked = 1, Locked = 2 };

inline bool IsSelectable(Status status) { return status != Status::Locked; }
inline bool IsUnlockable(Status status) { return status == Status::Locked; }

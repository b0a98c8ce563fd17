#pragma once
// Where an address that leaves the game is handed to the system's browser or
// store. Callers go through the parental gate first (ParentalGate::Guard).
#include <string>

namespace OutboundLink {

// Opens the address; an empty one opens nothing.
void Open(const std::string& url);

} // namespace OutboundLink

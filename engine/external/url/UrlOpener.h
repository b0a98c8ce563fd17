#pragma once
// Opening an address outside the game (browser or store). Only http and https
// addresses go out; anything else is refused with one log line and reaches no
// program. Headless runs only record what would have opened; a desktop window
// hands the address to xdg-open as one argument (never through a shell), the
// page to window.open. Main thread only; the state belongs to the current Engine.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::url {

enum class Mode { Record, System };
void SetMode(Mode mode);
Mode GetMode();

// Why the address may not be opened; empty when it may.
std::string Refusal(std::string_view address);

// True when the address was accepted (recorded, and in System mode handed on).
bool Open(std::string_view address);

// Every accepted address of this run, in order.
const std::vector<std::string>& Opened();
void ClearOpened();

// The desktop's program starter, replaceable for tests: gets the argument vector
// (program first) and says whether the program started.
using Launcher = std::function<bool(const std::vector<std::string>& argv)>;
void SetLauncher(Launcher launcher);

} // namespace engine::url

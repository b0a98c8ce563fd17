// The page opens addresses in a new tab that cannot reach back into the game.
#include "engine/external/url/UrlOpener.h"

#include <emscripten/emscripten.h>

namespace engine::url {

namespace {
// clang-format off
EM_JS(int, th_open_window, (const char* address), {
    window.open(UTF8ToString(address), '_blank', 'noopener');
    return 1;
});
// clang-format on
} // namespace

bool LaunchWithSystem(const std::string& address, const Launcher& launcher) {
    if (launcher) return launcher({"window.open", address});
    return th_open_window(address.c_str()) != 0;
}

} // namespace engine::url

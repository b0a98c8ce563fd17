/*
 * Vets an address, then records it or hands it to the platform. Open runs Refusal first, and only
 * an accepted address joins the opened list; the mode then decides whether it goes on to
 * LaunchWithSystem. The mode starts as Record, so nothing leaves the process until SetMode selects
 * System.
 */
#include "engine/external/url/UrlOpener.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <cctype>

namespace engine::url {

// Hands the address to the platform; in native/ and web/.
bool LaunchWithSystem(const std::string& address, const Launcher& launcher);

namespace {

struct State {
    Mode mode = Mode::Record;
    std::vector<std::string> opened;
    Launcher launcher;
};

State& S() { return Engine::Current().Extension<State>(); }

// Only the text is lowered, so the prefix must be given in lower case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

} // namespace

void SetMode(Mode mode) { S().mode = mode; }
Mode GetMode() { return S().mode; }

std::string Refusal(std::string_view address) {
    if (address.empty()) return "it is empty";
    if (address.front() == '-') return "it starts with '-'";
    for (const char c : address) {
        // Plain char may be signed, and std::isspace does not accept the negative values that
        // bytes from 0x80 up would give.
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f) return "it holds a control character";
        if (std::isspace(u)) return "it holds white space";
    }
    std::string_view rest;
    if (StartsWithNoCase(address, "https://")) rest = address.substr(8);
    else if (StartsWithNoCase(address, "http://")) rest = address.substr(7);
    else return "only http and https addresses are opened";
    if (rest.empty() || rest.front() == '/') return "it names no host";
    return {};
}

bool Open(std::string_view address) {
    const std::string why = Refusal(address);
    if (!why.empty()) {
        // The address itself may be hostile: quote a short, printable form of it.
        std::string shown;
        for (const char c : address.substr(0, 80)) {
            const auto u = static_cast<unsigned char>(c);
            shown += (u < 0x20 || u == 0x7f) ? '?' : c;
        }
        Log::Warning("OpenURL: refused \"" + shown + "\": " + why);
        return false;
    }
    State& state = S();
    const std::string text(address);
    // Listed before the launch, so an address the system fails to open still counts as accepted:
    // it stays in Opened() and the result is true.
    state.opened.push_back(text);
    if (state.mode == Mode::Record) {
        Log::Info("OpenURL: " + text + " (recorded)");
        return true;
    }
    Log::Info("OpenURL: " + text);
    if (!LaunchWithSystem(text, state.launcher)) Log::Warning("OpenURL: the system could not open " + text);
    return true;
}

const std::vector<std::string>& Opened() { return S().opened; }
void ClearOpened() { S().opened.clear(); }
void SetLauncher(Launcher launcher) { S().launcher = std::move(launcher); }

} // namespace engine::url

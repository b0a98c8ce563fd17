// The desktop opens addresses with xdg-open, started directly (no shell) with
// the address as its one argument; Refusal has already turned away anything
// xdg-open could read as an option.
#include "engine/external/url/UrlOpener.h"

#include "engine/core/Log.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>

extern char** environ;

namespace engine::url {

namespace {

bool Spawn(const std::vector<std::string>& argv) {
    // Reap earlier openers that have finished, so none lingers as a zombie.
    while (waitpid(-1, nullptr, WNOHANG) > 0) {
    }
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ);
    if (rc != 0) {
        Log::Warning(std::string("OpenURL: cannot start ") + argv[0] + ": " + std::strerror(rc));
        return false;
    }
    return true;
}

} // namespace

bool LaunchWithSystem(const std::string& address, const Launcher& launcher) {
    const std::vector<std::string> argv = {"xdg-open", address};
    return launcher ? launcher(argv) : Spawn(argv);
}

} // namespace engine::url

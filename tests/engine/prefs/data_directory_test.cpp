/*
 * Checks how engine::DefaultDataDirectory picks a folder from the environment. An absolute
 * XDG_DATA_HOME wins, then .local/share under an absolute HOME, and otherwise there is none. Each
 * case sets both variables for one loop pass and puts them back afterwards.
 */
#include "engine/prefs/DataDirectory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

// Sets or unsets an environment variable for one scope.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // Copies the old value, because the pointer from getenv may not survive the setenv below.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedEnv() {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    // Not copied, so the name must outlive the scope; the string literals used here do.
    const char* name_;
    std::optional<std::string> old_;
};

TEST(DefaultDataDirectory, FollowsXdgThenHome) {
    struct Case {
        const char* xdg;
        const char* home;
        const char* expected;  // null: no folder at all
    };
    // Empty and relative values count as unset, for HOME too.
    const Case cases[] = {
        {"/x/data", "/home/p", "/x/data/some-game"},
        {nullptr, "/home/p", "/home/p/.local/share/some-game"},
        {"", "/home/p", "/home/p/.local/share/some-game"},
        {"relative/data", "/home/p", "/home/p/.local/share/some-game"},
        {nullptr, nullptr, nullptr},
        {"relative/data", "relative/home", nullptr},
        {"", "", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("XDG_DATA_HOME=") + (c.xdg ? c.xdg : "(unset)") + " HOME=" +
                     (c.home ? c.home : "(unset)"));
        ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        ScopedEnv home("HOME", c.home);
        const std::optional<std::filesystem::path> found = engine::DefaultDataDirectory("some-game");
        if (c.expected) {
            EXPECT_EQ(found, std::filesystem::path(c.expected));
        } else {
            // The streamed part runs only when the check fails, so an empty optional is not
            // dereferenced.
            EXPECT_FALSE(found.has_value()) << *found;
        }
    }
}

} // namespace

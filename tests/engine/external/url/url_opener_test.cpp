// Only http and https addresses leave the game, and only as one argument.
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/external/url/UrlOpener.h"

#include <gtest/gtest.h>

namespace {

// The launcher records instead of starting a program, so a refused address that slipped through
// would show up in launched. Refusals cover other schemes, a missing host, leading text that could
// pass for an option, and whitespace or control characters anywhere.
TEST(UrlOpener, RefusedAddressesReachNoProgramAndLogOneLineEach) {
    engine::Engine engine;
    // A new engine starts in Record mode, so System is chosen after construction; in Record the
    // launcher stays idle and an empty launched would prove nothing.
    engine::url::SetMode(engine::url::Mode::System);
    std::vector<std::vector<std::string>> launched;
    engine::url::SetLauncher([&](const std::vector<std::string>& argv) {
        launched.push_back(argv);
        return true;
    });
    const char* refused[] = {
        "javascript:alert(1)",
        "file:///etc/passwd",
        "https://example.org/a\nb",
        "https://example.org/\r",
        "-https://example.org",
        "--help",
        "https://example.org/a b",
        " https://example.org",
        "https://example.org/\t",
        "ftp://example.org",
        "mailto:a@example.org",
        "https://",
        "https:///etc",
        "",
    };
    for (const char* address : refused) {
        // A fresh capture per address keeps the counts from adding up across the loop.
        engine::LogCapture log;
        EXPECT_FALSE(engine::url::Open(address)) << address;
        EXPECT_EQ(log.Count("OpenURL: refused"), 1) << address;
        EXPECT_EQ(log.Lines().size(), 1u) << address;
    }
    EXPECT_TRUE(launched.empty());
    EXPECT_TRUE(engine::url::Opened().empty());

#ifndef __EMSCRIPTEN__  // the page opens addresses with window.open, not a program
    engine::Application::OpenURL("https://play.google.com/store/apps/details?id=a.b&x=1;rm -rf");
    EXPECT_TRUE(launched.empty());  // a space inside
    engine::Application::OpenURL("HTTPS://play.google.com/store/apps/details?id=a.b&x=$(id);");
    engine::Application::OpenURL("http://example.org/");
    ASSERT_EQ(launched.size(), 2u);
    // The address reaches the program whole, as one argv element, so "$(id);" stays plain text,
    // and the upper-case scheme is accepted and kept as written.
    EXPECT_EQ(launched[0], (std::vector<std::string>{"xdg-open", "HTTPS://play.google.com/store/apps/details?id=a.b&x=$(id);"}));
    EXPECT_EQ(engine::Application::openedURLs().size(), 2u);
#endif
}

TEST(UrlOpener, HeadlessRunsRecordWithoutStartingAnything) {
    engine::Engine engine;
    bool started = false;
    // The assignment doubles as the return value, so a single call would both flip started and
    // report success.
    engine::url::SetLauncher([&](const std::vector<std::string>&) { return started = true; });
    EXPECT_TRUE(engine::url::Open("https://example.org/privacy"));
    EXPECT_FALSE(started);
    EXPECT_EQ(engine::url::Opened(), std::vector<std::string>{"https://example.org/privacy"});
}

TEST(UrlOpener, ANewEngineStartsWithNothingOpened) {
    {
        // The inner scope destroys the first engine before the second is built, so its recorded
        // address must not survive into the next one.
        engine::Engine first;
        engine::url::Open("https://example.org/");
    }
    engine::Engine second;
    EXPECT_TRUE(engine::url::Opened().empty());
    EXPECT_EQ(engine::url::GetMode(), engine::url::Mode::Record);
}

} // namespace

#include "game/run/GameRun.h"

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/host/CommandLine.h"
#include "engine/host/HeadlessHost.h"
#include "engine/input/Screen.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/core/Random.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/LevelBuilderScene.h"
#include "game/state/levels/LevelFolder.h"
#include "game/run/CharacterPictures.h"
#include "game/run/PropPictures.h"
#include "game/run/InputScript.h"
#include "game/run/StateDump.h"
#include "game/state/levels/LevelsController.h"
#include "game/state/master/MasterController.h"
#include "game/services/notifications/GameServices.h"

#include <charconv>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>

#ifndef __EMSCRIPTEN__
#include "engine/host/native/DesktopHost.h"
#include "engine/host/native/OffscreenContext.h"

#include <cstdlib>
#else
#include "engine/audio/AudioSystem.h"
#include "engine/host/web/WebHost.h"

#include <emscripten/emscripten.h>
#endif

namespace GameRun {

namespace {

struct GameOptions {
    std::optional<int> level;
    bool endless = false;
    std::optional<std::string> input;
    std::optional<std::string> dumpState;
    std::optional<std::string> screenshot;
    int width = 1280;  // of the screenshot, and of the screen the game lays itself out for
    int height = 720;
    bool fullscreen = false;
    bool help = false;
    std::optional<int> fromNotification;
    bool builder = false;
    std::optional<std::string> levels;
    std::optional<std::string> renderPictures;  // a folder: draw the roster's pictures there and stop
    std::optional<std::string> renderProps;     // a folder: draw every props file there and stop
};

// Empty when the game's options parsed; else the message for the user.
std::string ParseGameOptions(const std::vector<std::string>& rest, GameOptions& out) {
    for (std::size_t i = 0; i < rest.size(); ++i) {
        std::string name = rest[i];
        std::optional<std::string> value;
        if (const auto eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = name.substr(eq + 1);
            name.erase(eq);
        }
        const auto take = [&]() -> bool {
            if (value) return true;
            // "-" is a value of its own (standard output), not an option.
            if (i + 1 < rest.size() && (rest[i + 1] == "-" || rest[i + 1].rfind("-", 0) != 0)) {
                value = rest[++i];
                return true;
            }
            return false;
        };
        if (name == "--help" || name == "-h") {
            out.help = true;
        } else if (name == "--endless") {
            if (value) return "--endless takes no value";
            out.endless = true;
        } else if (name == "--level") {
            if (!take()) return "--level needs a value";
            int level = -1;
            const auto [ptr, ec] = std::from_chars(value->data(), value->data() + value->size(), level);
            if (ec != std::errc() || ptr != value->data() + value->size() || value->empty() || level < 0)
                return "--level: expected a level number from 0, got \"" + *value + "\"";
            out.level = level;
        } else if (name == "--input" || name == "--dump-state" || name == "--screenshot") {
            if (!take() || value->empty()) return name + " needs a file";
            (name == "--input" ? out.input : name == "--dump-state" ? out.dumpState : out.screenshot) = *value;
        } else if (name == "--render-pictures") {
            if (!take()) return "--render-pictures needs a folder";
            out.renderPictures = *value;
        } else if (name == "--render-props") {
            if (!take()) return "--render-props needs a folder";
            out.renderProps = *value;
        } else if (name == "--window") {
            if (!take()) return "--window needs a size WxH";
            int w = 0, h = 0;
            const char* end = value->data() + value->size();
            const auto x = value->find('x');
            const auto [wEnd, wErr] = std::from_chars(value->data(), end, w);
            const bool good = x != std::string::npos && wErr == std::errc() && wEnd == value->data() + x &&
                              std::from_chars(wEnd + 1, end, h).ptr == end && w > 0 && h > 0 && w <= 8192 &&
                              h <= 8192;
            if (!good) return "--window: expected a size like 1280x720, got \"" + *value + "\"";
            out.width = w;
            out.height = h;
        } else if (name == "--from-notification") {
            if (!take()) return "--from-notification needs a notification id";
            int id = 0;
            const auto [end, ec] = std::from_chars(value->data(), value->data() + value->size(), id);
            if (ec != std::errc() || end != value->data() + value->size())
                return "--from-notification: expected a notification id number, got \"" + *value + "\"";
            out.fromNotification = id;
        } else if (name == "--builder") {
            if (value) return "--builder takes no value";
            out.builder = true;
        } else if (name == "--levels") {
            if (!take() || value->empty()) return "--levels needs a folder of level files";
            out.levels = *value;
        } else if (name == "--portrait") {
            if (value) return "--portrait takes no value (--window WxH gives any size)";
            // A phone held upright: the follow camera's portrait shapes.
            out.width = 720;
            out.height = 1280;
        } else if (name == "--fullscreen") {
            if (value) return "--fullscreen takes no value";
            out.fullscreen = true;
        } else {
            return "unknown option '" + rest[i] + "'";
        }
    }
    if (out.level && out.endless) return "--level and --endless cannot be used together";
    if (out.builder && (out.level || out.endless)) return "--builder cannot be used with --level or --endless";
    return {};
}

int Fail(const std::string& message) {
    std::fprintf(stderr, "trinklets-hop: %s\n", message.c_str());
    return 2;
}

// Into play as the menus would go: the endless scene, level game.level, or
// with playOn the first level not yet completed. False while the master
// controller is not ready; a level that does not exist sets status to 2 and quits.
bool EnterPlay(const GameOptions& game, bool playOn, int& status) {
    MasterController* master = MasterController::Instance();
    if (!master || !MasterController::IsReady()) return false;
    if (game.endless) {
        master->EndlessMode();
        return true;
    }
    const int count = master->levelsController ? master->levelsController->LevelCount() : 0;
    if (playOn) {
        if (count == 0) return true;
        // Every level done: play the last one again.
        master->SetCurrentLevel(std::min(master->LevelsComplete(), count - 1));
        master->StartLevel();
        return true;
    }
    if (*game.level >= count) {
        std::fprintf(stderr, "trinklets-hop: --level %d: there are %d levels (0 to %d)\n", *game.level, count,
                     count - 1);
        status = 2;
        engine::Application::Quit();
        return true;
    }
    master->SetCurrentLevel(*game.level);
    master->StartLevel();
    return true;
}

#ifdef __EMSCRIPTEN__
// The game on its web page. The browser's frame loop outlives this call's
// stack (emscripten unwinds it to give control back to the page), so the
// engine, the host and the run's state live on the heap for the page's life.
struct PageRun {
    engine::Engine engine;
    std::unique_ptr<engine::WebHost> host;
    GameOptions game;
    bool pendingPlay = true;
    int status = 0;
};
PageRun* g_page = nullptr;

int RunInPage(engine::CommandLine options, const GameOptions& game, const std::string& executablePath) {
    if (game.input || game.dumpState || game.screenshot)
        std::fprintf(stderr, "trinklets-hop: --input, --dump-state and --screenshot need --headless; ignored on the page\n");
    if (!options.dataDir) options.dataDir = engine::WebHost::kDataFolder;
    auto* page = new PageRun();
    page->game = game;
    page->pendingPlay = game.level.has_value() || game.endless;
    page->host = std::make_unique<engine::WebHost>(page->engine);
    if (!page->host->Open()) {
        page->host.reset();
        page->engine.Shutdown();
        delete page;
        return Fail("the game needs WebGL2, which this browser does not give");
    }
    std::string error;
    if (!GameScenes::Configure(options, executablePath, error)) {
        page->host.reset();
        page->engine.Shutdown();
        delete page;
        return Fail(error);
    }
    if (game.levels) LevelFolder::Use(std::filesystem::path(*game.levels));
    GameScenes::RegisterAll(options.tv);
    engine::SceneManager::LoadScene(game.builder ? LevelBuilderScene::Name : GameScenes::FirstScene(options.tv));
    GameServices::Start(game.fromNotification);
    g_page = page;
    // Neither option: the main menu, which the first scene is.
    constexpr bool playOn = false;
    page->host->afterFrame = [page] {
        if (page->pendingPlay) page->pendingPlay = !EnterPlay(page->game, playOn, page->status);
    };
    page->host->onHidden = [] { engine::PlayerPrefs::Save(); };
    page->host->onShutdown = [] { engine::PlayerPrefs::Save(); };
    page->host->Run(options.frames.value_or(0));
    return 0;  // only when the browser did not take the loop over
}
#endif

} // namespace

const char* Usage() {
    return "  --level N           play level N (counting from 0) after start-up\n"
           "  --endless           play endless mode after start-up\n"
           "  --input FILE        scripted input, one '<frame> <event>' per line\n"
           "  --dump-state FILE   write the final state as JSON to FILE ('-': standard output)\n"
           "  --screenshot FILE   draw the last frame off-screen and write it to FILE as PNG\n"
           "  --window WxH        the screen's size in pixels (default 1280x720)\n"
           "  --portrait          a phone held upright: 720x1280\n"
           "  --fullscreen        the window fills the screen (F11 toggles it)\n"
           "  --from-notification ID  start as if opened from notification ID\n"
           "  --builder           open the level builder (it saves below the data folder, in builder/)\n"
           "  --levels DIR        play the level files of DIR (in file-name order) instead of the shipped ones\n"
           "  --render-pictures DIR   draw every roster character's picture into DIR and stop\n"
           "  --render-props DIR      draw each props file on its own into DIR and stop\n";
}

int Main(const std::vector<std::string>& args, const std::string& executablePath) {
    return Main(args, executablePath, {});
}

int Main(const std::vector<std::string>& args, const std::string& executablePath, const std::function<void()>& atEnd) {
    const engine::CommandLine options = engine::CommandLine::Parse(args);
    if (!options.ok()) return Fail(options.error + "\n" + engine::CommandLine::Usage() + Usage());
    GameOptions game;
    if (const std::string error = ParseGameOptions(options.rest, game); !error.empty())
        return Fail(error + "\n" + engine::CommandLine::Usage() + Usage());
    if (game.help) {
        std::printf("usage: trinklets-hop [options]\n%s%s", engine::CommandLine::Usage(), Usage());
        return 0;
    }
#ifdef __EMSCRIPTEN__
    // The web build packs its content, sounds and font at the root of its own
    // file system, wherever its .js file sits (node names the program by that).
    const std::string programPath = "/trinklets-hop";
    (void)executablePath;
    if (!options.headless) return RunInPage(options, game, programPath);
#else
    const std::string& programPath = executablePath;
#endif
    if (game.levels) {
        std::error_code ec;
        if (!std::filesystem::is_directory(*game.levels, ec)) return Fail("--levels: " + *game.levels + " is not a folder");
    }
    InputScript script;
    if (game.input) {
        script = InputScript::Load(*game.input);
        if (!script.ok()) return Fail(*game.input + ": " + script.error);
    }

    engine::Engine engine;
    std::string error;
    engine::Screen::SetResolution(game.width, game.height);
#ifndef __EMSCRIPTEN__
    // Made before the run so a machine that cannot draw fails before playing.
    std::unique_ptr<engine::OffscreenContext> offscreen;
    if (game.screenshot) {
        offscreen = std::make_unique<engine::OffscreenContext>(game.width, game.height);
        if (!offscreen->ok()) {
            const std::string why = offscreen->error();
            offscreen.reset();
            engine.Shutdown();
            return Fail("--screenshot: cannot draw off-screen: " + why);
        }
    }
#else
    if (game.screenshot) {
        engine.Shutdown();
        return Fail("--screenshot is not available in the browser");
    }
#endif
    if (!GameScenes::Configure(options, programPath, error)) {
        engine.Shutdown();
        engine::PlayerPrefs::Close();
        return Fail(error);
    }
#ifndef __EMSCRIPTEN__
    if (game.renderPictures) {
        const int written = CharacterPictures::DrawAll(*game.renderPictures, CharacterPictures::kPixels, error);
        std::printf("trinklets-hop: %d pictures in %s\n", written, game.renderPictures->c_str());
        engine.Shutdown();
        engine::PlayerPrefs::Close();
        return error.empty() ? 0 : Fail(error);
    }
    if (game.renderProps) {
        const int written = PropPictures::DrawAll(*game.renderProps, PropPictures::kPixels, {}, error);
        std::printf("trinklets-hop: %d props pictures in %s\n", written, game.renderProps->c_str());
        engine.Shutdown();
        engine::PlayerPrefs::Close();
        return error.empty() ? 0 : Fail(error);
    }
#endif
    // Standard output carries nothing but the dump when the dump goes there.
    const bool dumpToStdout = game.dumpState && *game.dumpState == "-";
    std::FILE* report = dumpToStdout ? stderr : stdout;

    if (game.levels) LevelFolder::Use(std::filesystem::path(*game.levels));
    GameScenes::RegisterAll(options.tv);
    // The builder stands alone: no master controller, no menus, no prompts.
    engine::SceneManager::LoadScene(game.builder ? LevelBuilderScene::Name : GameScenes::FirstScene(options.tv));
    GameServices::Start(game.fromNotification);

#ifndef __EMSCRIPTEN__
    // A window when one is wanted and can be had; scripted runs and screenshots
    // keep the fixed frame step of the headless host.
    std::unique_ptr<engine::DesktopHost> window;
    if (!options.headless) {
        const char* why = nullptr;
        if (game.input || game.screenshot) {
            why = "--input and --screenshot runs are headless";
        } else if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
            why = "there is no display";
        } else {
            engine::DesktopOptions look;
            look.width = game.width;
            look.height = game.height;
            look.fullscreen = game.fullscreen;
            window = std::make_unique<engine::DesktopHost>(engine, look);
            if (!window->Open()) {
                window.reset();
                why = "no window could be opened";
            }
        }
        if (why) std::fprintf(report, "trinklets-hop: %s; running the headless game instead.\n", why);
    }
#else
    const bool window = false;  // the page's run is RunInPage
#endif

    std::optional<engine::HeadlessHost> host;
    if (!window) {
        host.emplace(engine);
        if (options.dt) host->SetStep(*options.dt);
        host->onShutdown = [] { engine::PlayerPrefs::Save(); };
        std::move(script).Schedule(*host);  // the schedule keeps the events; the script keeps its failure
    }
#ifndef __EMSCRIPTEN__
    if (window) window->onShutdown = [] { engine::PlayerPrefs::Save(); };
#endif

    // Into play as the menus would go, once the master controller is ready; with
    // neither option the run stays on the main menu, the first scene.
    const bool playOn = false;
    bool pendingPlay = game.level || game.endless || playOn;
    int status = 0;
    const auto intoPlay = [&] {
        if (!pendingPlay) return;
        pendingPlay = !EnterPlay(game, playOn, status);
        // The menu's backdrop drew from the generator too: play starts from the seed.
        if (!pendingPlay && options.seed) engine::Random::InitState(*options.seed);
    };
    if (host) host->afterFrame = intoPlay;
#ifndef __EMSCRIPTEN__
    if (window) window->afterFrame = intoPlay;
#endif

    const int frameLimit = options.frames.value_or(120);
#ifndef __EMSCRIPTEN__
    // Drawing is slow without a GPU, so only the frame that is kept gets drawn.
    int framesSeen = 0;
    bool drawn = false;
    if (offscreen)
        engine.renderHook = [&] {
            if (++framesSeen != frameLimit) return;
            offscreen->Render(engine);
            drawn = true;
        };
#endif
    int frames = 0;
    if (host) frames = host->RunFrames(frameLimit);
    if (script.failed()) {
        std::fprintf(stderr, "trinklets-hop: %s: %s\n", game.input->c_str(), script.failure->error.c_str());
        status = 2;
    }
#ifndef __EMSCRIPTEN__
    // A window stays open until it is closed unless --frames says otherwise.
    if (window) frames = window->RunFrames(options.frames.value_or(0));
#endif
#ifndef __EMSCRIPTEN__
    if (offscreen && status == 0) {
        // A run that quit early still shows where it stopped.
        if (!drawn) offscreen->Render(engine);
        if (!offscreen->WritePng(*game.screenshot)) status = 2;  // WritePng has said why
    }
    engine.renderHook = nullptr;
#endif
    if (atEnd) atEnd();
    if (status == 0 && game.dumpState && !StateDump::Write(*game.dumpState, error)) {
        std::fprintf(stderr, "trinklets-hop: %s\n", error.c_str());
        status = 2;
    }

    const MasterController* master = MasterController::Instance();
    std::fprintf(report, "trinklets-hop (%s): %d frames, scene %s, ready %s\n", window ? "window" : "headless", frames,
                 engine::SceneManager::GetActiveScene().name().c_str(), MasterController::IsReady() ? "yes" : "no");
    if (master)
        std::fprintf(report, "levels %d, completed %d, coins %d, best endless %d, saves in %s\n",
                     master->levelsController ? master->levelsController->LevelCount() : 0, master->LevelsComplete(),
                     master->CurrentCoins(), master->GetHighestEndlessScore(),
                     engine::PlayerPrefs::SaveAndDescribe().c_str());
    if (host) host->Shutdown();
#ifndef __EMSCRIPTEN__
    if (window) window->Shutdown();
#endif
    engine.Shutdown();
    engine::PlayerPrefs::Close();
    engine::Application::ClearQuitRequest();
    return status;
}

} // namespace GameRun

#ifdef __EMSCRIPTEN__
// The page's window onto the running game (window.thState in web/shell.html):
// the state dump, the host's frame count and canvas, and with withPicture a
// summary of a frame drawn now. The text lives until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* th_state(int withPicture) {
    static std::string text;
    nlohmann::json state = StateDump::Capture();
    if (GameRun::g_page && GameRun::g_page->host) {
        engine::WebHost& host = *GameRun::g_page->host;
        nlohmann::json page = {{"frames", host.frames()},
                               {"width", host.width()},
                               {"height", host.height()},
                               {"devicePixelRatio", host.devicePixelRatio()},
                               {"touchEvents", host.touchEvents()},
                               {"audio", engine::Audio::backend().name()},
                               {"screen", {engine::Screen::width(), engine::Screen::height()}}};
        if (withPicture) {
            const engine::WebHost::PictureSummary picture = host.SummarizePicture();
            page["picture"] = {{"samples", picture.samples},
                               {"distinctColours", picture.distinctColours},
                               {"mean", {picture.mean.x, picture.mean.y, picture.mean.z}}};
        }
        state["page"] = std::move(page);
    }
    text = state.dump();
    return text.c_str();
}
#endif

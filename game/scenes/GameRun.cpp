/*
 * Takes the game from its arguments to an exit status. Arguments and the input script are checked
 * before an engine exists; then the game is configured, its scenes registered, the first one
 * loaded and the frames run by a headless host. A requested level or endless game waits in the
 * after-frame callback until the master controller is ready. The dump is written after the last
 * frame and before shutdown, while the objects it reads still exist.
 */
#include "game/scenes/GameRun.h"

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/host/CommandLine.h"
#include "engine/host/HeadlessHost.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/InputScript.h"
#include "game/scenes/StateDump.h"
#include "game/state/LevelsController.h"
#include "game/state/MasterController.h"

#include <charconv>
#include <cstdio>
#include <optional>

namespace GameRun {

namespace {

struct GameOptions {
    // Optional because 0 is a real level: unset means no level was asked for.
    std::optional<int> level;
    bool endless = false;
    std::optional<std::string> input;
    std::optional<std::string> dumpState;
    bool help = false;
};

// Empty when the game's options parsed; else the message for the user.
std::string ParseGameOptions(const std::vector<std::string>& rest, GameOptions& out) {
    for (std::size_t i = 0; i < rest.size(); ++i) {
        std::string name = rest[i];
        std::optional<std::string> value;
        // Splits at the first '=' only: "--input=a=b.txt" gives the name "--input" and the value
        // "a=b.txt". The value is copied out before the name is cut.
        if (const auto eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = name.substr(eq + 1);
            name.erase(eq);
        }
        // An attached value wins; otherwise the next argument is used and i moves past it, so the
        // loop does not read it as an option. Anything else starting with '-' is refused: "--level
        // -1" reports a missing value, while "--level=-1" gets as far as the number check.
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
            // from_chars stops at the first character that does not fit, so the end pointer is
            // compared too: "3x" is refused although 3 was read. A number too large for int is
            // reported through ec.
            const auto [ptr, ec] = std::from_chars(value->data(), value->data() + value->size(), level);
            if (ec != std::errc() || ptr != value->data() + value->size() || value->empty() || level < 0)
                return "--level: expected a level number from 0, got \"" + *value + "\"";
            out.level = level;
        } else if (name == "--input" || name == "--dump-state") {
            // Catches "--input=", which does carry a value, but an empty one.
            if (!take() || value->empty()) return name + " needs a file";
            (name == "--input" ? out.input : out.dumpState) = *value;
        } else {
            // Quotes the argument as typed, with any "=value". This works because take has not run
            // in this branch, so i still points at it.
            return "unknown option '" + rest[i] + "'";
        }
    }
    // Checked after the loop so that the order of the two options does not matter.
    if (out.level && out.endless) return "--level and --endless cannot be used together";
    return {};
}

// Returns the status as well, so a caller can report and leave in one statement.
int Fail(const std::string& message) {
    std::fprintf(stderr, "trinklets-hop: %s\n", message.c_str());
    return 2;
}

} // namespace

const char* Usage() {
    return "  --level N           play level N (counting from 0) after start-up\n"
           "  --endless           play endless mode after start-up\n"
           "  --input FILE        scripted input, one '<frame> <event>' per line\n"
           "  --dump-state FILE   write the final state as JSON to FILE ('-': standard output)\n";
}

int Main(const std::vector<std::string>& args, const std::string& executablePath) {
    const engine::CommandLine options = engine::CommandLine::Parse(args);
    if (!options.ok()) return Fail(options.error + "\n" + engine::CommandLine::Usage() + Usage());
    GameOptions game;
    if (const std::string error = ParseGameOptions(options.rest, game); !error.empty())
        return Fail(error + "\n" + engine::CommandLine::Usage() + Usage());
    // Answered before the script is loaded or an engine made, so asking for help touches no file.
    // A bad option elsewhere on the line is still reported first.
    if (game.help) {
        std::printf("usage: trinklets-hop [options]\n%s%s", engine::CommandLine::Usage(), Usage());
        return 0;
    }
    InputScript script;
    if (game.input) {
        script = InputScript::Load(*game.input);
        if (!script.ok()) return Fail(*game.input + ": " + script.error);
    }

    engine::Engine engine;
    std::string error;
    if (!GameScenes::Configure(options, executablePath, error)) {
        // Configure may already have opened the preferences when it fails, for example when the
        // content folder is not found, so they are closed here along with the engine.
        engine.Shutdown();
        engine::PlayerPrefs::Close();
        return Fail(error);
    }
    // Standard output carries nothing but the dump when the dump goes there.
    const bool dumpToStdout = game.dumpState && *game.dumpState == "-";
    std::FILE* report = dumpToStdout ? stderr : stdout;
    if (!options.headless)
        std::fprintf(report, "trinklets-hop: the window is not built yet; running the headless game instead.\n");

    // Must follow Configure, which sets the content folder the templates need, and precede
    // LoadScene, which finds the scene by its registered name.
    GameScenes::RegisterAll(options.tv);
    engine::SceneManager::LoadScene(GameScenes::FirstScene(options.tv));

    engine::HeadlessHost host(engine);
    if (options.dt) host.SetStep(*options.dt);
    host.onShutdown = [] { engine::PlayerPrefs::Save(); };
    script.Schedule(host);

    // Into play as the menus would go: once the master controller is ready.
    bool pendingPlay = game.level || game.endless;
    int status = 0;
    // Captures Main's locals by reference, so it may only run while Main does; it reports failure
    // by setting status.
    host.afterFrame = [&] {
        if (!pendingPlay) return;
        MasterController* master = MasterController::Instance();
        if (!master || !MasterController::IsReady()) return;
        // Cleared before anything is started, so play is entered once and later frames return at
        // once.
        pendingPlay = false;
        if (game.endless) {
            master->EndlessMode();
            return;
        }
        // No levels controller counts as no levels, so any requested number is then refused. With
        // 30 levels, 0 to 29 are accepted.
        const int count = master->levelsController ? master->levelsController->LevelCount() : 0;
        if (*game.level >= count) {
            std::fprintf(stderr, "trinklets-hop: --level %d: there are %d levels (0 to %d)\n", *game.level, count,
                         count - 1);
            status = 2;
            engine::Application::Quit();
            return;
        }
        // StartLevel takes no number, so the level has to be set first.
        master->SetCurrentLevel(*game.level);
        master->StartLevel();
    };

    // Runs 120 frames unless the options say otherwise. The count returned is what the report
    // prints.
    const int frames = host.RunFrames(options.frames.value_or(120));
    // Skipped when the requested level was refused, so that run leaves no dump behind.
    if (status == 0 && game.dumpState && !StateDump::Write(*game.dumpState, error)) {
        std::fprintf(stderr, "trinklets-hop: %s\n", error.c_str());
        status = 2;
    }

    const MasterController* master = MasterController::Instance();
    std::fprintf(report, "trinklets-hop (headless): %d frames, scene %s, ready %s\n", frames,
                 engine::SceneManager::GetActiveScene().name().c_str(), MasterController::IsReady() ? "yes" : "no");
    if (master)
        std::fprintf(report, "levels %d, completed %d, coins %d, best endless %d, saves in %s\n",
                     master->levelsController ? master->levelsController->LevelCount() : 0, master->LevelsComplete(),
                     master->CurrentCoins(), master->GetHighestEndlessScore(),
                     engine::PlayerPrefs::IsDurable() ? "the data folder" : "memory");
    // The order matters: the host's shutdown callback saves the preferences, so they must still be
    // open and are closed last.
    host.Shutdown();
    engine.Shutdown();
    engine::PlayerPrefs::Close();
    // The quit request belongs to the process, not to this engine. Clearing it keeps a refused
    // level from ending the next run made in the same process.
    engine::Application::ClearQuitRequest();
    return status;
}

} // namespace GameRun

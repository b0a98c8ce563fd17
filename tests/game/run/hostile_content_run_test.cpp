// Start-up on a copy of the shipped content with one hostile file planted in
// it: the game logs one line naming the file and runs on to its menu. (Files
// that lead out of the content folder: tests/engine/resources, the sound bank's
// in tests/game/services.)
#include "RunFixture.h"

#include <functional>

namespace fs = std::filesystem;

namespace {

class HostileContentRun : public GameRunTest {
protected:
    // Runs the game on the given content folder for 60 frames without a window, leaves its final
    // state in dump.json and returns the exit status.
    int RunOn(const fs::path& content) {
        return GameRun::Main({"--headless", "--content-dir", content.string(), "--data-dir", (scratch / "data").string(),
                              "--frames", "60", "--dump-state", (scratch / "dump.json").string()},
                             (scratch / "trinklets-hop").string());
    }
    // Removing the file first means a read-only mode copied along with it cannot block the write.
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // game starts.
    static void Replace(const fs::path& file, const std::string& text) {
        fs::remove(file);
        std::ofstream(file, std::ios::binary) << text;
    }
};

// Nested("[", "]", 3) gives "[[[]]]". Openings and closings balance, so the planted files are
// well-formed JSON and depth is their only fault.
std::string Nested(const std::string& open, const std::string& close, int depth) {
    std::string text;
    text.reserve((open.size() + close.size()) * static_cast<std::size_t>(depth));
    for (int i = 0; i < depth; ++i) text += open;
    for (int i = 0; i < depth; ++i) text += close;
    return text;
}

TEST_F(HostileContentRun, AModelOrAnAnimatorNestedTooDeepIsOneLineAndTheGameGoesOn) {
    struct Case {
        const char* name;
        std::function<void(const fs::path& content)> plant;
        const char* file;   // named by the line
        const char* fault;  // and why
    };
    const Case cases[] = {
        {"model nested 20,000 deep",
         [](const fs::path& content) {
             Replace(content / "characters/Trinklets/ArmsLegs/Bumbleboots.json",
                     R"({"identifier": "Bumbleboots", "children": [)" +
                         Nested(R"({"name": "N", "children": [)", "]}", 20000) + "]}");
         },
         "Bumbleboots.json", "nests deeper than 64 levels"},
        {"animator nested 100,000 deep",
         [](const fs::path& content) {
             Replace(content / "characters/Animators/Trinklet.json",
                     R"({"name": "Trinklet", "states": )" + Nested("[", "]", 100000) + "}");
         },
         "Trinklet.json", "nests deeper than 64 levels"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path content = scratch / "content";
        // Each case starts from a new copy and no saved data, so the file planted before it is
        // gone.
        fs::remove_all(content);
        fs::remove_all(scratch / "data");
        fs::copy(Content(), content, fs::copy_options::recursive);
        c.plant(content);
        // Must exist before the run, since the line is logged during start-up.
        engine::LogCapture log;
        ASSERT_EQ(RunOn(content), 0);
        int lines = 0;
        // File name and reason must stand in the same line, and exactly once: a repeated report
        // fails as well. On failure the whole log is printed.
        for (const engine::LogLine& line : log.Lines())
            if (line.text.find(c.file) != std::string::npos && line.text.find(c.fault) != std::string::npos) ++lines;
        EXPECT_EQ(lines, 1);
        if (lines != 1)
            for (const engine::LogLine& line : log.Lines()) ADD_FAILURE() << line.text;
        std::ifstream dump(scratch / "dump.json");
        // With exceptions off, a missing or broken dump parses to a discarded value, which the
        // is_object check turns into a plain failure.
        const nlohmann::json state = nlohmann::json::parse(dump, nullptr, false);
        ASSERT_TRUE(state.is_object());
        EXPECT_EQ(state["scene"], "MainMenu") << "the game ran on to its menu";
    }
}

} // namespace

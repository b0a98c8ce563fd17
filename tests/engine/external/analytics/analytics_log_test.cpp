// The analytics log: one JSON line per event, rotated at 1 MB with two kept.
#include "engine/core/Engine.h"
#include "engine/external/analytics/AnalyticsLog.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <set>

namespace {

namespace fs = std::filesystem;

// Appends padded events until the analytics log has rotated past what it keeps, then reads the
// files back. Folder empties a directory under the system's temporary path first, so files of an
// earlier run cannot be counted.
fs::path Folder(const char* name) {
    const fs::path dir = fs::temp_directory_path() / ("th-analytics-" + std::string(name));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

TEST(AnalyticsLog, RotatesAtOneMegabyteKeepingTwoOlderFiles) {
    engine::Engine engine;
    const fs::path dir = Folder("rotate");
    engine::analytics::SetFolder(dir);
    // The padding makes a line a little over 1000 bytes, so 3500 events overflow the live file and
    // its two older ones.
    const std::string padding(1000, 'x');
    // About 3.5 MB in all: the oldest events must be gone.
    for (int i = 0; i < 3500; ++i)
        engine::analytics::Append("engine", "custom", "e" + std::to_string(i), {{"pad", padding}});
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) names.insert(entry.path().filename().string());
    EXPECT_EQ(names, (std::set<std::string>{"analytics.jsonl", "analytics.1.jsonl", "analytics.2.jsonl"}));
    // The limit holds for the live file too.
    for (const auto& name : names) EXPECT_LE(fs::file_size(dir / name), engine::analytics::kRotateBytes) << name;

    // The highest number is the oldest file, so its first line is the oldest event still kept.
    std::ifstream oldest(dir / "analytics.2.jsonl");
    std::string first;
    std::getline(oldest, first);
    const auto line = nlohmann::json::parse(first);
    EXPECT_NE(line["event"], "e0");
    EXPECT_EQ(line["service"], "engine");
    EXPECT_EQ(line["params"]["pad"], padding);

    std::ifstream newest(dir / "analytics.jsonl");
    std::string last, text;
    while (std::getline(newest, text)) last = text;
    EXPECT_EQ(nlohmann::json::parse(last)["event"], "e3499");
    fs::remove_all(dir);
}

} // namespace

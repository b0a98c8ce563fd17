#pragma once
// Whole runs of the game as its command line drives them, in this process
// through the very code main() runs, each in a data folder of its own.
#include "engine/core/Log.h"
#include "game/run/GameRun.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

class GameRunTest : public ::testing::Test {
protected:
    GameRunTest() {
        engine::Log::SetEcho(false);
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "-" + info->name();
        for (char& c : name)
            if (c == '/') c = '_';
        scratch = std::filesystem::temp_directory_path() / ("th-e2e-" + std::to_string(::getpid()) + "-" + name);
        std::filesystem::remove_all(scratch);
        std::filesystem::create_directories(scratch);
    }
    ~GameRunTest() override {
        engine::Log::SetEcho(true);
        std::error_code ec;
        std::filesystem::remove_all(scratch, ec);
    }

    static std::filesystem::path Content() { return std::filesystem::path(TH_SOURCE_DIR) / "content"; }

    std::string Write(const std::string& name, const std::string& text) {
        const std::filesystem::path path = scratch / name;
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }

    // A headless run on the shipped content; `data` names its save folder below the scratch folder.
    int Run(std::vector<std::string> args, const std::string& data = "data") {
        std::vector<std::string> all{"--headless", "--content-dir", Content().string(), "--data-dir",
                                     (scratch / data).string()};
        all.insert(all.end(), args.begin(), args.end());
        return GameRun::Main(all, (scratch / "trinklets-hop").string());
    }

    // A first launch shows the notifications prompt over play; one short run
    // first makes the runs after it a returning player's.
    void ReturningPlayer(const std::string& data = "data") { EXPECT_EQ(Run({"--frames", "1"}, data), 0); }

    // A run that ends with its state dump, which is returned.
    nlohmann::json RunAndDump(std::vector<std::string> args, const std::string& data = "data", int* status = nullptr) {
        const std::string dump = (scratch / "dump.json").string();
        std::filesystem::remove(dump);
        args.push_back("--dump-state");
        args.push_back(dump);
        const int code = Run(args, data);
        if (status) *status = code;
        else EXPECT_EQ(code, 0);
        std::ifstream file(dump);
        if (!file) return nullptr;
        return nlohmann::json::parse(file, nullptr, false);
    }

    std::filesystem::path scratch;
};

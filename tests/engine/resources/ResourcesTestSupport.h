#pragma once
// Fixture for resource tests: a scratch content folder of its own, an empty
// resource registry, and the log captured.
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace resources_test {

class ResourcesTest : public ::testing::Test {
protected:
    ResourcesTest() {
        engine::Log::SetEcho(false);
        engine::Resources::Clear();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "-" + info->name();
        for (char& c : name)
            if (c == '/') c = '_';
        scratch = std::filesystem::temp_directory_path() /
                  ("th-resources-" + std::to_string(::getpid()) + "-" + name);
        std::filesystem::remove_all(scratch);
        root = scratch / "content";
        std::filesystem::create_directories(root);
        engine::Resources::SetContentRoot(root);
    }
    ~ResourcesTest() override {
        engine::Resources::Clear();
        std::error_code ec;
        std::filesystem::remove_all(scratch, ec);
        engine::Log::SetEcho(true);
    }

    // Writes a file below the content folder (or below the scratch folder when outside).
    void Write(const std::string& relative, const std::string& text, bool outside = false) {
        const std::filesystem::path path = (outside ? scratch : root) / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
    void MakeFolder(const std::string& relative) { std::filesystem::create_directories(root / relative); }

    engine::LogCapture log;
    std::filesystem::path scratch;
    std::filesystem::path root;
};

} // namespace resources_test

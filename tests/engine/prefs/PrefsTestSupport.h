#pragma once
// Shared pieces of the preference store tests: a private folder per test and
// byte-level file helpers.
#include "engine/core/Log.h"
#include "engine/prefs/DurablePrefStore.h"
#include "engine/prefs/PlayerPrefs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <system_error>
#include <vector>

namespace prefs_test {

namespace fs = std::filesystem;

class TempDir {
public:
    TempDir() {
        std::random_device device;
        std::mt19937_64 random(device() ^ static_cast<uint64_t>(
            std::chrono::steady_clock::now().time_since_epoch().count()));
        do {
            path_ = fs::temp_directory_path() / ("th-prefs-" + std::to_string(random()));
        } while (fs::exists(path_));
        fs::create_directories(path_);
    }
    ~TempDir() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

inline std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    ASSERT_TRUE(out.good()) << "cannot write " << file;
}

// The moved-aside copies of the store's file (not their -wal/-shm companions), sorted.
inline std::vector<fs::path> MovedAside(const fs::path& dataDir) {
    const std::string prefix = engine::PrefsFilePath(dataDir).filename().string() + ".corrupt-";
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(dataDir)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(prefix, 0) != 0) continue;
        const bool companion = name.size() >= 4 && (name.compare(name.size() - 4, 4, "-wal") == 0 ||
                                                     name.compare(name.size() - 4, 4, "-shm") == 0);
        if (!companion && name.find("-journal") == std::string::npos) found.push_back(entry.path());
    }
    std::sort(found.begin(), found.end());
    return found;
}

// Equal values of the same kind; floats bit for bit, any NaN matching any NaN.
inline bool SameValue(const engine::PrefValue& a, const engine::PrefValue& b) {
    if (a.index() != b.index()) return false;
    if (const float* fa = std::get_if<float>(&a)) {
        const float fb = std::get<float>(b);
        if (std::isnan(*fa) || std::isnan(fb)) return std::isnan(*fa) && std::isnan(fb);
        return std::memcmp(fa, &fb, sizeof fb) == 0;
    }
    return a == b;
}

// Keeps the test output readable; the lines still reach every LogCapture.
class QuietLog {
public:
    QuietLog() : echo_(engine::Log::Echo()) { engine::Log::SetEcho(false); }
    ~QuietLog() { engine::Log::SetEcho(echo_); }

private:
    bool echo_;
};

// A test that starts and ends with PlayerPrefs on its in-memory store.
class PrefsFixture : public ::testing::Test {
protected:
    void SetUp() override { engine::PlayerPrefs::Close(); }
    void TearDown() override { engine::PlayerPrefs::Close(); }

    QuietLog quiet_;
    TempDir dir_;
};

} // namespace prefs_test

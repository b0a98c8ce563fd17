#pragma once
// The options every host understands. Anything else (the game's own options and
// their values, plain arguments, all after "--") is passed on in `rest`, in order.
//   --headless  --frames N  --dt SECONDS  --seed S  --data-dir DIR  --content-dir DIR  --tv  --lang CODE
// Values follow as the next argument or after "=" (--frames=120).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct CommandLine {
    bool headless = false;
    std::optional<int> frames;           // whole number, at least 1
    std::optional<float> dt;             // seconds per frame, above 0
    std::optional<std::uint32_t> seed;   // 0 to 4294967295
    std::optional<std::string> dataDir;
    std::optional<std::string> contentDir;
    bool tv = false;
    std::optional<std::string> lang;     // a language for this run: "fr", "pt-BR", "German"

    std::vector<std::string> rest;
    // The first bad option, as one line for the user; empty when all was well.
    std::string error;
    bool ok() const { return error.empty(); }

    // argv[0] is the program and is skipped.
    static CommandLine Parse(int argc, const char* const* argv);
    static CommandLine Parse(const std::vector<std::string>& args);

    // The lines a host prints for --help, one per option.
    static const char* Usage();
};

} // namespace engine

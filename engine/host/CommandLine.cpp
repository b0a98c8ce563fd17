/*
 * Turns arguments into typed options in one pass from left to right and stops at the first bad
 * one, with the reason in error. Each argument is split into a name and an optional inline value,
 * then treated as a flag, as an option with a value, or as unknown and passed on in rest. A
 * repeated option keeps its last value.
 */
#include "engine/host/CommandLine.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>

namespace engine {

namespace {

std::string Quoted(std::string_view s) { return "\"" + std::string(s) + "\""; }

// from_chars stops at the first character it cannot use, so the end check is what refuses "12x".
// Numbers too large for T fail through ec, and an unsigned T takes no minus sign.
template <class T> bool ParseWhole(std::string_view text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && !text.empty();
}

// strtof rather than from_chars: the web build's library has no floating from_chars.
bool ParseSeconds(const std::string& text, float& out) {
    // strtof would skip leading white space, and an empty text would pass the end check below.
    if (text.empty() || std::isspace(static_cast<unsigned char>(text.front()))) return false;
    // strtof reports overflow through errno but does not clear an earlier error.
    errno = 0;
    char* end = nullptr;
    out = std::strtof(text.c_str(), &end);
    return errno == 0 && end == text.c_str() + text.size();
}

} // namespace

CommandLine CommandLine::Parse(int argc, const char* const* argv) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    return Parse(args);
}

CommandLine CommandLine::Parse(const std::vector<std::string>& args) {
    CommandLine out;
    // The returned copy keeps the options read before the bad one, so error has to be checked
    // before they are used.
    auto fail = [&](std::string message) {
        out.error = std::move(message);
        return out;
    };

    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--") {
            // The separator itself is dropped; what follows is passed on unread, even a known name
            // such as "--tv".
            out.rest.insert(out.rest.end(), args.begin() + static_cast<std::ptrdiff_t>(i) + 1, args.end());
            break;
        }
        std::string name = arg;
        std::optional<std::string> inlineValue;
        // Splits at the first '=' only: "--data-dir=a=b" gives the value "a=b". "--lang=" gives an
        // empty value, which is not the same as none.
        if (const auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
            name = arg.substr(0, eq);
            inlineValue = arg.substr(eq + 1);
        }

        const bool isFlag = name == "--headless" || name == "--tv";
        const bool takesValue = name == "--frames" || name == "--dt" || name == "--seed" || name == "--data-dir" ||
                                name == "--content-dir" || name == "--lang";
        if (!isFlag && !takesValue) {
            // Passes on the whole argument, not the name, so an unknown "--x=1" keeps its value.
            out.rest.push_back(arg);
            continue;
        }
        if (isFlag) {
            if (inlineValue) return fail(name + " takes no value");
            (name == "--tv" ? out.tv : out.headless) = true;
            continue;
        }

        // A separate value may not begin with "--", so "--frames --tv" fails for want of a value,
        // while "--frames -5" gets as far as the range check. The inline form has no such limit.
        std::string value;
        if (inlineValue) {
            value = *inlineValue;
        } else if (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0) {
            value = args[++i];
        } else {
            return fail(name + " needs a value");
        }

        if (name == "--frames") {
            int frames = 0;
            if (!ParseWhole(value, frames) || frames < 1)
                return fail("--frames: expected a whole number of frames (1 or more), got " + Quoted(value));
            out.frames = frames;
        } else if (name == "--dt") {
            float dt = 0;
            // strtof also reads "inf" and "nan", hence the finite check.
            if (!ParseSeconds(value, dt) || !std::isfinite(dt) || dt <= 0)
                return fail("--dt: expected seconds per frame above 0, got " + Quoted(value));
            out.dt = dt;
        } else if (name == "--seed") {
            std::uint32_t seed = 0;
            if (!ParseWhole(value, seed))
                return fail("--seed: expected a whole number from 0 to 4294967295, got " + Quoted(value));
            out.seed = seed;
        } else if (name == "--lang") {
            if (value.empty()) return fail("--lang: expected a language code such as fr or pt-BR, got an empty value");
            out.lang = value;
        } else {
            // Handles the two folder options; another name added to takesValue without its own
            // branch would end up here and set contentDir.
            if (value.empty()) return fail(name + ": expected a folder, got an empty value");
            (name == "--data-dir" ? out.dataDir : out.contentDir) = value;
        }
    }
    return out;
}

const char* CommandLine::Usage() {
    return "  --headless          no window and no sound device; a fixed frame step\n"
           "  --frames N          stop after N frames\n"
           "  --dt SECONDS        seconds per frame in headless runs (default 1/60)\n"
           "  --seed S            seed of the random generator, for repeatable runs\n"
           "  --data-dir DIR      where the save data lives\n"
           "  --content-dir DIR   where the game's content is read from\n"
           "  --tv                TV mode: remote on the arrow keys, TV scenes\n"
           "  --lang CODE         play this run in that language (en, fr, es, de, it, pt-BR)\n";
}

} // namespace engine

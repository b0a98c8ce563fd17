#pragma once
// A dotted version number of two to four parts ("1.0", "1.2.3"), ordered
// part by part; a missing part comes before 0, so 1.0 < 1.0.0.
#include <compare>
#include <optional>
#include <string>
#include <string_view>

namespace Tavrin {

struct Version {
    int major = 0;
    int minor = 0;
    int build = -1;     // -1: not given
    int revision = -1;  // -1: not given

    Version() = default;
    Version(int major_, int minor_, int build_ = -1, int revision_ = -1)
        : major{major_}, minor{minor_}, build{build_}, revision{revision_} {}

    // Two to four non-negative decimal numbers joined by "."; anything else gives nullopt.
    static std::optional<Version> Parse(std::string_view text);

    // The parts that were given, joined by ".".
    std::string ToString() const;

    friend bool operator==(const Version&, const Version&) = default;
    friend std::strong_ordering operator<=>(const Version&, const Version&) = default;
};

} // namespace Tavrin

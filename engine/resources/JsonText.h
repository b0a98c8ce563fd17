#pragma once
// JSON from content and saved files, read without surprises: a nesting limit
// (no reader below recurses deeper than it), numbers out of range and syntax
// errors refused with one line naming the file, duplicate keys one line each
// (the last one counts, as the parser keeps it). Never throws.
#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine::JsonText {

// Far deeper than any file the game ships (character models nest about ten).
inline constexpr int MAX_DEPTH = 64;

struct Options {
    int maxDepth = MAX_DEPTH;
    bool allowComments = true;
};

// The document, or a discarded value (is_discarded()) after one error line
// "<source>: ..." saying why.
nlohmann::json Parse(std::string_view text, std::string_view source, Options options = {});
// The same, for a reader that words its own error line: `error` says why the
// document is refused (duplicate keys are still logged here, naming source).
nlohmann::json Parse(std::string_view text, std::string_view source, std::string& error, Options options = {});

// Why the text is refused (empty when it is fine), without logging; duplicate
// keys are counted, not refused.
struct Check {
    std::string error;
    std::vector<std::string> duplicateKeys;  // "a.b.key" of each repeat
};
Check Inspect(std::string_view text, Options options = {});

// A number as a float when it is finite and fits one; false otherwise.
bool ToFloat(const nlohmann::json& value, float& out);
// A number as an int when it is integral and fits one; false otherwise.
bool ToInt(const nlohmann::json& value, int& out);

// A field of an object, or the fallback when the object is not one, the field
// is missing, of another kind or out of range (never throws, unlike json::value).
std::string String(const nlohmann::json& object, const char* key, std::string fallback = {});
bool Bool(const nlohmann::json& object, const char* key, bool fallback);
float Float(const nlohmann::json& object, const char* key, float fallback);
int Int(const nlohmann::json& object, const char* key, int fallback);
std::int64_t Int64(const nlohmann::json& object, const char* key, std::int64_t fallback);

} // namespace engine::JsonText

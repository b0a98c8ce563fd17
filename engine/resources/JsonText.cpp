/*
 * Reads JSON text in two passes and fetches typed values from the result. Inspect runs the text
 * through Checker, which keeps only a stack of the open containers; Parse logs the repeated keys
 * found there and builds the document only when no error was recorded. The field readers go
 * through Field, so a missing key and a value of the wrong type both end in the fallback, and
 * Float and Int leave the range tests to ToFloat and ToInt.
 */
#include "engine/resources/JsonText.h"

#include "engine/core/Log.h"

#include <cmath>
#include <limits>
#include <set>
#include <vector>

namespace engine::JsonText {

using nlohmann::json;

namespace {

// A first pass over the text that builds nothing: it stops at the nesting
// limit before the document parser would build (and the readers walk) it.
class Checker : public nlohmann::json_sax<json> {
public:
    explicit Checker(int maxDepth, Check& out) : maxDepth_(maxDepth), out_(out) {}

    bool null() override { return Value(); }
    bool boolean(bool) override { return Value(); }
    bool number_integer(number_integer_t) override { return Value(); }
    bool number_unsigned(number_unsigned_t) override { return Value(); }
    bool number_float(number_float_t value, const string_t&) override {
        if (!std::isfinite(value)) {
            out_.error = "a number is out of range";
            return false;
        }
        return Value();
    }
    bool string(string_t&) override { return Value(); }
    bool binary(binary_t&) override { return Value(); }
    bool start_object(std::size_t) override { return Open(true); }
    // The parser calls this only inside an object, so the top frame exists and is that object. A
    // key that appears three times is reported twice, once for each failed insert.
    bool key(string_t& name) override {
        Frame& frame = frames_.back();
        if (!frame.keys.insert(name).second) out_.duplicateKeys.push_back(Path() + name);
        frame.key = name;
        return true;
    }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t) override { return Open(false); }
    bool end_array() override { return Close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override {
        std::string what = e.what();
        // "[json.exception.parse_error.101] parse error at line 1, ...": the part after the tag.
        if (const auto close = what.find("] "); close != std::string::npos) what.erase(0, close + 2);
        out_.error = what;
        return false;
    }

private:
    // One open object or array. In an object, keys holds the names seen so far and key the one
    // whose value is being read; an array leaves both empty.
    struct Frame {
        bool object = false;
        std::set<std::string> keys;
        std::string key;
    };
    bool Value() { return true; }
    bool Open(bool object) {
        // Tested before the push, so with a limit of 64 the 64th open container is accepted and
        // the 65th stops the parse.
        if (static_cast<int>(frames_.size()) >= maxDepth_) {
            out_.error = "nests deeper than " + std::to_string(maxDepth_) + " levels";
            return false;
        }
        frames_.push_back(Frame{object, {}, {}});
        return true;
    }
    bool Close() {
        if (!frames_.empty()) frames_.pop_back();
        return true;
    }
    // Joins the keys of the enclosing objects; the top frame is left out because the caller
    // appends the key itself. Arrays add nothing: a repeated c in {"a":[{"c":1,"c":2}]} is
    // reported as a.c.
    std::string Path() const {
        std::string path;
        for (const Frame& frame : frames_)
            if (frame.object && &frame != &frames_.back()) path += frame.key + ".";
        return path;
    }

    int maxDepth_;
    Check& out_;
    std::vector<Frame> frames_;
};

} // namespace

Check Inspect(std::string_view text, Options options) {
    Check check;
    Checker checker(options.maxDepth, check);
    const bool ok = json::sax_parse(text.begin(), text.end(), &checker, nlohmann::json::input_format_t::json, true,
                                    options.allowComments);
    // Callers take an empty error as success, so a failed parse must leave some text here.
    if (!ok && check.error.empty()) check.error = "is not valid JSON";
    return check;
}

json Parse(std::string_view text, std::string_view source, std::string& error, Options options) {
    const Check check = Inspect(text, options);
    for (const std::string& key : check.duplicateKeys)
        Log::Warning(std::string(source) + ": the key \"" + key + "\" appears more than once; the last one is used");
    error = check.error;
    // The second pass must not run after a refusal, because the nesting limit is enforced only in
    // the first.
    if (!error.empty()) return json::value_t::discarded;
    // The false turns exceptions off, so a failure comes back as a discarded value.
    json doc = json::parse(text.begin(), text.end(), nullptr, false, options.allowComments);
    if (doc.is_discarded()) error = "is not valid JSON";
    return doc;
}

json Parse(std::string_view text, std::string_view source, Options options) {
    std::string error;
    json doc = Parse(text, source, error, options);
    if (!error.empty()) Log::Error(std::string(source) + ": " + error + "; the file is not used");
    return doc;
}

bool ToFloat(const json& value, float& out) {
    if (!value.is_number()) return false;
    const double d = value.get<double>();
    // The range is tested on the double, since converting a value such as 1e39 to float is
    // undefined. On refusal out keeps its old value.
    if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max())) return false;
    out = static_cast<float>(d);
    return true;
}

bool ToInt(const json& value, int& out) {
    if (value.is_number_integer()) {
        // Unsigned values are taken first: the library counts them as integers too, and one above
        // the int64 range would come out wrong if read as signed.
        if (value.is_number_unsigned()) {
            const auto u = value.get<std::uint64_t>();
            if (u > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return false;
            out = static_cast<int>(u);
            return true;
        }
        const auto i = value.get<std::int64_t>();
        if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max()) return false;
        out = static_cast<int>(i);
        return true;
    }
    if (!value.is_number_float()) return false;
    const double d = value.get<double>();
    // The floor test lets 3.0 through as 3 and refuses 2.5. The range must be settled before the
    // cast, which is undefined for a double that does not fit an int.
    if (!std::isfinite(d) || d != std::floor(d) || d < std::numeric_limits<int>::min() ||
        d > std::numeric_limits<int>::max())
        return false;
    out = static_cast<int>(d);
    return true;
}

namespace {
// The pointer leads into object itself, so it holds only while object lives and is not changed. A
// key whose value is JSON null is still found; the readers' type tests then reject it.
const json* Field(const json& object, const char* key) {
    if (!object.is_object()) return nullptr;
    const auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}
} // namespace

std::string String(const json& object, const char* key, std::string fallback) {
    const json* v = Field(object, key);
    return v && v->is_string() ? v->get<std::string>() : fallback;
}

bool Bool(const json& object, const char* key, bool fallback) {
    const json* v = Field(object, key);
    return v && v->is_boolean() ? v->get<bool>() : fallback;
}

float Float(const json& object, const char* key, float fallback) {
    const json* v = Field(object, key);
    float out = fallback;
    return v && ToFloat(*v, out) ? out : fallback;
}

int Int(const json& object, const char* key, int fallback) {
    const json* v = Field(object, key);
    int out = fallback;
    return v && ToInt(*v, out) ? out : fallback;
}

std::int64_t Int64(const json& object, const char* key, std::int64_t fallback) {
    const json* v = Field(object, key);
    if (!v) return fallback;
    // A value above the int64 range gives the fallback instead of wrapping to a negative number.
    if (v->is_number_unsigned())
        return v->get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())
                   ? fallback
                   : static_cast<std::int64_t>(v->get<std::uint64_t>());
    if (v->is_number_integer()) return v->get<std::int64_t>();
    // A fraction is cut toward zero here, so 2.9 gives 2, where Int would give its fallback.
    if (v->is_number_float()) {
        const double d = v->get<double>();
        // 2^63 is the first double past the int64 range.
        if (std::isfinite(d) && d >= -9.2233720368547758e18 && d < 9.2233720368547758e18)
            return static_cast<std::int64_t>(d);
    }
    return fallback;
}

} // namespace engine::JsonText

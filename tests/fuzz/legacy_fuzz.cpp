// The legacy save file ("savefile", migrated once into the store), in both of
// its separators.
#include "FuzzTarget.h"
#include "game/services/prefs/LegacySave.h"

#include <set>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = fuzz::Text(data, size);
    for (const char separator : {',', '|'}) {
        std::set<std::string> keys;
        for (const auto& [key, value] : Tavrin::LegacySave::Parse(text, separator)) {
            if (!keys.insert(key).second) __builtin_trap();  // each key once
            if (key.find('\n') != std::string::npos) __builtin_trap();
            if (const float* real = std::get_if<float>(&value))
                if (!(*real == *real) || *real - *real != 0.0f) __builtin_trap();  // finite floats only
        }
    }
    return 0;
}

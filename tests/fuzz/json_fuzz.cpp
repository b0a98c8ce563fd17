// JSON as every content reader takes it (presets, audio banks, notifications,
// analytics, adverts, links): the checked parse and the never-throwing fields.
#include "FuzzTarget.h"
#include "engine/resources/JsonText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const nlohmann::json doc = engine::JsonText::Parse(fuzz::Text(data, size), "fuzz");
    if (doc.is_discarded()) return 0;
    const nlohmann::json& first = doc.is_object() && !doc.empty() ? doc.begin().value() : doc;
    for (const char* key : {"id", "volume", "sound", "due"}) {
        (void)engine::JsonText::String(first, key);
        (void)engine::JsonText::Float(first, key, 1.0f);
        (void)engine::JsonText::Int(first, key, 0);
        (void)engine::JsonText::Int64(first, key, 0);
        (void)engine::JsonText::Bool(first, key, false);
    }
    (void)doc.dump();  // a document that passed the depth check serialises without running out of stack
    return 0;
}

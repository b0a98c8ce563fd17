// The localisation table (content/localisation/Terms.csv).
#include "FuzzTarget.h"
#include "engine/external/localisation/LocalizationTable.h"

// Parses the bytes as a table and discards it; the parse itself is the check.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    (void)engine::LocalizationTable::Parse(fuzz::Text(data, size), "fuzz");
    return 0;
}

/*
 * Hands out the type numbers and fills the table of remembered cast answers.
 */
#include "engine/core/ComponentCast.h"

#include "engine/core/Engine.h"

#include <atomic>

namespace engine::detail {

std::uint32_t NextComponentTypeId() {
    // Atomic, so types first asked about on different threads still get different numbers.
    static std::atomic<std::uint32_t> last{0};
    return ++last;
}

void CastTable::Learn(std::uint32_t query, std::uint32_t exact, std::int32_t offset) {
    if (query >= rows_.size()) rows_.resize(query + 1);
    std::vector<std::int32_t>& row = rows_[query];
    // New cells start as kUnknown because 0 is a valid offset.
    if (exact >= row.size()) row.resize(exact + 1, kUnknown);
    row[exact] = offset;
}

CastTable* CurrentCastTable() { return Engine::HasCurrent() ? &Engine::Current().castTable() : nullptr; }

} // namespace engine::detail

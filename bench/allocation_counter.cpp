// Counts the heap allocations of the benchmark program, so a benchmark can
// report how many a steady frame makes (bench::Allocations()).
#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace bench {
std::atomic<long long> g_allocations{0};
long long Allocations() { return g_allocations.load(std::memory_order_relaxed); }
} // namespace bench

void* operator new(std::size_t size) {
    bench::g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

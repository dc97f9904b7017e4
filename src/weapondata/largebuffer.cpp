#include "largebuffer.h"

#include <cstdint>
#include <sys/mman.h>

namespace weapondata {

namespace {

constexpr std::uintptr_t HugePage = std::uintptr_t{2} << 20;

} // namespace

void ReserveLarge(std::string& buffer, std::size_t size) {
    // Below a few huge pages the advice would cost more than it saves.
    if (size < 4 * HugePage) {
        buffer.reserve(size);
        return;
    }
    // One huge page more than asked, so that the part that is filled ends
    // before the last huge-page boundary inside the room.
    buffer.reserve(size + HugePage);
#ifdef MADV_HUGEPAGE
    const auto start = reinterpret_cast<std::uintptr_t>(buffer.data());
    const std::uintptr_t end = start + buffer.capacity();
    const std::uintptr_t first = (start + HugePage - 1) & ~(HugePage - 1);
    const std::uintptr_t last = end & ~(HugePage - 1);
    if (last <= first)
        return;
    // Advice the system does not take changes nothing.
    ::madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
#ifdef MADV_POPULATE_WRITE
    // The small pages before the first boundary, in one step.
    const std::uintptr_t page = start & ~std::uintptr_t{4095};
    if (first > page)
        ::madvise(reinterpret_cast<void*>(page), first - page, MADV_POPULATE_WRITE);
#endif
#endif
}

} // namespace weapondata

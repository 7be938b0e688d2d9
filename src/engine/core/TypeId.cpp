/*
 * Hands out consecutive numbers from 0 through one atomic counter.
 */
#include "engine/core/TypeId.h"

#include <atomic>

namespace eng {

int NextTypeId() {
    static std::atomic<int> next{0};
    return next.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace eng

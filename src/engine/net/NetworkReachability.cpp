/*
 * Holds the switch in one atomic flag, so threads can read and set it without a lock.
 */
#include "engine/net/NetworkReachability.h"

#include <atomic>

namespace eng {
namespace {
std::atomic<bool> gReachable{true};
}

bool NetworkReachability::IsReachable() { return gReachable.load(); }
void NetworkReachability::SetReachable(bool reachable) { gReachable.store(reachable); }

}  // namespace eng

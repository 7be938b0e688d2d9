/*
 * Compares room values by kind first, then by content.
 */
#include "engine/net/RoomValue.h"

namespace eng {

bool operator==(const RoomValue& a, const RoomValue& b) {
    if (a.GetKind() != b.GetKind()) return false;
    // The variant holds a shared pointer, whose own equality compares addresses, not entries.
    if (a.GetKind() == RoomValue::Kind::Map) return *a.Map() == *b.Map();
    return a.v_ == b.v_;
}

}  // namespace eng

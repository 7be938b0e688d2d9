/*
 * Writes one key's counter and then raises the change event, in that order, so that a listener
 * reading the count back sees the new value.
 */
#include "ui/RedPointNotify.h"

#include <algorithm>

namespace Vorn {

void RedPointNotify::AddMark(ERedPointItem item, int count) {
    int& value = RedPointCounter[item];
    // Widened so that a huge count cannot overflow before the floor.
    long long sum = static_cast<long long>(value) + count;
    // A count of 2 with -5 added gives -3 and is stored as 0; a sum above 0x7fffffff stays at that
    // limit.
    value = static_cast<int>(std::clamp<long long>(sum, 0, 0x7fffffff));
    OnRedPointChange.Invoke(item);
}

void RedPointNotify::SetMark(ERedPointItem item, int count) {
    RedPointCounter[item] = count;
    OnRedPointChange.Invoke(item);
}

void RedPointNotify::ClearMark(ERedPointItem item) {
    RedPointCounter[item] = 0;
    OnRedPointChange.Invoke(item);
}

void RedPointNotify::Init(ERedPointItem item) {
    RedPointCounter.erase(item);
    OnRedPointChange.Invoke(item);
}

int RedPointNotify::GetCount(ERedPointItem item) {
    auto it = RedPointCounter.find(item);
    return it == RedPointCounter.end() ? 0 : it->second;
}

}  // namespace Vorn

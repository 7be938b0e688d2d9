#pragma once
#include <map>

#include "engine/core/Event.h"
#include "ui/ERedPointItem.h"

namespace Vorn {

// Process-wide badge counters, one per key, never saved: each owner recomputes its keys when its data
// loads. Every change raises OnRedPointChange with the key, also when the value did not move. Main thread.
class RedPointNotify {
public:
    static inline eng::Event<ERedPointItem> OnRedPointChange;
    static inline std::map<ERedPointItem, int> RedPointCounter;

    // counter + count, floored at 0 (an extra "seen" decrement is harmless).
    static void AddMark(ERedPointItem item, int count);
    // Stores the value as given, negative included.
    static void SetMark(ERedPointItem item, int count);
    static void ClearMark(ERedPointItem item);
    // Drops the key's entry: it counts 0 again.
    static void Init(ERedPointItem item);
    // 0 for a key without an entry.
    static int GetCount(ERedPointItem item);
};

}  // namespace Vorn

#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// The project's sorting layers, drawn in table order (first = behind). Process-wide.
// The table starts as "Default", "BG", "pop"; an unknown name sorts as "Default".
class SortingLayers {
public:
    static const std::vector<std::string>& Names();
    static void SetNames(std::vector<std::string> names);
    // Appends a layer (in front of all others) unless it exists; returns its order.
    static int Add(std::string_view name);
    static bool Exists(std::string_view name);
    static int OrderOf(std::string_view name);
};

}  // namespace eng

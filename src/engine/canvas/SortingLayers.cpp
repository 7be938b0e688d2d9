/*
 * Keeps the layer names in one function-local static table, where a name's index is its drawing
 * order.
 */
#include "engine/canvas/SortingLayers.h"

#include <algorithm>

namespace eng {
namespace {
std::vector<std::string>& Table() {
    static std::vector<std::string> names{"Default", "BG", "pop"};
    return names;
}
}  // namespace

const std::vector<std::string>& SortingLayers::Names() { return Table(); }

void SortingLayers::SetNames(std::vector<std::string> names) {
    // OrderOf falls back to "Default", so a list without it gets it at the front: "A", "B" becomes
    // "Default", "A", "B".
    if (std::find(names.begin(), names.end(), "Default") == names.end()) names.insert(names.begin(), "Default");
    Table() = std::move(names);
}

// Appending leaves the orders of existing layers unchanged, whereas SetNames can change them all.
int SortingLayers::Add(std::string_view name) {
    auto& t = Table();
    for (std::size_t i = 0; i < t.size(); ++i)
        if (t[i] == name) return static_cast<int>(i);
    t.emplace_back(name);
    return static_cast<int>(t.size()) - 1;
}

bool SortingLayers::Exists(std::string_view name) {
    auto& t = Table();
    return std::find(t.begin(), t.end(), name) != t.end();
}

int SortingLayers::OrderOf(std::string_view name) {
    auto& t = Table();
    for (std::size_t i = 0; i < t.size(); ++i)
        if (t[i] == name) return static_cast<int>(i);
    for (std::size_t i = 0; i < t.size(); ++i)
        if (t[i] == "Default") return static_cast<int>(i);
    return 0;
}

}  // namespace eng

#pragma once
#include <functional>
#include <string>
#include <vector>

class TabrelConfigGetters;

// Checks the rules of the shipped table data that loading does not check, but that the game's readers rely on
// (rows looked up with failing lookups, whole check-in weeks, building id order, one default per slot and kind,
// buff and item parameters, ids that must name a row of their target table, prices and rewards in currencies
// that can be paid and granted, piece levels and dark-cloud bounds). Run as a test over assets/.
class TableDataValidator {
public:
    struct Issue {
        std::string file;  // "lb_commonaudioconfig.json"
        std::string row;   // "row 3 (id 1002)"; empty for a rule about the whole table
        std::string rule;  // "required-audio"
        std::string message;

        // "lb_commonaudioconfig.json, table: required-audio: no row named "Merge""
        std::string ToString() const;
    };

    // Whether the language texts hold a key.
    using TextKeys = std::function<bool(const std::string& key)>;

    // Every broken rule of a loaded table set; empty when the data is sound. With textKeys, every localization
    // key that a table names must also be a language text.
    static std::vector<Issue> Validate(const TabrelConfigGetters& tables, const TextKeys& textKeys = {});
};

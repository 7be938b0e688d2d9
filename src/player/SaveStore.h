#pragma once
#include <string>
#include <string_view>

#include "app/JsonHelper.h"

// The save managers' access to the preference store (eng::PrefStore::Current(); every write is durable when
// it returns), and what happens to a stored record that cannot be read.
class SaveStore {
public:
    static std::string ReadText(std::string_view key);
    static void WriteText(std::string_view key, std::string_view text);
    // Room for a text of `bytes` under a key already written.
    static void ReserveText(std::string_view key, std::size_t bytes);
    static bool HasKey(std::string_view key);

    // Copies an unreadable stored text to "<key>.corrupt" (then "<key>.corrupt.2", ...; the same text is
    // kept once) before anything can overwrite it. Returns the key it went to.
    static std::string KeepAside(std::string_view key, std::string_view text);

    // Logs a load that was not clean and keeps the text aside; nothing for Empty and Ok.
    static void ReportLoad(std::string_view key, std::string_view text, const JsonHelper::RecordReport& report);
};

#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

// What the members of a write may hold, checked before anything is stored. Every check answers the reason
// of a refusal in `why` (a developer text, sent back to the caller as the error). Values are never wrapped,
// rounded or cut: what does not fit is refused.
class RankInput {
public:
    using Json = nlohmann::ordered_json;

    // The game keeps its score in a 32-bit signed whole number.
    static constexpr int64_t kMaxScore = 2147483647;
    // The game's own name rule: at most 20 UTF-16 code units.
    static constexpr std::size_t kMaxNameUnits = 20;
    static constexpr std::size_t kMaxUserIdBytes = 64;
    // Countries are language names; room names and numbers are GUIDs and six digits.
    static constexpr std::size_t kMaxTextBytes = 64;
    // A PhotoID is one small object of avatar kind to avatar id.
    static constexpr std::size_t kMaxPhotoBytes = 512;
    // A top-piece time has at most this many whole-second digits (over eleven days).
    static constexpr std::size_t kMaxSecondsDigits = 6;

    // `Score` as a whole number in 0..kMaxScore; none for a member that is absent, not a number, fractional,
    // negative or larger.
    static std::optional<int64_t> Score(const Json& body, std::string* why);
    // A player id: present, not empty, at most kMaxUserIdBytes, no control characters.
    static bool UserId(const std::string& text, std::string* why);
    // A player name: may be empty; at most kMaxNameUnits UTF-16 code units; no control characters.
    static bool Name(const std::string& text, std::string* why);
    // Any other text member (country, room name, room number): at most kMaxTextBytes, no control characters.
    static bool Text(const char* member, const std::string& text, std::string* why);
    // The PhotoID text: a JSON object of texts, at most kMaxPhotoBytes, without control characters.
    static bool Photo(const std::string& text, std::string* why);
    // A top-piece time as the token carries it: "#0.000" with at most kMaxSecondsDigits whole digits.
    static bool Seconds(const std::string& text, std::string* why);

    // Whether the UTF-8 text holds a C0 or C1 control character or DEL.
    static bool HasControl(std::string_view text);
    // UTF-16 code units of a UTF-8 text (four-byte sequences count two).
    static std::size_t Utf16Units(std::string_view text);
};

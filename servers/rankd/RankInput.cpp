/*
 * Checks the members of a write one at a time and hands back a verdict, storing nothing. The bool
 * checks refuse through Refuse, which fills the caller's reason and yields false; Score uses it
 * for the reason too but answers with an empty optional. The text checks share HasControl, and
 * lengths are measured in bytes except for player names, which Utf16Units counts. No state is kept
 * between calls, so the checks may run in any order.
 */
#include "RankInput.h"

namespace {

// Yields false so that a check can refuse in a single return statement; a null why drops the
// reason.
bool Refuse(std::string* why, std::string text) {
    if (why) *why = std::move(text);
    return false;
}

// An empty run does not count as digits, which is what makes Seconds refuse ".000".
bool AllDigits(std::string_view s) {
    if (s.empty()) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

}  // namespace

std::optional<int64_t> RankInput::Score(const Json& body, std::string* why) {
    // On a body that is not an object, find gives end(), so that case is answered as a missing
    // Score.
    auto it = body.find("Score");
    if (it == body.end()) {
        Refuse(why, "no Score");
        return std::nullopt;
    }
    // The reader keeps non-negative whole numbers unsigned, so 2^64-1 arrives intact and is not read as -1.
    if (it->is_number_unsigned()) {
        const uint64_t v = it->get<uint64_t>();
        if (v > static_cast<uint64_t>(kMaxScore)) {
            Refuse(why, "Score is beyond what the game can reach (at most " + std::to_string(kMaxScore) + ")");
            return std::nullopt;
        }
        return static_cast<int64_t>(v);
    }
    // Unsigned values answer true here as well, so this test has to stay after the unsigned
    // branch.
    if (it->is_number_integer()) {
        Refuse(why, "Score is negative");
        return std::nullopt;
    }
    Refuse(why, it->is_number() ? "Score is not a whole number" : "Score is not a number");
    return std::nullopt;
}

bool RankInput::UserId(const std::string& text, std::string* why) {
    if (text.empty()) return Refuse(why, "no UserID");
    if (text.size() > kMaxUserIdBytes)
        return Refuse(why, "UserID is longer than " + std::to_string(kMaxUserIdBytes) + " bytes");
    if (HasControl(text)) return Refuse(why, "UserID holds a control character");
    return true;
}

bool RankInput::Name(const std::string& text, std::string* why) {
    if (HasControl(text)) return Refuse(why, "Username holds a control character");
    // Ten four-byte emoji count 20 units and pass; an eleventh makes 22 and is refused.
    if (Utf16Units(text) > kMaxNameUnits)
        return Refuse(why, "Username is longer than " + std::to_string(kMaxNameUnits) + " characters");
    return true;
}

bool RankInput::Text(const char* member, const std::string& text, std::string* why) {
    if (HasControl(text)) return Refuse(why, std::string(member) + " holds a control character");
    if (text.size() > kMaxTextBytes)
        return Refuse(why, std::string(member) + " is longer than " + std::to_string(kMaxTextBytes) + " bytes");
    return true;
}

bool RankInput::Photo(const std::string& text, std::string* why) {
    // Checked before parsing, so that the size of the parse is bounded.
    if (text.size() > kMaxPhotoBytes)
        return Refuse(why, "PhotoID is longer than " + std::to_string(kMaxPhotoBytes) + " bytes");
    Json photo = Json::parse(text, nullptr, false);
    if (photo.is_discarded() || !photo.is_object()) return Refuse(why, "PhotoID is not a JSON object");
    for (auto it = photo.begin(); it != photo.end(); ++it) {
        if (!it->is_string()) return Refuse(why, "PhotoID." + it.key() + " is not a text");
        // Looks at the parsed keys and values, because an escaped control character appears only
        // after parsing.
        if (HasControl(it.key()) || HasControl(it->get_ref<const std::string&>()))
            return Refuse(why, "PhotoID holds a control character");
    }
    return true;
}

bool RankInput::Seconds(const std::string& text, std::string* why) {
    const auto dot = text.find('.');
    // For "61.500" dot is 2 and 6 - 2 - 1 = 3 digits follow. The first dot is the one that counts,
    // so "1.2.345" fails with five characters after it.
    if (dot == std::string::npos || !AllDigits(std::string_view(text).substr(0, dot)) || text.size() - dot - 1 != 3 ||
        !AllDigits(std::string_view(text).substr(dot + 1)))
        return Refuse(why, "the top-piece time is not written #0.000");
    if (dot > kMaxSecondsDigits) return Refuse(why, "the top-piece time is beyond a duel's length");
    return true;
}

bool RankInput::HasControl(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 || c == 0x7f) return true;
        // C1 controls U+0080..U+009F are C2 80..C2 9F in UTF-8.
        if (c == 0xc2 && i + 1 < text.size()) {
            const auto next = static_cast<unsigned char>(text[i + 1]);
            if (next >= 0x80 && next <= 0x9f) return true;
        }
    }
    return false;
}

std::size_t RankInput::Utf16Units(std::string_view text) {
    std::size_t units = 0;
    for (unsigned char c : text) {
        if ((c & 0xc0) == 0x80) continue;  // a continuation byte
        units += c >= 0xf0 ? 2 : 1;
    }
    return units;
}

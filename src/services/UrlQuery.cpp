/*
 * Cuts queries out of links, splits them into decoded name/value pairs and cleans outside text.
 * QueryOfLink returns the raw query, Parse splits it and passes each part to Decode, and Get picks
 * a value by name. Decoding can bring out control characters or broken UTF-8, so a decoded value
 * goes through Sanitize after Parse, not before.
 */
#include "services/UrlQuery.h"

#include <cctype>

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::string UrlQuery::Decode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '+') {
            out += ' ';
        } else if (c == '%' && i + 2 < text.size() && HexDigit(text[i + 1]) >= 0 && HexDigit(text[i + 2]) >= 0) {
            // "%20" gives 2 * 16 + 0 = 32, a space; a text that ends in "%2" has no second digit
            // and keeps both characters.
            out += static_cast<char>(HexDigit(text[i + 1]) * 16 + HexDigit(text[i + 2]));
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

UrlQuery::Pairs UrlQuery::Parse(std::string_view query) {
    Pairs pairs;
    if (!query.empty() && query.front() == '?') query.remove_prefix(1);
    while (!query.empty()) {
        std::size_t amp = query.find('&');
        std::string_view piece = query.substr(0, amp);
        // The last piece has to empty the query here: npos + 1 wraps to 0, so the loop would
        // otherwise read that piece for ever.
        query = amp == std::string_view::npos ? std::string_view() : query.substr(amp + 1);
        if (piece.empty()) continue;
        // The split comes before decoding and at the first '=', so "a=b=c" gives a the value "b=c"
        // and an encoded %3D never acts as a separator. A piece without '=' becomes a name with an
        // empty value.
        std::size_t eq = piece.find('=');
        if (eq == std::string_view::npos)
            pairs.emplace_back(Decode(piece), std::string());
        else
            pairs.emplace_back(Decode(piece.substr(0, eq)), Decode(piece.substr(eq + 1)));
    }
    return pairs;
}

std::optional<std::string> UrlQuery::Get(const Pairs& pairs, std::string_view name) {
    for (const auto& [k, v] : pairs)
        if (k == name) return v;
    return std::nullopt;
}

std::optional<std::string> UrlQuery::QueryOfLink(std::string_view link) {
    std::size_t colon = link.find(':');
    if (colon == std::string_view::npos || colon == 0) return std::nullopt;
    if (!std::isalpha(static_cast<unsigned char>(link[0]))) return std::nullopt;
    for (std::size_t i = 1; i < colon; ++i) {
        unsigned char c = static_cast<unsigned char>(link[i]);
        if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return std::nullopt;
    }
    if (colon + 1 >= link.size()) return std::nullopt;
    for (char c : link)
        if (static_cast<unsigned char>(c) < 0x20 || c == ' ' || c == 0x7f) return std::nullopt;
    std::string_view rest = link.substr(colon + 1);
    // The fragment goes first, so a '?' behind the '#' starts no query: "app:x#y?z" yields an
    // empty text.
    std::size_t hash = rest.find('#');
    if (hash != std::string_view::npos) rest = rest.substr(0, hash);
    std::size_t q = rest.find('?');
    if (q == std::string_view::npos) return std::string();
    return std::string(rest.substr(q + 1));
}

std::string UrlQuery::Sanitize(std::string_view text, std::size_t maxChars) {
    std::string out;
    std::size_t chars = 0;
    std::size_t i = 0;
    while (i < text.size() && chars < maxChars) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        std::size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        if (len == 0 || i + len > text.size()) {
            ++i;  // not a valid lead byte or cut short: dropped
            continue;
        }
        char32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
        bool valid = true;
        for (std::size_t k = 1; k < len; ++k) {
            unsigned char cc = static_cast<unsigned char>(text[i + k]);
            if ((cc >> 6) != 0x2) {
                valid = false;
                break;
            }
            cp = (cp << 6) | (cc & 0x3F);
        }
        // The smallest code point each length may carry, indexed by len. The bytes C0 AF decode to
        // 0x2F, which is below 0x80 for two bytes, so this overlong form is refused.
        static constexpr char32_t kMin[5] = {0, 0, 0x80, 0x800, 0x10000};
        if (!valid || cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            // Only the lead byte is skipped, so a valid character right behind a broken sequence
            // survives.
            ++i;
            continue;
        }
        bool control = cp < 0x20 || cp == 0x7F || (cp >= 0x80 && cp <= 0x9F);
        if (!control) {
            out.append(text.substr(i, len));
            // Dropped control characters do not count towards maxChars.
            ++chars;
        }
        i += len;
    }
    return out;
}

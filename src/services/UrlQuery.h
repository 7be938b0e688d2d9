#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Reading campaign values out of links and referrers, which are outside input.
class UrlQuery {
public:
    using Pairs = std::vector<std::pair<std::string, std::string>>;

    // Percent-decoding with '+' as a space; a '%' not followed by two hex digits stays as it is.
    static std::string Decode(std::string_view text);
    // "a=1&b=x%20y" -> {a: 1, b: "x y"}; names and values decoded; empty pieces skipped.
    static Pairs Parse(std::string_view query);
    // The first value under the name.
    static std::optional<std::string> Get(const Pairs& pairs, std::string_view name);
    // The query of an absolute link ("scheme:...?query#fragment"; empty when it has none); none when the
    // text is not an absolute link.
    static std::optional<std::string> QueryOfLink(std::string_view link);

    // Outside values before they are stored or sent: valid UTF-8 only, no control characters, at most
    // `maxChars` characters.
    static std::string Sanitize(std::string_view text, std::size_t maxChars);
    static constexpr std::size_t kMaxValueChars = 100;
    static constexpr std::size_t kMaxReferrerChars = 1024;
};

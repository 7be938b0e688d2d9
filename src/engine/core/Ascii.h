#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace eng {

// Case folding of ASCII letters only (file extensions, command words, locale codes, header names): other
// bytes, UTF-8 included, pass through unchanged, whatever the process locale.
struct Ascii {
    static constexpr char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

    static std::string Lower(std::string_view s) {
        std::string out(s);
        for (char& c : out) c = Lower(c);
        return out;
    }

    static constexpr bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (Lower(a[i]) != Lower(b[i])) return false;
        return true;
    }

    static constexpr bool StartsWithIgnoreCase(std::string_view text, std::string_view prefix) {
        return text.size() >= prefix.size() && EqualsIgnoreCase(text.substr(0, prefix.size()), prefix);
    }
};

}  // namespace eng

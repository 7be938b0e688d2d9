/*
 * Splits text with simple tags into runs of one colour each. Parse scans once, keeping a stack of
 * open colours and a buffer of pending text that is flushed whenever the colour changes; Strip
 * joins the runs it returns.
 */
#include "engine/canvas/RichText.h"

#include <cctype>

namespace eng {
namespace {

int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool IgnoredTag(std::string_view tag) {
    return tag == "b" || tag == "/b" || tag == "i" || tag == "/i" || tag == "/size" || tag.rfind("size=", 0) == 0;
}

}  // namespace

// Accepts the value with or without double quotes. On false, out is left untouched.
bool RichText::ParseColor(std::string_view v, Color& out) {
    if (!v.empty() && v.front() == '"' && v.size() >= 2 && v.back() == '"') v = v.substr(1, v.size() - 2);
    if (!v.empty() && v[0] == '#') {
        v.remove_prefix(1);
        if (v.size() != 6 && v.size() != 8) return false;
        int b[4] = {0, 0, 0, 255};
        for (std::size_t i = 0; i < v.size(); i += 2) {
            int hi = Hex(v[i]), lo = Hex(v[i + 1]);
            if (hi < 0 || lo < 0) return false;
            // Two digits make one byte: "80" is 8 * 16 + 0 = 128. With six digits the fourth entry
            // keeps 255, so the colour is opaque.
            b[i / 2] = hi * 16 + lo;
        }
        out = {b[0] / 255.0f, b[1] / 255.0f, b[2] / 255.0f, b[3] / 255.0f};
        return true;
    }
    struct Named {
        const char* name;
        unsigned rgb;
    };
    static constexpr Named kNames[] = {{"red", 0xFF0000},    {"green", 0x008000}, {"blue", 0x0000FF},
                                       {"white", 0xFFFFFF},  {"black", 0x000000}, {"yellow", 0xFFFF00},
                                       {"orange", 0xFFA500}, {"grey", 0x808080},  {"gray", 0x808080}};
    for (auto& n : kNames)
        if (v == n.name) {
            out = Color::FromRgb(n.rgb);
            return true;
        }
    return false;
}

std::vector<TextRun> RichText::Parse(std::string_view text) {
    std::vector<TextRun> runs;
    std::vector<Color> stack;
    std::string current;
    // Takes the colour from the top of the stack, so it has to run before a push or pop; otherwise
    // the pending text would get the next run's colour.
    auto flush = [&] {
        if (current.empty()) return;
        TextRun r;
        r.text = std::move(current);
        current.clear();
        if (!stack.empty()) {
            r.color = stack.back();
            r.colored = true;
        }
        runs.push_back(std::move(r));
    };
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            std::size_t close = text.find('>', i + 1);
            if (close != std::string_view::npos) {
                std::string_view tag = text.substr(i + 1, close - i - 1);
                Color c;
                if (tag.rfind("color=", 0) == 0 && ParseColor(tag.substr(6), c)) {
                    flush();
                    stack.push_back(c);
                    i = close + 1;
                    continue;
                }
                // With no colour open the closing tag is kept as text.
                if (tag == "/color" && !stack.empty()) {
                    flush();
                    stack.pop_back();
                    i = close + 1;
                    continue;
                }
                // No flush here: the colour is unchanged, so the text on both sides stays in one
                // run.
                if (IgnoredTag(tag)) {
                    i = close + 1;
                    continue;
                }
            }
        }
        // Only one character is taken, even from an unknown tag, so a valid tag later is still
        // found: in "a < b <color=red>" the first "<" becomes text and the colour tag still works.
        current += text[i++];
    }
    flush();
    return runs;
}

std::string RichText::Strip(std::string_view text) {
    std::string out;
    for (auto& r : Parse(text)) out += r.text;
    return out;
}

}  // namespace eng

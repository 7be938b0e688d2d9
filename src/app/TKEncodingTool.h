#pragma once
#include <string>
#include <string_view>

// The text encoding the game writes its files in: UTF-8 without a byte-order mark. Reading drops a mark that
// an editor may have put in front, so such a file reads as the same text.
class TextEncoding {
public:
    explicit TextEncoding(bool byteOrderMark) : byteOrderMark_(byteOrderMark) {}

    static constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

    // What goes before the text in a file: nothing, or the mark.
    std::string_view Preamble() const { return byteOrderMark_ ? kUtf8Mark : std::string_view{}; }
    std::string GetBytes(std::string_view text) const { return std::string(Preamble()) + std::string(text); }
    std::string GetString(std::string_view bytes) const {
        if (bytes.starts_with(kUtf8Mark)) bytes.remove_prefix(kUtf8Mark.size());
        return std::string(bytes);
    }

private:
    bool byteOrderMark_;
};

class TKEncodingTool {
public:
    static TextEncoding UTF8() { return TextEncoding(false); }
};

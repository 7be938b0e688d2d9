#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace eng {

// A text or binary file as loaded: tables (.json), the packed table file (.bytes), pack lists (.txt).
class TextAsset {
public:
    TextAsset(std::string name, std::string bytes) : name_(std::move(name)), bytes_(std::move(bytes)) {}

    // The file stem.
    const std::string& GetName() const { return name_; }
    // The content as UTF-8 text, without a leading byte-order mark.
    std::string_view Text() const;
    // The content exactly as stored.
    std::span<const std::uint8_t> Bytes() const {
        return {reinterpret_cast<const std::uint8_t*>(bytes_.data()), bytes_.size()};
    }
    std::size_t Size() const { return bytes_.size(); }

private:
    std::string name_;
    std::string bytes_;
};

}  // namespace eng

#include "PlainJson.h"

#include <cstdint>
#include <string>

namespace {

using Json = nlohmann::ordered_json;

// Objects inside objects: a post's token is one level down.
constexpr int kMaxPlainDepth = 3;
// Nineteen digits always fit in 64 bits unsigned; twenty may not.
constexpr std::size_t kMaxPlainDigits = 19;

class PlainReader {
public:
    explicit PlainReader(std::string_view text) : p_(text.data()), end_(text.data() + text.size()) {}

    std::optional<Json> Document() {
        Json out;
        SkipSpace();
        if (!Object(out, 1)) return std::nullopt;
        SkipSpace();
        if (p_ != end_) return std::nullopt;
        return out;
    }

private:
    // JSON's own four white-space characters.
    void SkipSpace() {
        while (p_ != end_ && (*p_ == ' ' || *p_ == '\t' || *p_ == '\n' || *p_ == '\r')) ++p_;
    }

    bool Text(std::string& out) {
        if (p_ == end_ || *p_ != '"') return false;
        const char* start = ++p_;
        while (p_ != end_ && *p_ != '"') {
            const auto c = static_cast<unsigned char>(*p_);
            if (c < 0x20 || c > 0x7e || c == '\\') return false;
            ++p_;
        }
        if (p_ == end_) return false;
        out.assign(start, p_);
        ++p_;
        return true;
    }

    bool Number(Json& out) {
        const char* start = p_;
        uint64_t value = 0;
        while (p_ != end_ && *p_ >= '0' && *p_ <= '9') value = value * 10 + static_cast<uint64_t>(*p_++ - '0');
        const auto digits = static_cast<std::size_t>(p_ - start);
        if (digits == 0 || digits > kMaxPlainDigits || (digits > 1 && *start == '0')) return false;
        // A fraction or an exponent makes it a number of another kind.
        if (p_ != end_ && (*p_ == '.' || *p_ == 'e' || *p_ == 'E')) return false;
        out = value;
        return true;
    }

    bool Object(Json& out, int depth) {
        if (depth > kMaxPlainDepth || p_ == end_ || *p_ != '{') return false;
        ++p_;
        out = Json::object();
        // A score post has five members: one allocation for them rather than four as they come.
        out.get_ref<Json::object_t&>().reserve(8);
        SkipSpace();
        if (p_ != end_ && *p_ == '}') {
            ++p_;
            return true;
        }
        for (;;) {
            std::string key;
            if (!Text(key)) return false;
            // nlohmann keeps the last of a key given twice, in the first one's place: left to it.
            if (out.contains(key)) return false;
            SkipSpace();
            if (p_ == end_ || *p_ != ':') return false;
            ++p_;
            SkipSpace();
            if (p_ == end_) return false;
            Json value;
            if (*p_ == '"') {
                std::string text;
                if (!Text(text)) return false;
                value = std::move(text);
            } else if (*p_ == '{') {
                if (!Object(value, depth + 1)) return false;
            } else if (!Number(value)) {
                return false;
            }
            out.emplace(std::move(key), std::move(value));
            SkipSpace();
            if (p_ == end_) return false;
            if (*p_ == '}') {
                ++p_;
                return true;
            }
            if (*p_ != ',') return false;
            ++p_;
            SkipSpace();
        }
    }

    const char* p_;
    const char* end_;
};

}  // namespace

std::optional<Json> ParsePlainObject(std::string_view text) { return PlainReader(text).Document(); }

Json ParseBody(std::string_view text) {
    if (std::optional<Json> plain = ParsePlainObject(text)) return std::move(*plain);
    return Json::parse(text, nullptr, false);
}

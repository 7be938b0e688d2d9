#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace eng {

class RoomMap;

// A typed value of the room service: player properties, event contents and call arguments.
// The kinds are the wire's tags; a value is immutable once built (maps are shared on copy).
class RoomValue {
public:
    enum class Kind : uint8_t {
        Null = 0,
        Bool = 1,
        Byte = 2,
        Int = 3,
        Float = 4,
        String = 5,
        Bytes = 6,
        IntArray = 7,
        Map = 8
    };

    RoomValue() = default;
    RoomValue(std::nullptr_t) {}
    RoomValue(bool v) : v_(v) {}
    RoomValue(uint8_t v) : v_(v) {}
    RoomValue(int32_t v) : v_(v) {}
    RoomValue(float v) : v_(v) {}
    RoomValue(std::string v) : v_(std::move(v)) {}
    RoomValue(const char* v) : v_(std::string(v)) {}
    RoomValue(std::vector<uint8_t> v) : v_(std::move(v)) {}
    RoomValue(std::vector<int32_t> v) : v_(std::move(v)) {}
    RoomValue(RoomMap map);

    Kind GetKind() const { return static_cast<Kind>(v_.index()); }
    bool IsNull() const { return GetKind() == Kind::Null; }

    // Null when the value is of another kind: readers type-check every value they take from a peer.
    const bool* Bool() const { return std::get_if<bool>(&v_); }
    const uint8_t* Byte() const { return std::get_if<uint8_t>(&v_); }
    const int32_t* Int() const { return std::get_if<int32_t>(&v_); }
    const float* Float() const { return std::get_if<float>(&v_); }
    const std::string* String() const { return std::get_if<std::string>(&v_); }
    const std::vector<uint8_t>* Bytes() const { return std::get_if<std::vector<uint8_t>>(&v_); }
    const std::vector<int32_t>* IntArray() const { return std::get_if<std::vector<int32_t>>(&v_); }
    const RoomMap* Map() const;

    friend bool operator==(const RoomValue& a, const RoomValue& b);

private:
    std::variant<std::monostate, bool, uint8_t, int32_t, float, std::string, std::vector<uint8_t>, std::vector<int32_t>,
                 std::shared_ptr<const RoomMap>>
        v_;
};

// String keys to values, ordered so that the same map always encodes to the same bytes.
class RoomMap {
public:
    RoomMap() = default;
    RoomMap(std::initializer_list<std::pair<const std::string, RoomValue>> items) : entries_(items) {}

    const RoomValue* Get(std::string_view key) const {
        auto it = entries_.find(std::string(key));
        return it == entries_.end() ? nullptr : &it->second;
    }
    void Set(std::string key, RoomValue value) { entries_[std::move(key)] = std::move(value); }
    bool Erase(std::string_view key) { return entries_.erase(std::string(key)) > 0; }
    std::size_t Size() const { return entries_.size(); }
    bool Empty() const { return entries_.empty(); }
    const std::map<std::string, RoomValue>& Entries() const { return entries_; }

    friend bool operator==(const RoomMap& a, const RoomMap& b) { return a.entries_ == b.entries_; }

private:
    std::map<std::string, RoomValue> entries_;
};

inline RoomValue::RoomValue(RoomMap map) : v_(std::make_shared<const RoomMap>(std::move(map))) {}
inline const RoomMap* RoomValue::Map() const {
    auto p = std::get_if<std::shared_ptr<const RoomMap>>(&v_);
    return p ? p->get() : nullptr;
}

}  // namespace eng

/*
 * Encodes and decodes the room protocol's fields as little-endian bytes, with a 16-bit count ahead
 * of strings, arrays and maps. Value and Map call each other to handle nesting and pass along a
 * depth that grows with each map inside a value. Failure is sticky on both sides: once the flag is
 * set it stays set, so a caller can run through a whole message and check once. Outside tagged
 * values nothing in the bytes tells a field's type, so reads must follow the order of the writes.
 */
#include "engine/net/RoomWire.h"

#include <bit>
#include <cstring>

namespace eng {

void WireWriter::U16(uint16_t v) {
    // Low byte first: 0x1234 goes out as 34 12.
    out_.push_back(static_cast<uint8_t>(v));
    out_.push_back(static_cast<uint8_t>(v >> 8));
}

void WireWriter::U32(uint32_t v) {
    for (int i = 0; i < 4; ++i) out_.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

void WireWriter::F32(float v) { U32(std::bit_cast<uint32_t>(v)); }

void WireWriter::Str(std::string_view s) {
    // The size is checked before the cast to 16 bits, which would silently cut a larger one. A
    // refused string leaves no bytes behind, so the output is usable only while Failed() is false.
    if (s.size() > RoomWireLimits::kString) {
        failed_ = true;
        return;
    }
    U16(static_cast<uint16_t>(s.size()));
    out_.insert(out_.end(), s.begin(), s.end());
}

void WireWriter::Bytes(std::span<const uint8_t> b) {
    if (b.size() > RoomWireLimits::kByteArray) {
        failed_ = true;
        return;
    }
    U16(static_cast<uint16_t>(b.size()));
    out_.insert(out_.end(), b.begin(), b.end());
}

void WireWriter::Value(const RoomValue& v, int depth) {
    using K = RoomValue::Kind;
    // The kind's number is the wire tag and also the variant's index, so reordering either one
    // changes the protocol.
    U8(static_cast<uint8_t>(v.GetKind()));
    switch (v.GetKind()) {
        case K::Null:
            break;
        case K::Bool:
            Bool(*v.Bool());
            break;
        case K::Byte:
            U8(*v.Byte());
            break;
        case K::Int:
            I32(*v.Int());
            break;
        case K::Float:
            F32(*v.Float());
            break;
        case K::String:
            Str(*v.String());
            break;
        case K::Bytes:
            Bytes(*v.Bytes());
            break;
        case K::IntArray: {
            const auto& a = *v.IntArray();
            if (a.size() > RoomWireLimits::kIntArray) {
                failed_ = true;
                return;
            }
            U16(static_cast<uint16_t>(a.size()));
            for (int32_t i : a) I32(i);
            break;
        }
        case K::Map:
            // A map inside a top-level value starts at depth 1, while a map written directly
            // starts at 0. With a limit of 4, the first way allows four nested maps and the second
            // five.
            Map(*v.Map(), depth + 1);
            break;
    }
}

void WireWriter::Map(const RoomMap& m, int depth) {
    if (m.Size() > RoomWireLimits::kMapEntries || depth > RoomWireLimits::kMapDepth) {
        failed_ = true;
        return;
    }
    U16(static_cast<uint16_t>(m.Size()));
    for (const auto& [key, value] : m.Entries()) {
        Str(key);
        Value(value, depth);
    }
}

bool WireReader::Need(std::size_t n) {
    // pos_ never passes the end, so the subtraction cannot wrap, as pos_ + n could for a huge n. A
    // refused read leaves pos_ where it was.
    if (failed_ || data_.size() - pos_ < n) {
        failed_ = true;
        return false;
    }
    return true;
}

uint8_t WireReader::U8() { return Need(1) ? data_[pos_++] : 0; }

bool WireReader::Bool() {
    uint8_t b = U8();
    // Only 0 and 1 are accepted, so a bool has exactly one encoding.
    if (b > 1) failed_ = true;
    return b == 1;
}

uint16_t WireReader::U16() {
    if (!Need(2)) return 0;
    uint16_t v = static_cast<uint16_t>(data_[pos_] | (data_[pos_ + 1] << 8));
    pos_ += 2;
    return v;
}

uint32_t WireReader::U32() {
    if (!Need(4)) return 0;
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(data_[pos_ + i]) << (8 * i);
    pos_ += 4;
    return v;
}

float WireReader::F32() { return std::bit_cast<float>(U32()); }

std::string WireReader::Str() {
    uint16_t n = U16();
    if (n > RoomWireLimits::kString) failed_ = true;
    // Need also refuses when the limit check above has set the flag, so an overlong string is
    // never copied.
    if (!Need(n)) return {};
    std::string s(reinterpret_cast<const char*>(data_.data() + pos_), n);
    pos_ += n;
    return s;
}

std::vector<uint8_t> WireReader::Bytes() {
    uint16_t n = U16();
    if (n > RoomWireLimits::kByteArray) failed_ = true;
    if (!Need(n)) return {};
    std::vector<uint8_t> b(data_.begin() + pos_, data_.begin() + pos_ + n);
    pos_ += n;
    return b;
}

RoomValue WireReader::Value(int depth) {
    using K = RoomValue::Kind;
    uint8_t tag = U8();
    if (failed_) return {};
    switch (static_cast<K>(tag)) {
        case K::Null:
            return {};
        case K::Bool:
            return RoomValue(Bool());
        case K::Byte:
            return RoomValue(U8());
        case K::Int:
            return RoomValue(I32());
        case K::Float:
            return RoomValue(F32());
        case K::String:
            return RoomValue(Str());
        case K::Bytes:
            return RoomValue(Bytes());
        case K::IntArray: {
            uint16_t n = U16();
            // The bytes of the whole array must be present before the vector is sized: 64 entries
            // need 256 bytes left.
            if (n > RoomWireLimits::kIntArray || !Need(std::size_t{n} * 4)) {
                failed_ = true;
                return {};
            }
            std::vector<int32_t> a(n);
            for (auto& i : a) i = I32();
            return RoomValue(std::move(a));
        }
        case K::Map:
            return RoomValue(Map(depth + 1));
    }
    // Reached by tags outside the enum, 9 and up.
    failed_ = true;
    return {};
}

RoomMap WireReader::Map(int depth) {
    RoomMap m;
    uint16_t n = U16();
    // The depth check also bounds the recursion, so deeply nested input cannot use up the stack.
    // Setting the flag keeps the loop from starting.
    if (n > RoomWireLimits::kMapEntries || depth > RoomWireLimits::kMapDepth) failed_ = true;
    for (uint16_t i = 0; i < n && !failed_; ++i) {
        std::string key = Str();
        RoomValue v = Value(depth);
        // A repeated key keeps its last value. After a failure the entries read so far are still
        // returned, so the caller has to check Ok() before using the map.
        if (!failed_) m.Set(std::move(key), std::move(v));
    }
    return m;
}

}  // namespace eng

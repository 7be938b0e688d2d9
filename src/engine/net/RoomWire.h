#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/net/RoomValue.h"

namespace eng {

// Limits of every message of the room service; readers enforce them and writers refuse to exceed them.
struct RoomWireLimits {
    static constexpr std::size_t kMessageBytes = 16 * 1024;
    static constexpr std::size_t kByteArray = 4 * 1024;
    static constexpr std::size_t kString = 256;
    static constexpr std::size_t kMapEntries = 32;
    static constexpr std::size_t kIntArray = 64;
    static constexpr std::size_t kArguments = 16;
    static constexpr int kMapDepth = 4;
};

// Little-endian writer of the room protocol. A value over a limit marks the writer failed; the caller
// then sends nothing.
class WireWriter {
public:
    void U8(uint8_t v) { out_.push_back(v); }
    void Bool(bool v) { U8(v ? 1 : 0); }
    void U16(uint16_t v);
    void U32(uint32_t v);
    void I32(int32_t v) { U32(static_cast<uint32_t>(v)); }
    void F32(float v);
    void Str(std::string_view s);
    void Bytes(std::span<const uint8_t> b);
    void Value(const RoomValue& v) { Value(v, 0); }
    void Map(const RoomMap& m) { Map(m, 0); }

    bool Failed() const { return failed_ || out_.size() > RoomWireLimits::kMessageBytes; }
    std::vector<uint8_t>& Data() { return out_; }
    std::vector<uint8_t> Take() { return std::move(out_); }

private:
    void Value(const RoomValue& v, int depth);
    void Map(const RoomMap& m, int depth);

    std::vector<uint8_t> out_;
    bool failed_ = false;
};

// Bounded reader: any overrun, unknown tag or limit violation fails the reader and every later read
// answers zero/empty, so a message is checked once with Ok() after its last field.
class WireReader {
public:
    explicit WireReader(std::span<const uint8_t> data) : data_(data) {}

    uint8_t U8();
    bool Bool();
    uint16_t U16();
    uint32_t U32();
    int32_t I32() { return static_cast<int32_t>(U32()); }
    float F32();
    std::string Str();
    std::vector<uint8_t> Bytes();
    RoomValue Value() { return Value(0); }
    RoomMap Map() { return Map(0); }

    bool Ok() const { return !failed_; }
    bool AtEnd() const { return pos_ == data_.size(); }
    // Ok and nothing left over: the whole message was read.
    bool Done() const { return Ok() && AtEnd(); }
    void Fail() { failed_ = true; }

private:
    bool Need(std::size_t n);
    RoomValue Value(int depth);
    RoomMap Map(int depth);

    std::span<const uint8_t> data_;
    std::size_t pos_ = 0;
    bool failed_ = false;
};

}  // namespace eng

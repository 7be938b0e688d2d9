#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace eng {

// Bit-packing buffer of the duel's payloads. Fields go at increasing bit positions; bit i of the stream is
// bit (i mod 8) of byte i/8, and multi-bit fields are written least significant bit first. Varints are
// protocol-buffer varints (7 bits a byte, low group first, 0x80 on every byte but the last); zigzag maps a
// signed v to (v << 1) ^ (v >> 31).
//
// Reads are bounded: an overrun, an overlong varint or a value out of the field's range fails the read and
// every later one (Failed()), so a peer's payload can never run past its bytes.
// One user at a time; Clear empties it for the next use. Main thread only.
class BitBuffer {
public:
    // Initial room in 32-bit words; the buffer grows as needed.
    explicit BitBuffer(int initialWords = 128);

    // Empties both the written fields and the loaded bytes.
    void Clear();

    void WriteBits(uint32_t value, int count);
    void WriteBit(bool value) { WriteBits(value ? 1u : 0u, 1); }
    void WriteU8(uint8_t value) { WriteBits(value, 8); }
    void WriteVarint(uint32_t value);
    void WriteU16V(uint16_t value) { WriteVarint(value); }
    void WriteS16Z(int16_t value);
    void WriteS32Z(int32_t value);

    std::size_t BitLength() const { return bitLength_; }
    // The written bits with the end marker: a single 1 bit after the last field, inside the last byte, so
    // the array has ceil(n / 8) bytes for n written bits (whole bytes carry no marker).
    std::vector<uint8_t> ToBytes() const;
    void ToBytes(std::vector<uint8_t>& out) const;

    // Loads bytes to read from the first bit.
    void Load(std::span<const uint8_t> bytes);
    bool ReadBits(int count, uint32_t& out);
    bool ReadBit(bool& out);
    bool ReadU8(uint8_t& out);
    // At most maxBytes bytes and a value of at most maxValue.
    bool ReadVarint(uint32_t& out, int maxBytes, uint32_t maxValue);
    bool ReadU16V(uint16_t& out);
    bool ReadS16Z(int16_t& out);
    bool ReadS32Z(int32_t& out);
    bool Failed() const { return failed_; }
    std::size_t RemainingBits() const { return failed_ ? 0 : data_.size() * 8 - readPos_; }
    std::size_t RemainingBytes() const { return RemainingBits() / 8; }

private:
    std::vector<uint8_t> data_;
    std::size_t bitLength_ = 0;
    std::size_t readPos_ = 0;
    bool failed_ = false;
};

}  // namespace eng

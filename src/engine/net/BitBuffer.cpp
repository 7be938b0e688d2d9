/*
 * Packs fields into bytes bit by bit and reads them back. Every write ends in WriteBits and every
 * read in ReadBits, so the bit order and the bounds check each live in one place. Fields carry no
 * tags, so a reader must ask for them in the order and widths they were written.
 */
#include "engine/net/BitBuffer.h"

namespace eng {

BitBuffer::BitBuffer(int initialWords) {
    data_.reserve(static_cast<std::size_t>(initialWords > 0 ? initialWords : 1) * 4);
}

void BitBuffer::Clear() {
    data_.clear();
    bitLength_ = 0;
    readPos_ = 0;
    failed_ = false;
}

// A field may straddle bytes: 3 bits written at position 6 fill bits 6 and 7, then bit 0 of a new
// byte.
void BitBuffer::WriteBits(uint32_t value, int count) {
    for (int i = 0; i < count; ++i) {
        if (bitLength_ % 8 == 0) data_.push_back(0);
        if ((value >> i) & 1u) data_.back() |= static_cast<uint8_t>(1u << (bitLength_ % 8));
        ++bitLength_;
    }
}

// Example: 300 becomes 0xAC, 0x02.
void BitBuffer::WriteVarint(uint32_t value) {
    while (value >= 0x80) {
        WriteU8(static_cast<uint8_t>((value & 0x7F) | 0x80));
        value >>= 7;
    }
    WriteU8(static_cast<uint8_t>(value));
}

void BitBuffer::WriteS16Z(int16_t value) { WriteS32Z(value); }

// Small magnitudes stay short whatever their sign: -1 becomes 1, 1 becomes 2 and -3 becomes 5.
void BitBuffer::WriteS32Z(int32_t value) {
    uint32_t v = static_cast<uint32_t>(value);
    WriteVarint((v << 1) ^ static_cast<uint32_t>(value >> 31));
}

std::vector<uint8_t> BitBuffer::ToBytes() const {
    std::vector<uint8_t> out;
    ToBytes(out);
    return out;
}

void BitBuffer::ToBytes(std::vector<uint8_t>& out) const {
    out.assign(data_.begin(), data_.begin() + static_cast<std::ptrdiff_t>((bitLength_ + 7) / 8));
    // Ten written bits give two bytes, with the marker at bit 2 of the second.
    if (bitLength_ % 8 != 0) out.back() |= static_cast<uint8_t>(1u << (bitLength_ % 8));
}

void BitBuffer::Load(std::span<const uint8_t> bytes) {
    Clear();
    data_.assign(bytes.begin(), bytes.end());
    bitLength_ = data_.size() * 8;
}

// On failure out is 0 and the position does not move.
bool BitBuffer::ReadBits(int count, uint32_t& out) {
    out = 0;
    if (failed_ || count < 0 || count > 32 || readPos_ + static_cast<std::size_t>(count) > data_.size() * 8) {
        failed_ = true;
        return false;
    }
    for (int i = 0; i < count; ++i, ++readPos_) {
        if ((data_[readPos_ / 8] >> (readPos_ % 8)) & 1u) out |= 1u << i;
    }
    return true;
}

bool BitBuffer::ReadBit(bool& out) {
    uint32_t v = 0;
    bool ok = ReadBits(1, v);
    out = v != 0;
    return ok;
}

bool BitBuffer::ReadU8(uint8_t& out) {
    uint32_t v = 0;
    bool ok = ReadBits(8, v);
    out = static_cast<uint8_t>(v);
    return ok;
}

bool BitBuffer::ReadVarint(uint32_t& out, int maxBytes, uint32_t maxValue) {
    out = 0;
    // Five groups hold 35 bits, so 64-bit storage keeps an excess visible to the maxValue check.
    uint64_t value = 0;
    for (int i = 0; i < maxBytes; ++i) {
        uint8_t b = 0;
        if (!ReadU8(b)) return false;
        value |= static_cast<uint64_t>(b & 0x7F) << (7 * i);
        if ((b & 0x80) == 0) {
            if (value > maxValue) break;
            out = static_cast<uint32_t>(value);
            return true;
        }
    }
    failed_ = true;
    return false;
}

bool BitBuffer::ReadU16V(uint16_t& out) {
    uint32_t v = 0;
    bool ok = ReadVarint(v, 3, 0xFFFF);
    out = static_cast<uint16_t>(v);
    return ok;
}

bool BitBuffer::ReadS16Z(int16_t& out) {
    uint32_t z = 0;
    bool ok = ReadVarint(z, 3, 0xFFFF);
    // Undoes the zigzag: 5 gives 2 ^ -1, which is -3.
    out = static_cast<int16_t>(static_cast<int32_t>(z >> 1) ^ -static_cast<int32_t>(z & 1));
    return ok;
}

bool BitBuffer::ReadS32Z(int32_t& out) {
    uint32_t z = 0;
    bool ok = ReadVarint(z, 5, 0xFFFFFFFFu);
    out = static_cast<int32_t>((z >> 1) ^ (0u - (z & 1u)));
    return ok;
}

}  // namespace eng

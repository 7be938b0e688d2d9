/*
 * Packs the duel's messages into a caller-owned bit buffer and unpacks them again. Each reader
 * takes the fields in exactly the order its writer put them, so the two must change together.
 */
#include "duel/DuelPayloads.h"

#include <algorithm>
#include <cmath>

#include "engine/net/BitBuffer.h"

namespace {

// NaN and infinities become 0. The range is checked before the cast because converting an
// out-of-range float to an integer is undefined: 12.9 gives 12, -3 gives 0 and 70000 gives 65535.
uint16_t ClampU16(float v) {
    if (!std::isfinite(v)) return 0;
    float t = std::trunc(v);
    return t <= 0 ? uint16_t{0} : t >= 65535.f ? uint16_t{65535} : static_cast<uint16_t>(t);
}

}  // namespace

void DuelPayloads::WriteSnapshot(eng::BitBuffer& b, const std::map<std::string, PMLocal>& entries,
                                 std::vector<uint8_t>& out) {
    b.Clear();
    b.WriteU16V(static_cast<uint16_t>(std::min<std::size_t>(entries.size(), 0xFFFF)));
    std::size_t n = 0;
    for (const auto& [key, p] : entries) {
        // Stops after 65535 entries, matching the clamped count written above. Map keys are not
        // sent; the reader rebuilds them from the id.
        if (n++ == 0xFFFF) break;
        b.WriteU16V(p.id);
        b.WriteU16V(p.x);
        b.WriteU16V(p.y);
        b.WriteS16Z(p.vx);
        b.WriteS16Z(p.vy);
    }
    b.ToBytes(out);
    b.Clear();
}

std::optional<DuelPayloads::Snapshot> DuelPayloads::ReadSnapshot(eng::BitBuffer& b, std::span<const uint8_t> bytes) {
    b.Load(bytes);
    std::optional<Snapshot> result;
    uint16_t count = 0;
    // The count is checked against the bytes left before any entry is read. Five fields of at
    // least one byte each mean 12 remaining bytes allow no more than 2 entries, so a false count
    // is refused without looping.
    if (b.ReadU16V(count) && count <= std::min<std::size_t>(kMaxSnapshotEntries, b.RemainingBytes() / 5)) {
        Snapshot s;
        bool ok = true;
        for (int i = 0; i < count && ok; ++i) {
            PMLocal p;
            ok = b.ReadU16V(p.id) && b.ReadU16V(p.x) && b.ReadU16V(p.y) && b.ReadS16Z(p.vx) && b.ReadS16Z(p.vy);
            if (!ok) break;
            // The first entry with a key wins; emplace leaves it untouched and the later key is
            // noted.
            if (!s.entries.emplace(p.ID(), p).second) s.duplicates.push_back(p.ID());
        }
        // A read that failed midway leaves the result empty, so no partial snapshot gets out.
        if (ok) result = std::move(s);
    }
    b.Clear();
    return result;
}

void DuelPayloads::WriteSpawn(eng::BitBuffer& b, const PlumoraData& d, bool isNew, std::vector<uint8_t>& out) {
    b.Clear();
    b.WriteU16V(d.id);
    // The level travels as a single byte, so the wire carries 0 to 255.
    b.WriteU8(static_cast<uint8_t>(d.level));
    b.WriteU16V(d.x);
    b.WriteU16V(d.y);
    b.WriteBit(isNew);
    b.ToBytes(out);
    b.Clear();
}

std::optional<DuelPayloads::Spawn> DuelPayloads::ReadSpawn(eng::BitBuffer& b, std::span<const uint8_t> bytes) {
    b.Load(bytes);
    Spawn s;
    uint8_t level = 0;
    bool ok =
        b.ReadU16V(s.data.id) && b.ReadU8(level) && b.ReadU16V(s.data.x) && b.ReadU16V(s.data.y) && b.ReadBit(s.isNew);
    b.Clear();
    if (!ok) return std::nullopt;
    s.data.level = level;
    // The active flag is not on the wire; a received spawn counts as active.
    s.data.isActive = true;
    return s;
}

void DuelPayloads::WriteGadgetPos(eng::BitBuffer& b, eng::Vec2 pos, std::vector<uint8_t>& out) {
    b.Clear();
    b.WriteU16V(ClampU16(pos.x));
    b.WriteU16V(ClampU16(pos.y));
    b.ToBytes(out);
    b.Clear();
}

std::optional<eng::Vec2> DuelPayloads::ReadGadgetPos(eng::BitBuffer& b, std::span<const uint8_t> bytes) {
    b.Load(bytes);
    uint16_t x = 0, y = 0;
    bool ok = b.ReadU16V(x) && b.ReadU16V(y);
    b.Clear();
    if (!ok) return std::nullopt;
    return eng::Vec2{static_cast<float>(x), static_cast<float>(y)};
}

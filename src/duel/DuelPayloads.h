#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "duel/PMLocal.h"
#include "engine/core/Math.h"

namespace eng {
class BitBuffer;
}

// The byte layouts of the duel's payloads, written and read with a BitBuffer that the caller owns (each
// box object keeps its own pair). Writers empty the buffer before and after; readers validate the whole
// payload before handing out anything and answer none on a malformed one.
//   snapshot: u16v count, then per entry u16v id, u16v x, u16v y, s16z vx, s16z vy
//   spawn:    u16v id, u8 level, u16v x, u16v y, bit isNew (the end marker shares its byte)
//   gadget:   u16v x, u16v y
class DuelPayloads {
public:
    // Most entries a received snapshot may carry; every entry takes at least 5 bytes.
    static constexpr int kMaxSnapshotEntries = 256;

    struct Spawn {
        PlumoraData data;
        bool isNew = false;
    };
    struct Snapshot {
        std::map<std::string, PMLocal> entries;
        std::vector<std::string> duplicates;  // keys met again, in order; their fields were read and dropped
    };

    static void WriteSnapshot(eng::BitBuffer& buffer, const std::map<std::string, PMLocal>& entries,
                              std::vector<uint8_t>& out);
    static std::optional<Snapshot> ReadSnapshot(eng::BitBuffer& buffer, std::span<const uint8_t> bytes);

    static void WriteSpawn(eng::BitBuffer& buffer, const PlumoraData& data, bool isNew, std::vector<uint8_t>& out);
    static std::optional<Spawn> ReadSpawn(eng::BitBuffer& buffer, std::span<const uint8_t> bytes);

    // Coordinates truncated toward zero and clamped to 0..65535.
    static void WriteGadgetPos(eng::BitBuffer& buffer, eng::Vec2 pos, std::vector<uint8_t>& out);
    static std::optional<eng::Vec2> ReadGadgetPos(eng::BitBuffer& buffer, std::span<const uint8_t> bytes);
};

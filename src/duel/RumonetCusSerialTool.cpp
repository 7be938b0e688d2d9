/*
 * Turns a skin set into bytes and back, both directions working in one shared bit buffer. Encoding
 * writes the entry count and then type and id pairs in the map's key order; parsing checks the
 * count against the bytes at hand before reading the pairs. Neither direction may be entered while
 * the other is still using the buffer.
 */
#include "duel/RumonetCusSerialTool.h"

#include <algorithm>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/net/BitBuffer.h"

namespace {

eng::BitBuffer& Buffer() {
    static eng::BitBuffer buffer(128);
    return buffer;
}

}  // namespace

std::vector<uint8_t> RumonetCusSerialTool::EncodeSkinData(const std::map<cfg::SkinType, PlumoraSkinSave>& data) {
    eng::BitBuffer& b = Buffer();
    b.Clear();
    b.WriteS32Z(static_cast<int32_t>(data.size()));
    for (const auto& [type, skin] : data) {
        b.WriteS32Z(static_cast<int32_t>(type));
        b.WriteS32Z(skin.SkinID);
    }
    std::vector<uint8_t> out = b.ToBytes();
    b.Clear();
    return out;
}

std::optional<std::map<cfg::SkinType, PlumoraSkinSave>> RumonetCusSerialTool::ParseSkinData(
    std::span<const uint8_t> objs) {
    eng::BitBuffer& b = Buffer();
    b.Clear();
    if (objs.empty()) {
        eng::Log::Error("RumoInstantCusData接收到错误的参数");
        return std::nullopt;
    }
    b.Load(objs);
    std::map<cfg::SkinType, PlumoraSkinSave> result;
    int32_t n = 0;
    // A negative count is clamped to 0 and yields an empty set rather than null.
    bool ok = b.ReadS32Z(n);
    // Capped at the slots there are; a count the bytes cannot hold (two at least per entry) is an overrun.
    int count = std::clamp<int32_t>(n, 0, kSkinSlots);
    // For example, a count of 13 needs at least 26 remaining bytes; with 10 left the array is
    // refused before any entry is read.
    if (ok && static_cast<std::size_t>(count) * 2 > b.RemainingBytes()) ok = false;
    for (int i = 0; ok && i < count; ++i) {
        int32_t type = 0, id = 0;
        ok = b.ReadS32Z(type) && b.ReadS32Z(id);
        if (!ok) break;
        // Type and id have both been read by now, so skipping an entry leaves the buffer at the
        // start of the next one.
        if (type < 0 || type >= kSkinSlots) {
            eng::Log::Warning(eng::Format("skinData: skin type {0} skipped", type));
            continue;
        }
        auto skinType = static_cast<cfg::SkinType>(type);
        if (result.contains(skinType)) {
            eng::Log::Error(eng::Format("接收到重复的皮肤枚举：{0}", type));
            continue;
        }
        PlumoraSkinSave save;
        save.SetData(skinType, id);
        result.emplace(skinType, save);
    }
    b.Clear();
    if (!ok) {
        eng::Log::Error("skinData: malformed skin set ignored");
        return std::nullopt;
    }
    return result;
}

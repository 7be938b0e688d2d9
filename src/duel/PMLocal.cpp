/*
 * Packs positions and speeds into 16-bit record fields and parses piece ids from text. Floats are
 * truncated and clamped to the field's range, while ids and levels keep only their low bits.
 */
#include "duel/PMLocal.h"

#include <cmath>

#include "engine/core/Format.h"
#include "engine/core/Log.h"

namespace {

uint16_t ToU16(float v) {
    float t = std::trunc(v);
    // Written negated so that NaN also gives 0; 12.9 gives 12 and 70000 gives 65535.
    if (!(t > 0)) return 0;
    return t >= 65535.f ? uint16_t{65535} : static_cast<uint16_t>(t);
}

int16_t ToS16(float v) {
    if (!std::isfinite(v)) return 0;
    float t = std::trunc(v);
    if (t <= -32768.f) return -32768;
    if (t >= 32767.f) return 32767;
    return static_cast<int16_t>(t);
}

}  // namespace

// Both checks precede the first write, so a refused position leaves the record unchanged.
bool PMLocal::SetLocal(int newId, eng::Vec2 local, eng::Vec2 speed) {
    if (local.x <= fixedDelta) {
        eng::Log::Info(eng::Format("_idx:{0},水果跑出去了", id));
        return false;
    }
    if (local.y <= fixedDelta) {
        eng::Log::Info(eng::Format("_idy:{0},水果跑出去了", id));
        return false;
    }
    id = static_cast<uint16_t>(newId);
    x = ToU16(local.x);
    y = ToU16(local.y);
    vx = ToS16(speed.x);
    vy = ToS16(speed.y);
    return true;
}

PMLocal& PMLocal::SetLocal(uint16_t nx, uint16_t ny, int16_t nvx, int16_t nvy) {
    x = nx, y = ny, vx = nvx, vy = nvy;
    return *this;
}

PlumoraData& PlumoraData::Init(int newId, int newLevel, eng::Vec2 local, eng::Vec2 speed, bool active) {
    // Keeps the low byte: 257 becomes 1.
    level = newLevel & 0xFF;
    (void)SetLocal(newId, local, speed);
    isActive = active;
    return *this;
}

bool ParsePieceId(const std::string& text, uint16_t& out) {
    // Five digits at most, so v cannot overflow before the range check; "65535" passes, "65536"
    // fails. `out` is written only on success.
    if (text.empty() || text.size() > 5) return false;
    uint32_t v = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + static_cast<uint32_t>(c - '0');
    }
    // "007" is not how the sender writes an id.
    if (text.size() > 1 && text[0] == '0') return false;
    if (v > 0xFFFF) return false;
    out = static_cast<uint16_t>(v);
    return true;
}

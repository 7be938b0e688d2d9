#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Math.h"

// Position record of one duel piece or gadget: local position in the box's units and the body's velocity.
class PMLocal {
public:
    static constexpr int fixedDelta = -50;
    uint16_t id = 0;
    uint16_t x = 0, y = 0;
    int16_t vx = 0, vy = 0;

    // False (and unchanged) when a coordinate is at -50 or below; (-50, 0) counts as 0. Values beyond the
    // 16-bit ranges are clamped, so a piece far right never shows at the left.
    bool SetLocal(int id, eng::Vec2 local, eng::Vec2 speed);
    PMLocal& SetLocal(uint16_t x, uint16_t y, int16_t vx, int16_t vy);

    std::string ID() const { return std::to_string(id); }
    eng::Vec2 GetPos() const { return {static_cast<float>(x), static_cast<float>(y)}; }
    eng::Vec2 GetSpeed() const { return {static_cast<float>(vx), static_cast<float>(vy)}; }

    friend bool operator==(const PMLocal&, const PMLocal&) = default;
};

// Spawn record of one duel piece.
class PlumoraData : public PMLocal {
public:
    int level = 0;  // 0..255 as sent; levels 1 to 11 are pieces
    bool isActive = false;

    PlumoraData& Init(int id, int level, eng::Vec2 local, eng::Vec2 speed, bool isActive);
    PlumoraData Copy() const { return *this; }
};

// A duel piece id as the wire gives it in text: strict decimal of an unsigned 16-bit number.
bool ParsePieceId(const std::string& text, uint16_t& out);

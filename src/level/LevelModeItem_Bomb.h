#pragma once
#include <functional>
#include <string>

#include "engine/core/Math.h"
#include "level/LevelModeItemBase.h"

// A short series of circle blasts at one point: blast i shows 300 ms after blast i - 1 and, 600 ms after it
// shows, hurts every IBomb whose enabled collider overlaps the circle around the undisplaced centre (1
// damage, push 100 away from the item). The last blast's hit recycles the item. Each blast shows the shared
// effect its row names ("ParticleName"), drifted up and right by up to kDrift per blast, and a ring picture
// of the blast's reach (the template's children "img_Blast0" .. "img_Blast2", reused in turn).
class LevelModeItem_Bomb : public LevelModeItemBase {
    ENG_COMPONENT(LevelModeItem_Bomb)
public:
    static constexpr int kBlastGapMs = 300;
    static constexpr int kHitDelayMs = 600;
    static constexpr int kBlastPictures = 3;
    static constexpr float kDrift = 0.2f * 192;  // canvas units (0.2 world units) a later blast may drift per step
    static constexpr const char* kParticleKey = "ParticleName";

    LevelModeItem_Bomb() = default;
    LevelModeItem_Bomb(const LevelModeItem_Bomb& other) : LevelModeItemBase(other) {}

    eng::Vec2 tempPos{};
    float tempRadius_Local = 0;
    float tempRadius_World = 0;
    int bombTime = 1;

    void SetData(eng::Vec2 position, float radius_Local, float radius_World, int bombTime);

protected:
    void OnInit() override {}
    void OnRun() override;
    void OnStop() override {}
    void OnRecycle() override;

private:
    friend struct BombBlast;
    // Hurts what lies in the circle now; the number of colliders hurt.
    int Hit();
    // The effect's scale for the blast radius, relative to a level-1 piece.
    float EffectScale() const;
    // The row's blast effect, empty when it names none.
    std::string EffectName() const;
};

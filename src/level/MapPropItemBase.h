#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "config/cfg/Records.h"
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "level/Damage.h"
#include "level/FruitEditorLevelData.h"
#include "level/IBomb.h"
#include "level/ILock.h"
#include "level/MapPropItemState.h"

namespace eng {
class Collider2D;
class Image;
class PhysicsMaterial2D;
class RectTransform;
class Rigidbody2D;
struct Collision2D;
}  // namespace eng
class Cloud_Level;
class Plumora_Level;

// A map prop in the level box: an obstacle or collectable taken from the map-prop pools (MapPropLoadHelper),
// placed by the level dropper and given its level-file record. The base owns what every kind shares: the
// configuration row and record, health and the hit path, the look by health, the shared death steps, the
// flight to the level's target icon with its credit, reservations of flying weapons, the physics set-up and
// the return to the pool. Kinds override the hooks. Sizes are canvas units of the prop's layer (the prop
// rows' PlumoraSize); the prop's layers sit at canvas scale. Main thread only.
//
// Every take from the pool is one use: delayed endings (the one-frame wake-up, the kill shrink, the flight
// to the icon) remember the use they began in and do nothing once the prop was cleared with the level or
// taken again, or once another attempt of the level has started.
class MapPropItemBase : public eng::Component, public IBomb, public ILock {
    ENG_COMPONENT(MapPropItemBase)
public:
    static constexpr const char* kTag = "MapProp";
    static constexpr const char* kShapeImgName = "ShapeImg";
    static constexpr const char* kTargetPMName = "targetPM";
    static constexpr float kMass = 5;
    static constexpr float kFlySpeed = 1.2f;  // seconds of the flight to the target icon
    static constexpr float kKillScale = 0.6f;
    static constexpr float kKillShrinkTime = 0.5f;  // seconds
    static constexpr float kHitEffectScale = 0.5f;
    static constexpr float kShakeScale = 1.1f;
    static constexpr float kShakeHalfTime = 0.1f;  // seconds of each half of the shake's swell
    static constexpr float kShakeTime = 0.2f;      // seconds of the two swings
    static constexpr float kShakeDegrees = 10;
    static constexpr float kShakeRadPerUnit = 12.56f;
    static constexpr float kMaterialThreshold = 0.01f;
    static constexpr float kStickyThreshold = 0.001f;
    static constexpr float kLeaveAngularDrag = 0.05f;

    MapPropItemBase() = default;
    // Copies what a template sets (sizeOffset); the run-time state of a copy starts fresh.
    MapPropItemBase(const MapPropItemBase& other);
    ~MapPropItemBase() override;

    cfg::MapPropItem _mapPropItem;
    MapProp mapPropEditorData;
    MapPropItemState mapPropItemState = MapPropItemState::Idle;
    int currentHp = 0;
    eng::Handle<eng::Collider2D> _collider;
    eng::Handle<eng::Rigidbody2D> _rigidbody2D;
    eng::Handle<eng::Image> shapeImage;
    eng::Handle<eng::RectTransform> targetPM;
    eng::Handle<eng::RectTransform> selfRecttransform;
    float sizeOffset = 0;
    eng::Handle<Plumora_Level> targetPlumora_Level;
    // The damage of the hit being handled (a copy: callers may pass the shared scratch instance).
    std::optional<Damage> damage;

    int CurrentHp() const { return currentHp; }
    const cfg::MapPropItem& selfMapPropItem() const { return _mapPropItem; }
    const MapProp& selfMapPropEditorData() const { return mapPropEditorData; }
    void selfMapPropEditorData(const MapProp& record) { mapPropEditorData = record; }
    std::vector<eng::Handle<eng::Node>>& lockObjs() { return GetAllLock(); }
    cfg::MapPropType Kind() const { return _mapPropItem.MapPropType; }
    // The dropper of the level being played (the one that placed the props); null outside a level game.
    Cloud_Level* GetCloud_Level() const;
    // This prop's material (its own row's friction and bounciness), or null when the row asks for none.
    const std::shared_ptr<eng::PhysicsMaterial2D>& OwnMaterial() const { return ownMaterial_; }

    // Each take from the pool: parts found, row stored, reset and physics set-up, body woken a frame later.
    void InitObjOnGet(const cfg::MapPropItem& row);
    // One more use begins; delayed endings of earlier uses stop counting.
    std::uint32_t UseId() const { return useId_; }
    // Whether an ending begun in use `use` still applies: the same use, still out in the level, and the
    // same attempt of the level game.
    bool IsSameUse(std::uint32_t use) const;

    virtual void InitCommponent();
    virtual void RefreshDataGame(const MapProp& mapProp);
    // One hit: `piece` is the merging piece beside the prop, or null for a weapon or a flyer.
    virtual void OnExcute(Plumora_Level* piece);
    virtual void OnDamage();
    virtual void OnDie(bool isSleepRigidbody);
    virtual void RefeshShape();
    virtual void OnCollisionEnterCall(const eng::Collision2D& collision);
    virtual void InitMapPropInfo();
    virtual void OnForceRecycle() {}
    virtual void Recycle();
    virtual void SetShapImgSize(float plumoraSize);
    virtual void SetMapPropPmlOffsetSize() {}
    virtual bool IsActBuffTarget() const;
    // IBomb
    void Kill() override;
    void Hurt(const Damage& damage) override;

    // Collects the prop (its target is credited now), then flies it to the target icon of its kind as the
    // look of it; without an icon (or for a row that is not collected) the prop goes back to its pool at
    // once. `complete` runs before the recycling, whether or not there was an icon (never for a row that is
    // not collected).
    void FlyUpTaskAnim(std::function<void()> complete = nullptr);
    // Shrinks to `icon` and flies there; on landing: complete, then Recycle (not after a clear).
    void FlyToIcon(eng::RectTransform* icon, std::function<void()> complete);
    // The image rectangle of the level's target icon for a kind (None: the prop's own kind), or null.
    eng::RectTransform* GetCompleteTaskItem(cfg::MapPropType kind);
    // Credits the target of the prop's row with the record's targetCompleteNum.
    void CompleteTask();
    // The prop is gone for the level's counts: a reward prop leaves the reward count, then the target is
    // credited. Once per use; nothing for a row that is not collected.
    void Collect();
    bool Collected() const { return collected_; }
    void ShakeMapPropItem();
    void PlayDamageAudio() const;
    void PlayDieAudio() const;
    void SleepRigidbody();
    // Scales `self` toward the size of `target` (the smaller ratio) over `animSpeed` seconds, out-quad.
    static void AdaptScaleWithTarget(eng::RectTransform* self, eng::RectTransform* target, float animSpeed);
    void SetShapImageSizeAdaptPlumora(float size);

    void OnCollisionEnter2D(const eng::Collision2D& collision) override;
    void OnCollisionExit2D(const eng::Collision2D& collision) override;

protected:
    void InitMapPropItemPM();
    void DieMapPropItemPM();
    void DelayWakeUpRigidbody();
    // The state skin of the prop's kind at `hp`, or null.
    const cfg::MapPropItemStateSkin* StateSkin(int hp) const;
    // The shared death steps with the body put to sleep, then the flight to the icon (most kinds' OnDie).
    void DieAndFly();
    // A shared effect by name at the prop's position, at `scale`; nothing when the effects are not loaded.
    void PlaceEffect(const std::string& name, float scale) const;

private:
    std::uint32_t useId_ = 0;
    int gameIndex_ = 0;
    bool collected_ = false;
    std::shared_ptr<eng::PhysicsMaterial2D> ownMaterial_;
};

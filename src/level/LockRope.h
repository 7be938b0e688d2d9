#pragma once
#include "engine/core/Event.h"
#include "level/MapPropItemCustom.h"

namespace eng {
class Image;
class Text;
}  // namespace eng
class ChainSpawner;
class SkinLoader;

// A chain of kLinks hinged links stretched across the box between two fixed end links, with a lock hanging
// from its middle link. The lock shows what opens it (a piece level or a prop kind) and how many more times;
// each merge making that level, or each death of a prop of that kind, counts one down, and at 0 the rope and
// its chain are gone. Nothing hits, hurts or kills it. Parts are found by name when it is taken.
class LockRope : public MapPropItemCustom {
    ENG_COMPONENT(LockRope)
public:
    static constexpr int kLinks = 14;
    static constexpr float kSpawnerX = 37;
    static constexpr eng::Vec3 kLockOffset{-34, 0, 0};
    static constexpr const char* kSpawnerName = "chainSpawner";
    static constexpr const char* kLockName = "lockImgTran";
    static constexpr const char* kMapImgName = "mapImg";
    static constexpr const char* kPmImgName = "pmImg";
    static constexpr const char* kUnlockTxtName = "unlockTxt";

    LockRope() = default;
    LockRope(const LockRope& other) : MapPropItemCustom(other) {}
    ~LockRope() override;

    eng::Handle<ChainSpawner> chainSpawner;
    eng::Handle<eng::Node> lockImgTran;
    eng::Handle<eng::Image> mapImg;
    eng::Handle<SkinLoader> pmImg;
    eng::Handle<eng::Text> unlockTxt;
    int unlockCount = 0;
    bool isRegisterEvent = false;

    void InitCommponent() override;
    void RefreshDataGame(const MapProp& mapProp) override;
    void InitMapPropInfo() override;
    void OnForceRecycle() override;
    void Recycle() override;

    void RefrehShape(const MapProp& mapProp);
    void ShowMapImg(bool isShow);
    void SetUnlockTxt();
    void RegisterUnlockEvent();
    void UnRegisterUnlockEvent();
    void ArchiveMapItemUnlock(cfg::MapPropType mapPropType);
    void ArchivePmUnlock(int level, eng::Vec3 pos);
    void ComplteCheckUnlock();
    void RecycleCahinNode();

private:
    eng::Subscription propDie_, merge_;
};

#pragma once
#include "config/cfg/TableClasses.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/core/Handle.h"
#include "engine/render/DrawList.h"
#include "engine/scene/Component.h"

// One cell of the Build tab: a building's number, name and picture, finished, in progress (with its stage
// progress) or locked (grey, lock plate); its view button replays the building. Parts bound by name.
class BuildInfoItem : public eng::Component {
    ENG_COMPONENT(BuildInfoItem)
public:
    BuildInfoItem() = default;
    BuildInfoItem(const BuildInfoItem& other) : Component(other), greyMaterial(other.greyMaterial) {}

    eng::Handle<eng::Text> buildIndexTxt, processTxt, buildingNameTxt, buildedNameTxt;
    eng::Handle<eng::Node> buildingTran, buildedTran, titleImgUnlock, titleImgLock;
    eng::Handle<eng::Image> lockImg, buildImg, progressFill;
    eng::Handle<eng::Button> buildViewBtn;
    eng::DrawMaterial greyMaterial{"grey", {}};
    const cfg::BuildingItem* buildingItem = nullptr;
    bool isInit = false;
    // Whether the row counts as finished (tests).
    bool isFinished = false;

    void Refresh(const cfg::BuildingItem& row);
    void InitShow();
    void SetLockState();
    void SetLockStateShow(bool isUnlock);
    void SetBuildImg();
    void OnViewBtnClick();
    void Find();

    void Awake() override { Find(); }
};

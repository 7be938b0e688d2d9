#pragma once
#include "config/cfg/TableClasses.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/task/Task.h"
#include "engine/tween/Sequence.h"

class Panel_BuildArea;
class GImage_SizeAdaptive;

// One task row of the building task window: picture, text, star price and the build button. Coming back
// after its task was built, the row plays the check mark and shrinks away.
class BuildTaskItem : public eng::Component {
    ENG_COMPONENT(BuildTaskItem)
public:
    BuildTaskItem() = default;
    BuildTaskItem(const BuildTaskItem& other)
        : Component(other), taskIntroTxt(other.taskIntroTxt), currencyNumTxt(other.currencyNumTxt), taskImg(other.taskImg),
          currencyIcon(other.currencyIcon), buildBtn(other.buildBtn), buyClickImg(other.buyClickImg), canvasGroup(other.canvasGroup) {}

    eng::Handle<eng::Text> taskIntroTxt, currencyNumTxt;
    eng::Handle<GImage_SizeAdaptive> taskImg;
    eng::Handle<eng::Image> currencyIcon;
    eng::Handle<eng::Button> buildBtn;
    eng::Handle<eng::Node> buyClickImg;
    eng::Handle<eng::CanvasGroup> canvasGroup;
    eng::Handle<Panel_BuildArea> panel;
    const cfg::BuildingTask* buildingTask = nullptr;
    eng::Sequence sequenceBtn;

    void RefrehItem(const cfg::BuildingTask& task);
    void OnClickBuildBtn();
    eng::Task<void> PayTask();
    eng::Task<void> PlayCompleteOneTaskAnim();
    eng::Task<void> PlayCompleteAreaAnim();

    void Start() override;
    void OnEnable() override;
    void RemapReferences(const eng::CloneMap& map) override;

private:
    bool listening_ = false;
};

#pragma once
#include "config/cfg/TableClasses.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/core/Handle.h"
#include "engine/scene/CloneFields.h"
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
    BuildTaskItem(const BuildTaskItem& other) : Component(other) { eng::CopyFields(*this, other); }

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
    template <class S, class V>
    static auto Fields(S& s, V&& v) {
        return v(s.taskIntroTxt, s.currencyNumTxt, s.taskImg, s.currencyIcon, s.buildBtn, s.buyClickImg, s.canvasGroup);
    }

private:
    bool listening_ = false;
};

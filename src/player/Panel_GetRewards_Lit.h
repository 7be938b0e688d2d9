/*
 * Declares a tooltip window that lays reward entries out in one of six groups, three upright and
 * three vertically flipped. A caller positions it through SetPos_Dir or SetPos_Dir_FlipVer, giving
 * a world position and a direction. Fields names the handles wired to nodes, while the pool, the
 * sort list and the callback stay outside it as run-time state.
 */
#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "app/GObjPool_WithPopList.h"
#include "engine/canvas/Button.h"
#include "engine/core/Handle.h"
#include "player/GetRewardsPanel_Helper.h"
#include "player/GetRewards_Lit_Loader.h"
#include "ui/BaseWindow.h"

// The small reward tooltip beside a point: the entries in a group to its left, right or centre (or the
// vertically flipped groups); a tap anywhere closes it.
class Panel_GetRewards_Lit : public BaseWindow {
    UI_WINDOW(Panel_GetRewards_Lit)
    UI_RES_PATH("UITemplates/Panel_GetRewards/Panel_GetRewards_Lit")
public:
    Panel_GetRewards_Lit() = default;
    // Written out because the unique_ptr pool deletes the implicit copy constructor.
    Panel_GetRewards_Lit(const Panel_GetRewards_Lit& other);

    eng::Handle<eng::Button> btn_Mask;
    eng::Handle<eng::Node> origionTrans;
    eng::Handle<eng::Node> group_Left, group_Center, group_Right;
    eng::Handle<eng::Node> group_Left_FlipVer, group_Center_FlipVer, group_Right_FlipVer;
    eng::Handle<GetRewards_Lit_Loader> loader;
    eng::Handle<eng::Node> group_Pre;
    std::unique_ptr<GObjPool_WithPopList<GetRewards_Lit_Loader>> gObjPool;
    std::vector<eng::Handle<GetRewards_Lit_Loader>> sortTempObjList;
    std::function<void()> afterHide;

    void SetPos_Dir(eng::Vec3 worldPos, Direction direction);
    void SetPos_Dir_FlipVer(eng::Vec3 worldPos, Direction direction);

    void RemapReferences(const eng::CloneMap& map) override;
    template <class S, class V>
    static auto Fields(S& s, V&& v) {
        // All ten handles are listed; a handle added to the class has to be added here too, or
        // visitors of Fields miss it.
        return v(s.btn_Mask, s.origionTrans, s.group_Left, s.group_Center, s.group_Right, s.group_Left_FlipVer,
                 s.group_Center_FlipVer, s.group_Right_FlipVer, s.loader, s.group_Pre);
    }

protected:
    void OnInitProperty(UIWindowProperty& property) override { property.windowType = UIWindowType::Top; }
    void OnInit() override;
    void OnBeforeShow(const UIWindowContextDataPtr& showData) override;
    void OnAfterHide(const UIWindowContextDataPtr& hideData) override;
    void OnClickCollider(eng::Node* clicked) override;

private:
    // The three groups are parameters, so one routine can serve both the upright and the flipped
    // set.
    void Place(eng::Vec3 worldPos, Direction direction, eng::Node* left, eng::Node* center, eng::Node* right);
};

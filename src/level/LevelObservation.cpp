/*
 * Builds a JSON snapshot of the level game from the window, its cloud, the walls, the props and
 * the target list. Of writes the limits and the outcome first and returns there when the window
 * has no cloud, so the dropper, box, pieces, props and targets appear only with one. The helpers
 * above it each turn one part into JSON. Values that cannot be read and flags that are not set are
 * mostly left out rather than written as null or false, so a reader has to test for the key. The
 * prop and item helpers are fetched without creating them.
 */
#include "level/LevelObservation.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "engine/canvas/Image.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/Text.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Node.h"
#include "level/BuffBase.h"
#include "level/Cloud_Level.h"
#include "level/LevelModeItemLoadHelper.h"
#include "level/MapPropItemBase.h"
#include "level/MapPropLoadHelper.h"
#include "level/PMLevelDataManager.h"
#include "level/Panel_MainGame_Level.h"
#include "level/Plumora_Level.h"
#include "play/CloudController.h"
#include "play/Collider_Wall.h"
#include "play/G_ScreenDragInput.h"
#include "play/GameMediation.h"
#include "play/Img_loseCtr.h"
#include "player/GlobalDataManager.h"

namespace {

using nlohmann::json;

// Canvas numbers are written to a tenth: enough to aim, and the lines stay short.
double Round(float v) { return std::round(static_cast<double>(v) * 10) / 10; }

// A value outside the three cases is reported as "Idle".
const char* StateName(MapPropItemState state) {
    switch (state) {
        case MapPropItemState::Idle:
            return "Idle";
        case MapPropItemState::FlyAnim:
            return "FlyAnim";
        case MapPropItemState::Noninteractive:
            return "Noninteractive";
    }
    return "Idle";
}

// Takes the larger axis by magnitude, so a mirrored node still gives a positive size: a scale of
// {-2, 1} gives 2.
float WorldScale(const eng::Node& n) {
    const eng::Vec3 s = n.GetLossyScale();
    return std::max(std::fabs(s.x), std::fabs(s.y));
}

json Piece(Plumora* pm, bool waiting) {
    const eng::Vec3 p = pm->node().GetPosition();
    auto* collider = pm->_collider.Get();
    // The collider's radius is in the node's local units: 50 at a scale of 1.5 is written as 75.
    // Without a collider the piece gets a radius of 0.
    const float r = collider ? collider->GetRadius() * WorldScale(pm->node()) : 0;
    json j{{"level", pm->cur_level}, {"x", Round(p.x)}, {"y", Round(p.y)}, {"r", Round(r)}};
    if (auto* level = dynamic_cast<Plumora_Level*>(pm)) {
        // Buff and frozen exist only on Plumora_Level pieces, so other pieces never carry these
        // keys.
        if (BuffBase* buff = level->GetNowMergeBuff()) j["buff"] = buff->id();
        if (level->isFrozen()) j["frozen"] = true;
    }
    if (!waiting)
        if (eng::Rigidbody2D* body = pm->rigibody.Get()) {
            const eng::Vec2 v = body->GetVelocity();
            j["speed"] = Round(v.Length());
        }
    if (!pm->isCollider) j["merging"] = true;
    return j;
}

// The inner faces of the walls and the top of the floor, in canvas units.
json Box(const Collider_Wall* walls) {
    json j = json::object();
    if (!walls) return j;
    // Gives the world coordinate of one face of a wall: side 1 is the right or top face, -1 the
    // left or bottom one. A wall at x 100 with no offset, size 40 and scale 2 has its right face
    // at 100 + 20 * 2 = 140.
    auto face = [](const eng::BoxCollider2D* c, float side, bool vertical) -> std::optional<float> {
        if (!c) return std::nullopt;
        const eng::Node& n = c->node();
        const eng::Vec3 s = n.GetLossyScale();
        const eng::Vec3 p = n.GetPosition();
        if (vertical) return p.y + (c->GetOffset().y + side * c->GetSize().y / 2) * s.y;
        return p.x + (c->GetOffset().x + side * c->GetSize().x / 2) * s.x;
    };
    // The inner face of the left wall is its right side, hence 1 here and -1 for the right wall. A
    // wall without a collider leaves its key out.
    if (auto v = face(walls->coll_left(), 1, false)) j["left"] = Round(*v);
    if (auto v = face(walls->coll_Right(), -1, false)) j["right"] = Round(*v);
    if (auto v = face(walls->coll_Buttom(), 1, true)) j["floor"] = Round(*v);
    return j;
}

json Dropper(Panel_MainGame_Level& window, Cloud_Level& cloud) {
    json j;
    const eng::Node* point = cloud.generatePoint.Get();
    // Without a generate point the cloud's own position stands for the dropping point.
    const eng::Vec3 at = point ? point->GetPosition() : cloud.node().GetPosition();
    j["x"] = Round(at.x);
    j["y"] = Round(at.y);
    Plumora* waiting = cloud.GetNowPM();
    // 0 means that no piece waits on the dropper.
    j["level"] = waiting ? waiting->cur_level : 0;
    // Its size once it falls (it may still be growing in on the dropper).
    if (waiting)
        if (auto* collider = waiting->_collider.Get(); collider && cloud.tans_PlumoraParent)
            j["r"] = Round(collider->GetRadius() * WorldScale(*cloud.tans_PlumoraParent));
    if (waiting)
        if (auto* level = dynamic_cast<Plumora_Level*>(waiting))
            if (BuffBase* buff = level->GetNowMergeBuff()) j["buff"] = buff->id();
    j["next"] = cloud._bubbleNextLvl;
    CloudController* controller = window.cloudController.Get();
    G_ScreenDragInput* input = controller ? controller->g_ScreenDragInput.Get() : nullptr;
    if (controller) {
        // The horizontal range comes from the controller's two click markers, each written only if
        // it exists.
        if (const eng::Node* left = controller->cloud_Left_Click.Get()) j["minX"] = Round(left->GetPosition().x);
        if (const eng::Node* right = controller->cloud_Right_Click.Get()) j["maxX"] = Round(right->GetPosition().x);
    }
    if (input)
        if (eng::RectTransform* area = input->DragArea.Get()) {
            const auto corners = area->GetWorldCorners();
            // Halfway between the heights of two corners of the drag area: 200 and 600 give 400, a
            // height at which a tap lands inside the area.
            j["tapY"] = Round((corners[0].y + corners[1].y) / 2);
        }
    // A tap drops only when the input listens, the cool-down is over, a piece waits and the limit allows.
    j["ready"] = input && input->isEnable() && cloud.isReady && waiting && window.GetIsCanPlayGame();
    return j;
}

json Props() {
    json list = json::array();
    MapPropLoadHelper* props = MapPropLoadHelper::InstanceNotAutoCreate();
    // With no prop helper the result is an empty array, so "props" is still a list for the reader.
    if (!props) return list;
    for (MapPropItemBase* prop : props->OutProps()) {
        const eng::Vec3 p = prop->node().GetPosition();
        json j{{"id", prop->selfMapPropItem().Id},
               {"kind", static_cast<int>(prop->Kind())},
               {"x", Round(p.x)},
               {"y", Round(p.y)},
               {"hp", prop->CurrentHp()},
               {"state", StateName(prop->mapPropItemState)}};
        if (eng::Image* img = prop->shapeImage.Get())
            if (auto* rect = img->GetComponent<eng::RectTransform>()) {
                const auto c = rect->GetWorldCorners();
                // Corners 0 and 2 are opposite each other, so their differences give the extent on
                // the canvas with scaling included. A prop turned by 90 degrees has its width and
                // height swapped here, as it appears on screen.
                j["w"] = Round(std::fabs(c[2].x - c[0].x));
                j["h"] = Round(std::fabs(c[2].y - c[0].y));
            }
        if (prop->selfMapPropItem().IsFixed) j["fixed"] = true;
        // The level of the piece this prop has as its target, left out when it has none.
        if (prop->targetPlumora_Level) j["holds"] = prop->targetPlumora_Level->cur_level;
        list.push_back(std::move(j));
    }
    return list;
}

// The count an icon of the target bar shows, as its text reads ("" once met).
std::string ShownCount(Panel_MainGame_Level& window, const TargetEntry& entry) {
    eng::RectTransform* picture = window.TargetIcon(entry.kind, entry.targetId, entry.buffId);
    eng::Node* icon = picture ? &picture->node() : nullptr;
    // The icon's picture is asked for; the count is its sibling.
    if (icon && icon->GetName() == "img_Target") icon = icon->GetParent();
    // An icon, node or text that is not found also gives "", so an empty string alone does not
    // prove that the target is met.
    eng::Node* num = icon ? icon->DeepFind("targetNum") : nullptr;
    auto* text = num ? num->GetComponent<eng::Text>() : nullptr;
    return text ? text->GetText() : std::string();
}

}  // namespace

nlohmann::json LevelObservation::Of(Panel_MainGame_Level& window) {
    json j;
    GlobalDataManager* global = GlobalDataManager::Instance();
    // The level being played: after a pass the checkpoint already names the next one.
    PMLevelDataManager* levels = PMLevelDataManager::Instance();
    const FruitEditorLevelData* level = levels->currentLevelData.get();
    // With no level data loaded the mode reads "Normal".
    j["mode"] = level && level->levelMode == LevelMode::Reward ? "Reward" : "Normal";
    j["limit"] = window.gameMode == Panel_MainGame_Level::GameMode::Time ? "Time" : "Step";
    j["steps"] = window.stepCount;
    j["seconds"] = Round(window.GameTime);
    j["clock"] = window.isCanTime;
    j["drops"] = window.expendStepCount;
    j["playing"] = GameMediation::m_GameState() == GameState::playing;
    j["won"] = global->isWin;
    j["lost"] = global->islose;
    // The key is missing, not false, while no item helper exists.
    if (LevelModeItemLoadHelper* items = LevelModeItemLoadHelper::InstanceNotAutoCreate())
        j["itemsOut"] = !items->IsAllBeRecycle();
    Cloud_Level* cloud = window.cloud.Get();
    if (!cloud) return j;
    j["dropper"] = Dropper(window, *cloud);
    // The walls sit on the node that parents the pieces. Without them the box is an empty object,
    // which can still receive the dead line below.
    json box = Box(cloud->tans_PlumoraParent ? cloud->tans_PlumoraParent->GetComponent<Collider_Wall>() : nullptr);
    if (Img_loseCtr* line = window.img_LoseCtr.Get()) box["deadLine"] = Round(line->GetDiePosY());
    j["box"] = std::move(box);
    json pieces = json::array();
    Plumora* waiting = cloud->GetNowPM();
    // The waiting piece is described under "dropper", so it is skipped here to avoid reporting it
    // twice. Inactive pieces are skipped too.
    for (Plumora* pm : cloud->GetAllPMs_InContainer())
        if (pm && pm != waiting && pm->node().ActiveInHierarchy()) pieces.push_back(Piece(pm, false));
    j["pieces"] = std::move(pieces);
    j["props"] = Props();
    json targets = json::array();
    MapPropLoadHelper* props = MapPropLoadHelper::InstanceNotAutoCreate();
    for (const TargetEntry& entry : cloud->currentTargetData) {
        json t{{"kind", EnumName(entry.kind)},
               {"id", entry.targetId},
               {"buff", entry.buffId},
               {"left", entry.data.targetSetting.TargetCount},
               {"collected", entry.data.targetNum},
               {"shown", ShownCount(window, entry)}};
        // Piece targets are named by skin id while pieces are listed by level, so the id is
        // translated to let a reader match the two. An unknown skin leaves the key out.
        if (entry.kind == TargetTranType::Plumora || entry.kind == TargetTranType::Plumora_Buff)
            if (auto pieceLevel = props ? props->PlumoraLevelOfSkin(entry.targetId) : std::nullopt)
                t["pieceLevel"] = *pieceLevel;
        targets.push_back(std::move(t));
    }
    j["targets"] = std::move(targets);
    j["rewardLeft"] = cloud->rewardMapItemCount;
    return j;
}

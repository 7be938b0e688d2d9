/*
 * Sets up a running level without props, in which tests place map props by hand and see what the
 * targets are told. A placed prop is taken from the prop loader, put in its layer and filled from
 * a record, after which hits drive it. When it dies, the cloud's task event fills the list of
 * credits, and its request for an icon is answered by the fixture, which decides whether it can
 * fly.
 */
#pragma once
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "LevelTestSupport.h"
#include "config/TabrelConfigController.h"
#include "config/cfg/TableClasses.h"
#include "engine/assets/ImageCodec.h"
#include "engine/canvas/CanvasSystem.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/RectTransform.h"
#include "engine/scene/Scene.h"
#include "level/MapPropItemBase.h"
#include "level/MapPropLoadHelper.h"

namespace leveltest {

// The level box with a target icon for one prop row and a record of every target credit; props are placed by
// hand in their layer at screen points.
class MapPropTest : public LevelBoxTest {
protected:
    MapPropTest() {
        StartLevel("only_steps");
        subscriptions.push_back(
            cloud->onCheckCompleteTask.Subscribe([this](int id, TargetTranType type, int count, int buff) {
                taskCredits.push_back({id, type, count, buff});
            }));
        eng::Node* iconNode = eng::Node::Create("targetIcon", canvasNode);
        icon = iconNode->AddComponent<eng::RectTransform>();
        icon->SetSizeDelta({60, 60});
        iconNode->SetPosition({900, 1800, 0});
    }

    // Each request is noted, even one that gets no icon, so a test can tell "did not ask" from
    // "asked in vain". The icon is given only for a map prop target without a buff whose id is the
    // chosen one.
    eng::RectTransform* TargetIcon(TargetTranType type, int id, int buff) override {
        asked.push_back(id);
        return type == TargetTranType::MapProp && buff == -1 && iconFor == id ? icon : nullptr;
    }

    static const cfg::MapPropItem& Row(int id) {
        // The row is used without a check, so the id must exist in the table.
        return *TabrelConfigController::Instance()->GetLB_MapPropItem()->GetById(id);
    }
    static MapPropLoadHelper& Props() { return *MapPropLoadHelper::Instance(); }

    // A prop of a row in the front layer at a screen point, given `record`.
    MapPropItemBase* Place(const cfg::MapPropItem& row, eng::Vec2 at, MapProp record = {}) {
        eng::Node* obj = Props().GetObj(row);
        EXPECT_NE(obj, nullptr) << row.TemplateName;
        auto* prop = obj ? obj->GetComponent<MapPropItemBase>() : nullptr;
        if (!prop) return nullptr;
        cloud->SetMapPropLayer(prop);
        obj->SetPosition({at.x, at.y, 0});
        // The record is the function's own copy, so filling in the id leaves the caller's record
        // fit for further props.
        record.PropId = row.Id;
        // Only an unset target type is replaced; a record that asks for a held piece keeps its
        // type.
        if (record.targetTranType == TargetTranType::None) record.targetTranType = TargetTranType::MapProp;
        // Comes last, when the prop already has its layer and position.
        prop->RefreshDataGame(record);
        return prop;
    }
    MapPropItemBase* Place(int rowId, eng::Vec2 at, MapProp record = {}) { return Place(Row(rowId), at, record); }

    static std::string SpriteOf(const MapPropItemBase* prop) {
        const auto& sprite = prop->shapeImage->GetSprite();
        return sprite ? sprite->name : std::string();
    }

    std::string Snapshot(const std::string& name) {
        std::shared_ptr<eng::Texture> frame =
            eng::Scene::Current().GetSystem<eng::CanvasSystem>().DrawToTexture(1080, 1920);
        const char* outDir = std::getenv("PLUMORA_SCREENSHOT_DIR");
        // Without the environment variable the picture goes to the test's own directory.
        const std::filesystem::path out = (outDir ? std::filesystem::path(outDir) : dir.Path()) / name;
        EXPECT_TRUE(frame && eng::ImageCodec::WritePng(*frame, out)) << out;
        return out.string();
    }

    struct TaskCredit {
        int id;
        TargetTranType type;
        int count;
        int buff;
        // Lets whole lists of credits be compared in one check.
        bool operator==(const TaskCredit&) const = default;
    };
    eng::RectTransform* icon = nullptr;
    int iconFor = -1;  // the prop row id whose target icon is shown
    std::vector<int> asked;
    std::vector<TaskCredit> taskCredits;
};

}  // namespace leveltest

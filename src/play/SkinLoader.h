#pragma once
#include <functional>
#include <optional>

#include "config/cfg/Enums.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/RectTransform.h"
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/task/Task.h"
#include "player/SaveGroups.h"

namespace cfg {
class SkinData;
class Tabrel_PlumoraSkinConfig;
}  // namespace cfg

// A slot that shows one skin of a skin type: a sprite of the piece-skin atlas in `img_Show`, or an
// instance of a skin template (from the template pools) under `trans_LoadParent`. It shows the player's
// saved choice, or a given skin, and changes only when its owner calls SetData or Refresh. Every template
// load takes a fresh pooled instance and puts the previous one back. Main thread only.
class SkinLoader : public eng::Component {
    ENG_COMPONENT(SkinLoader)
public:
    SkinLoader() = default;
    // The clone shows nothing yet; designer settings and its own parts are kept.
    SkinLoader(const SkinLoader& other);

    std::function<void()> AfterLoadCallBack;
    std::function<void(eng::Node*)> AfterLoadCallBackG;
    cfg::SkinType skin_Type = cfg::SkinType::Plumora_1;
    eng::Handle<eng::Image> img_Show;
    eng::Handle<eng::Node> trans_LoadParent;  // the slot's own node when unset
    eng::Handle<eng::Node> tempObj;           // the template instance shown, or null
    bool isOffsetScaleByParent = false;       // fit the instance to the load parent's width
    eng::Handle<eng::RectTransform> parent_Trans_Load_Rect;
    eng::Handle<eng::RectTransform> tempObj_Rect;
    const cfg::SkinData* plumoraSkin = nullptr;  // the row shown (table rows live as long as the tables)

    // The player's chosen skin of `type`; without a choice the type's first row.
    void SetData(cfg::SkinType type);
    // A given skin (another player's); an id the table lacks, or one of another type, shows the type's
    // default with the warning "未找到对应皮肤，使用默认".
    void SetData(int skinID, cfg::SkinType type);
    // Loads the current row again.
    void Refresh() { Load(); }
    eng::Node* GetTempobj() const { return tempObj.Get(); }

    // A reference to the first row of `type` in file order whose IsDefault is set; none without one.
    static std::optional<PlumoraSkinSave> GetDefaultSkinBySkinType(cfg::SkinType type);
    // The row SetData(type) shows: the saved choice, the type's default for a choice the table lost, or
    // none without a choice; from the loaded skin table unless another is given.
    static const cfg::SkinData* ChosenSkin(cfg::SkinType type, const cfg::Tabrel_PlumoraSkinConfig* table = nullptr);

    // After each template load: AfterLoadCallBackG, AfterLoadCallBack, then the width fit when asked.
    virtual void AfterLoad(eng::Node* obj);
    // Scales the instance to the load parent's width (all three axes), rotation 0.
    void OffsetScaleByParent();

    void RemapReferences(const eng::CloneMap& map) override;
    template <class S, class V>
    static auto Fields(S& s, V&& v) {
        return v(s.AfterLoadCallBack, s.AfterLoadCallBackG, s.skin_Type, s.img_Show, s.trans_LoadParent,
                 s.isOffsetScaleByParent, s.plumoraSkin);
    }

protected:
    void Load();
    void Load_Sprite();
    void Load_Template();
    void Load_BGTemplate();
    // The steps after a template is known: take an instance, show it, put the previous one back.
    void ShowTemplate(eng::Node* templateObj);
    eng::Node* LoadParent();
    const cfg::Tabrel_PlumoraSkinConfig* SkinTable();

private:
    static eng::Task<void> LoadBGAsync(eng::Handle<SkinLoader> self, const cfg::SkinData* skin);

    const cfg::Tabrel_PlumoraSkinConfig* tabrel_PlumoraSkinConfig = nullptr;
};

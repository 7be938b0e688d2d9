/*
 * Declares a check-in day cell whose reward may take several icons, drawn through the hooks the
 * base class leaves open. Icons are pooled Mul_ItemLoader cells, and IconCount reports how many
 * the cell currently lists as shown.
 */
#pragma once
#include <memory>
#include <vector>

#include "app/GObjPool.h"
#include "engine/canvas/Text.h"
#include "engine/scene/CloneFields.h"
#include "player/DailyCheckinLoaderBasic.h"
#include "player/Mul_ItemLoader.h"

namespace cfg {
class LB_ItemConfig;
}

namespace PanelDailCheckIn {

// A day with several pictures: one icon for the currency (when above 0), one per skin pack, one per item.
class DailyCheckinLoader_MulSprite : public DailyCheckinLoaderBasic {
    ENG_COMPONENT(DailyCheckinLoader_MulSprite)
public:
    DailyCheckinLoader_MulSprite() = default;
    // Only the members named in Fields are copied here. The pool, the shown list and the item
    // table start empty, so a clone never shares icons with its source.
    DailyCheckinLoader_MulSprite(const DailyCheckinLoader_MulSprite& other) : DailyCheckinLoaderBasic(other) {
        eng::CopyFields(*this, other);
    }

    std::vector<eng::Handle<eng::Text>> titles;
    eng::Handle<Mul_ItemLoader> template_Mul_ItemLoader;
    eng::Handle<eng::Node> trans_Group;

    int IconCount() const { return static_cast<int>(shown_.size()); }
    void RemapReferences(const eng::CloneMap& map) override;
    template <class S, class V>
    static auto Fields(S& s, V&& v) {
        return v(s.titles, s.template_Mul_ItemLoader, s.trans_Group);
    }

protected:
    void RefreshSprite(const cfg::DailyCheckIn& row, DailyCheckinLoaderState state) override;
    void OnInit() override;

private:
    std::shared_ptr<GObjPool<Mul_ItemLoader>> pool_;
    // Plain pointers that own nothing.
    std::vector<Mul_ItemLoader*> shown_;
    const cfg::LB_ItemConfig* items_ = nullptr;
};

}  // namespace PanelDailCheckIn

/*
 * Declares a counter bound to one item id, which SetData sets and Refresh reads back from the
 * player record. The label, marker and button are handles into the node tree.
 */
#pragma once
#include <functional>

#include "engine/canvas/Button.h"
#include "engine/canvas/Text.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/scene/CloneFields.h"
#include "engine/scene/Component.h"

// How many of one item the player owns, following the record's item changes.
class ItemNumLoader : public eng::Component {
    ENG_COMPONENT(ItemNumLoader)
public:
    ItemNumLoader() = default;
    ItemNumLoader(const ItemNumLoader& other) : Component(other) { eng::CopyFields(*this, other); }

    std::function<void()> onClick;
    eng::Handle<eng::Text> txt_Num;
    eng::Handle<eng::Node> obj_NoItem;
    eng::Handle<eng::Button> btn_Click;

    int id() const { return id_; }
    void SetData(int id);
    void Refresh();

    void Awake() override;
    void RemapReferences(const eng::CloneMap& map) override;
    template <class S, class V>
    static auto Fields(S& s, V&& v) {
        // onClick and itemSubscription_ are not listed, so a copy starts without them: Awake
        // subscribes anew, and the owner has to set onClick again.
        return v(s.txt_Num, s.obj_NoItem, s.btn_Click, s.id_);
    }

private:
    int id_ = 0;
    eng::Subscription itemSubscription_;
};

#pragma once
#include <vector>

#include "engine/canvas/Text.h"
#include "engine/core/Handle.h"
#include "engine/scene/CloneFields.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "ui/ERedPointItem.h"

namespace Vorn {

// A badge placed in a template: shows the sum of the counters it lists ("!" for one, the number for more,
// hidden for none). A parent badge lists the keys of all its children. A hidden badge keeps listening and
// redraws again when enabled.
class RedpointNode : public eng::Component {
    ENG_COMPONENT(RedpointNode)
public:
    RedpointNode() = default;
    RedpointNode(const RedpointNode& other) : eng::Component(other) { eng::CopyFields(*this, other); }

    std::vector<ERedPointItem> Subscribe;
    eng::Handle<eng::Node> RedpointGroup;  // the badge graphics
    eng::Handle<eng::Text> CountText;      // optional
    eng::Handle<eng::Text> CountTextPro;   // optional second label (rich text)

    void Refresh();
    bool HasSubscribe(ERedPointItem item) const;
    // A key listed twice counts twice.
    int TotalCount() const;

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    void RemapReferences(const eng::CloneMap& map) override;
    template <class S, class V>
    static auto Fields(S& s, V&& v) {
        return v(s.Subscribe, s.RedpointGroup, s.CountText, s.CountTextPro);
    }

private:
    void OnRedPointChange(ERedPointItem item);

    bool listening_ = false;
};

}  // namespace Vorn

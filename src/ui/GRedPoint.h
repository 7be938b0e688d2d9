#pragma once
#include <vector>

#include "engine/core/Handle.h"
#include "engine/scene/CloneFields.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

// An older parent/child badge: a parent is on while any child is on; each change climbs to the root.
// No code drives it; templates may still carry it.
class GRedPoint : public eng::Component {
    ENG_COMPONENT(GRedPoint)
public:
    GRedPoint() = default;
    GRedPoint(const GRedPoint& other) : eng::Component(other) { eng::CopyFields(*this, other); }

    bool isRun = false;
    eng::Handle<eng::Node> redPoint;
    eng::Handle<GRedPoint> gRedPointParent;
    std::vector<eng::Handle<GRedPoint>> childGRedPoints;

    void TurnOn();
    void TurnOff();
    void Refresh();
    void SetParent(GRedPoint* parent);
    void AddChildRedPoint(GRedPoint* child);

    void RemapReferences(const eng::CloneMap& map) override;
    template <class S, class V>
    static auto Fields(S& s, V&& v) {
        return v(s.isRun, s.redPoint, s.gRedPointParent, s.childGRedPoints);
    }

private:
    void Turn(bool on);
};

#pragma once
#include "engine/core/Handle.h"
#include "engine/scene/CloneFields.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

// Brings the level editor's UI into a scene: at creation a copy of its template is put under this object.
class CreatUIEditorLevel : public eng::Component {
    ENG_COMPONENT(CreatUIEditorLevel)
public:
    CreatUIEditorLevel() = default;
    CreatUIEditorLevel(const CreatUIEditorLevel& other) : Component(other) { eng::CopyFields(*this, other); }

    eng::Handle<eng::Node> UIEditorLevelTran;

    void Awake() override {
        if (eng::Node* source = UIEditorLevelTran.Get()) eng::Node::Instantiate(source, GetNode());
    }

protected:
    void RemapReferences(const eng::CloneMap& map) override {
        Component::RemapReferences(map);
        eng::RemapFields(*this, map);
    }
    template <class S, class V>
    static auto Fields(S& s, V&& v) {
        return v(s.UIEditorLevelTran);
    }
};

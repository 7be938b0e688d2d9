// A template registered by a static initialiser in its own translation unit.
#include "engine/scene/Node.h"
#include "engine/scene/TemplateRegistry.h"

namespace {

eng::Node* BuildStaticIcon(eng::Node* parent) {
    eng::Node* root = eng::Node::Create("Item_Img_Static", parent);
    eng::Node::Create("img_icon", root);
    return root;
}

ENG_REGISTER_TEMPLATE("Tests/Static/Item_Img_Static", &BuildStaticIcon);

}  // namespace

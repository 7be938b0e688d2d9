#include "ui/Finder.h"

eng::Node* Finder::DeepFind(eng::Node* trans, std::string_view name) {
    if (!trans) return nullptr;
    if (trans->GetName() == name) return trans;
    for (int i = 0; i < trans->ChildCount(); ++i)
        if (eng::Node* found = DeepFind(trans->GetChild(i), name)) return found;
    return nullptr;
}

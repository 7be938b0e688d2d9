#pragma once
#include <vector>

#include "engine/core/Handle.h"
#include "engine/scene/Node.h"

// The empty-slot markers of a gadget bar, cloned from a template on demand and reused from duel to duel.
class GadgetPlaceholders {
public:
    // Hides every marker.
    void HideAll() {
        for (auto& h : pool_)
            if (h) h->SetActive(false);
    }
    // Shows `count` markers under `parent`, each moved last among its siblings; the ones shown.
    std::vector<eng::Node*> Show(int count, eng::Node* templ, eng::Node* parent) {
        std::vector<eng::Node*> shown;
        for (std::size_t used = 0; static_cast<int>(shown.size()) < count && templ && parent; ++used) {
            if (used == pool_.size()) pool_.emplace_back(eng::Node::Instantiate(templ, parent));
            eng::Node* marker = pool_[used].Get();
            if (!marker) break;
            marker->SetActive(true);
            marker->SetAsLastSibling();
            shown.push_back(marker);
        }
        return shown;
    }
    int ActiveCount() const {
        int n = 0;
        for (const auto& h : pool_) n += h && h->ActiveSelf();
        return n;
    }

private:
    std::vector<eng::Handle<eng::Node>> pool_;
};

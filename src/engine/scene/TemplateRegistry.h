#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"

namespace eng {

class Node;
class TemplateAsset;

// Builds a template's node tree under `parent` and returns the root it created there (null on failure).
// Create nodes with Node::Create(name, parent); the tree is inactive while it is built.
using TemplateBuilder = std::function<Node*(Node* parent)>;

// Code-built templates by resource path ("UITemplates/Panel_Notice/Panel_Notice"). Process-wide.
//
// Loading a template runs its builder once per scene, into an inactive prototype under
// Scene::PrototypeRoot() (so no component of it awakes), and keeps that prototype until the scene
// goes; TemplateAsset::Instantiate clones it. A failed build is not kept: the next load tries again.
//
// Registration: call RegisterTemplate from a registration function of the module that owns the
// templates (`void RegisterPlayTemplates()`), and have the app call those functions at start-up.
// Static registrars (ENG_REGISTER_TEMPLATE) work too, but only in object files that the linker keeps:
// in a static library, a file that nothing else references is dropped together with its registrar,
// and its templates silently go missing. Main thread only, except that registering from static
// initialisers is safe.
class TemplateRegistry {
public:
    static TemplateRegistry& Instance();
    static void RegisterTemplate(std::string path, TemplateBuilder build) {
        Instance().Register(std::move(path), std::move(build));
    }

    // Replaces an earlier builder of that path; prototypes built by the old one are rebuilt on next load.
    void Register(std::string path, TemplateBuilder build);
    bool Unregister(std::string_view path);
    bool Has(std::string_view path) const;
    std::vector<std::string> Paths() const;

    // The current scene's prototype, built on first use; null when unknown, when there is no scene, or
    // when the builder fails (logged).
    std::shared_ptr<TemplateAsset> Load(std::string_view path);
    // Load + Instantiate; null when the template is missing.
    Node* Instantiate(std::string_view path, Node* parent = nullptr);

    // Raised with the first clone of each prototype, for what the clones to come will need ahead of them.
    Event<Node&> firstCloned;

private:
    struct Entry {
        TemplateBuilder build;
        std::uint64_t generation;
    };
    TemplateRegistry() = default;

    std::map<std::string, Entry, std::less<>> entries_;
    std::uint64_t nextGeneration_ = 1;
    std::set<std::string, std::less<>> building_;  // guards against a template that loads itself
};

// For static registration: `ENG_REGISTER_TEMPLATE("Item/Item_Img_Gold", &BuildGoldIcon);`
struct TemplateRegistrar {
    TemplateRegistrar(std::string path, TemplateBuilder build) {
        TemplateRegistry::RegisterTemplate(std::move(path), std::move(build));
    }
};

}  // namespace eng

#define ENG_TEMPLATE_CONCAT_INNER(a, b) a##b
#define ENG_TEMPLATE_CONCAT(a, b) ENG_TEMPLATE_CONCAT_INNER(a, b)
#define ENG_REGISTER_TEMPLATE(path, builder) \
    static const ::eng::TemplateRegistrar ENG_TEMPLATE_CONCAT(engTemplateRegistrar_, __LINE__)(path, builder)

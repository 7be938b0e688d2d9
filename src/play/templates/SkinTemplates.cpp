#include <string>

#include "app/ResourceManager.h"
#include "app/SpTools.h"
#include "config/cfg/TableClasses.h"
#include "engine/canvas/AspectRatioFitter.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/RawImage.h"
#include "engine/canvas/RectTransform.h"
#include "engine/core/Format.h"
#include "engine/scene/Node.h"
#include "engine/scene/TemplateRegistry.h"
#include "play/SkinLoadHelper.h"
#include "play/Skin_BG.h"
#include "play/Skin_Plumora.h"
#include "play/templates/PlayTemplates.h"

namespace {

eng::Image* AddImage(eng::Node* node, const std::string& sprite) {
    auto* img = node->AddComponent<eng::Image>();
    img->SetSprite(SpTools::GetSkinSprite(sprite));
    img->raycastTarget = false;
    return img;
}

// A face child covering the body, kept square by its (normally switched off) ratio fitter.
void AddExpression(eng::Node* face, const char* name, const std::string& sprite, bool active) {
    eng::Node* n = eng::Node::Create(name, face);
    n->AddComponent<eng::RectTransform>()->StretchToParent();
    auto* fitter = n->AddComponent<eng::AspectRatioFitter>();
    fitter->SetAspectMode(eng::AspectRatioFitter::AspectMode::FitInParent);
    fitter->SetAspectRatio(1);
    fitter->SetEnabled(false);
    AddImage(n, sprite);
    n->SetActive(active);
}

// The look of one piece level: the skin's own body ("<skin>_Body", else the generated fruit ball of its
// level) with the two shared expressions laid over it.
eng::Node* BuildFace(eng::Node* parent, const std::string& name, int level) {
    eng::Node* root = eng::Node::Create(name, parent);
    root->AddComponent<eng::RectTransform>()->SetSizeDelta({1, 1});
    const std::string body = eng::Format("Plumora_{0}", level);
    auto* bodyImage = AddImage(root, name + "_Body");
    if (!bodyImage->GetSprite()) bodyImage->SetSprite(SpTools::GetSkinSprite(body));
    AddExpression(root, "Obj_Face_Stay", body + "_Stay", true);
    AddExpression(root, "Obj_Face_Collision", body + "_Collision", false);
    root->AddComponent<Skin_Plumora>();
    return root;
}

// A dropper skin is the picture named after it, else the plain cloud.
eng::Node* BuildCloud(eng::Node* parent, const std::string& name) {
    eng::Node* root = eng::Node::Create(name, parent);
    root->AddComponent<eng::RectTransform>()->SetSizeDelta({360, 240});
    auto* image = AddImage(root, name);
    if (!image->GetSprite()) image->SetSprite(SpTools::GetSkinSprite("Cloud"));
    return root;
}

// A background's two layers, "Textures/BG/<name>_Back" and "_Front", each pivoted on the box's floor line
// (where the game window places them) and first laid out for a floor this high above the screen's bottom.
constexpr float kBGFloorAboveBottom = 225;
struct BGLayer {
    const char* name;
    const char* suffix;
    eng::Vec2 size;
    float belowFloor;
};
constexpr BGLayer kBGBack{"bg_Cube", "_Back", {1080, 2240}, 420};
constexpr BGLayer kBGFront{"fg_Cube", "_Front", {1080, 420}, 270};

void AddLayer(eng::Node* root, const std::string& skin, const BGLayer& layer) {
    eng::Node* n = eng::Node::Create(layer.name, root);
    auto* rect = n->AddComponent<eng::RectTransform>();
    rect->SetAnchors({0.5f, 0}, {0.5f, 0});
    rect->SetPivot({0.5f, layer.belowFloor / layer.size.y});
    rect->SetSizeDelta(layer.size);
    rect->SetAnchoredPosition({0, kBGFloorAboveBottom});
    auto* picture = n->AddComponent<eng::RawImage>();
    picture->SetTexture(ResourceManager::BuiltInResources().Load<eng::Texture>(
        SkinLoadHelper::BackgroundLayerPath(skin, layer.suffix)));
    picture->raycastTarget = false;
    if (!picture->GetTexture()) n->SetActive(false);
}

eng::Node* BuildBackground(eng::Node* parent, const std::string& name) {
    eng::Node* root = eng::Node::Create(name, parent);
    root->AddComponent<eng::RectTransform>()->SetSizeDelta({1080, 1920});
    AddLayer(root, name, kBGBack);
    AddLayer(root, name, kBGFront);
    root->AddComponent<Skin_BG>()->Find();
    return root;
}

// Piece skin types are Plumora_1 .. Plumora_11 = 0 .. 10.
int LevelOf(cfg::SkinType type) { return static_cast<int>(type) + 1; }

}  // namespace

void RegisterSkinTemplates(const cfg::Tabrel_PlumoraSkinConfig& skins) {
    for (const cfg::SkinData& row : skins.DataList()) {
        if (row.SkinLoadMethod != cfg::Skin_LoadMethod::SceneObject) continue;
        std::string path = SkinLoadHelper::TemplatePath(row);
        if (path.empty()) continue;
        const std::string name = row.Name;
        if (row.SkinType <= cfg::SkinType::Plumora_11) {
            const int level = LevelOf(row.SkinType);
            eng::TemplateRegistry::RegisterTemplate(path,
                                                    [name, level](eng::Node* p) { return BuildFace(p, name, level); });
        } else if (row.SkinType == cfg::SkinType::BG) {
            eng::TemplateRegistry::RegisterTemplate(path, [name](eng::Node* p) { return BuildBackground(p, name); });
        } else if (row.SkinType == cfg::SkinType::Cloud) {
            eng::TemplateRegistry::RegisterTemplate(path, [name](eng::Node* p) { return BuildCloud(p, name); });
        }
    }
}

/*
 * Binds a list button's parts once and refills them on demand. SetData runs Init itself, so
 * callers may fill a fresh copy directly.
 */
#include "home/SkinLoader_Button.h"

#include "engine/canvas/Button.h"
#include "engine/canvas/Text.h"
#include "engine/scene/Node.h"
#include "ui/Finder.h"
#include "ui/GImage_SizeAdaptive.h"
#include "ui/RedpointNode.h"

void SkinLoader_Button::Init() {
    if (inited_) return;
    inited_ = true;
    eng::Node* root = GetNode();
    img_Cover = Finder::Bind<GImage_SizeAdaptive>(root, "img_Cover");
    txt_Name = Finder::Bind<eng::Text>(root, "txt_Name");
    btn_Click = Finder::Bind<eng::Button>(root, "btn_Click");
    redpoint = Finder::Bind<Vorn::RedpointNode>(root, "redpoint");
    // The rect is taken from the bound cover, so it stays empty when the cover wasn't found.
    if (GImage_SizeAdaptive* img = img_Cover.Get()) rect_Cover = img->rectTransform;
}

void SkinLoader_Button::SetData(std::shared_ptr<eng::Sprite> sprite, const std::string& title,
                                std::function<void()> onClick, bool isSetNativeSize, Vorn::ERedPointItem item) {
    Init();
    if (GImage_SizeAdaptive* img = img_Cover.Get()) {
        img->SetSprite(std::move(sprite));
        if (isSetNativeSize) img->SetNativeSize();
    }
    if (eng::Text* name = txt_Name.Get()) name->SetText(title);
    if (eng::Button* b = btn_Click.Get()) {
        // Old listeners go first; otherwise a button filled three times would run three actions on
        // one tap.
        b->onClick.RemoveAllListeners();
        b->onClick.AddListener([fn = std::move(onClick)] {
            if (fn) fn();
        });
    }
    if (item == Vorn::ERedPointItem::None) return;
    if (Vorn::RedpointNode* badge = redpoint.Get()) {
        badge->GetNode()->SetActive(true);
        // Assigning the list drops counters from an earlier fill, and it must precede Refresh,
        // which updates the badge from it.
        badge->Subscribe = {item};
        badge->Refresh();
    }
}

/*
 * Puts a texture into a raw image and switches between the two looks to match. SetImg, Recycle and
 * the cancel button all go through Show, so the picture and the active nodes change together.
 * GetImg and IsHaveImg read the raw image itself, so there is no second record of the current
 * texture.
 */
#include "ui/GImgLoader.h"

#include "app/Utils.h"
#include "engine/scene/CloneFields.h"

GImgLoader::GImgLoader(const GImgLoader& other) : eng::Component(other) { eng::CopyFields(*this, other); }

void GImgLoader::RemapReferences(const eng::CloneMap& map) { eng::RemapFields(*this, map); }

void GImgLoader::Awake() {
    if (!isBtn_Cancel) return;
    if (eng::Button* b = btn_Cancel.Get())
        b->onClick.AddListener([self = eng::Handle<GImgLoader>(this)] {
            // The handle turns a click into a no-op once the loader is gone, since the button may
            // outlive it.
            if (self) self->ClickBtn_Cancel();
        });
}

bool GImgLoader::IsHaveImg() const {
    eng::RawImage* raw = rawImage.Get();
    return raw && raw->GetTexture();
}

std::shared_ptr<eng::Texture> GImgLoader::GetImg() const {
    eng::RawImage* raw = rawImage.Get();
    return raw ? raw->GetTexture() : nullptr;
}

void GImgLoader::SetImg(std::shared_ptr<eng::Texture> texture) {
    eng::RawImage* raw = rawImage.Get();
    if (!raw) return;
    // Only a repeated texture is skipped; null goes on to Show and clears the picture.
    if (texture && raw->GetTexture() == texture) return;
    // The owned texture is released by replacing the raw image's reference below.
    Show(std::move(texture));
}

void GImgLoader::Show(std::shared_ptr<eng::Texture> texture) {
    eng::RawImage* raw = rawImage.Get();
    if (!raw) return;
    const bool has = static_cast<bool>(texture);
    // The size must be read before the texture is moved into the raw image, which leaves this
    // pointer empty.
    eng::Vec2 size =
        has ? eng::Vec2{static_cast<float>(texture->width), static_cast<float>(texture->height)} : eng::Vec2{};
    raw->SetTexture(std::move(texture));
    if (eng::Node* n = sceneobject_Textured.Get()) n->SetActive(has);
    if (eng::Node* n = sceneobject_Textureless.Get()) n->SetActive(!has);
    eng::RectTransform* parent = textureParent.Get();
    auto* rect = raw->GetNode()->GetComponent<eng::RectTransform>();
    if (isTextureAdaptive && has && parent && rect && size.x > 0 && size.y > 0) {
        Utils::MaxTiled(*rect, size, parent->GetSize());
    }
}

void GImgLoader::Recycle() { Show(nullptr); }

void GImgLoader::ClickBtn_Cancel() {
    // Cleared before the callbacks run, so a listener that asks IsHaveImg already gets false.
    Recycle();
    onDelete();
}

#pragma once
#include <memory>

#include "engine/assets/Texture.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/RawImage.h"
#include "engine/canvas/RectTransform.h"
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "ui/UICallbackList.h"

// Shows a texture in a raw image, with a look with a picture and one without, and a cancel button that
// clears it. With isAutoRecycle it owns the shown texture: its reference is dropped when another replaces
// it, so the pixels go once no one else holds them. Recycle and the cancel button always drop it.
class GImgLoader : public eng::Component {
    ENG_COMPONENT(GImgLoader)
public:
    GImgLoader() = default;
    // A copy keeps the settings and parts; its picture and callbacks are its own.
    GImgLoader(const GImgLoader& other);

    UICallbackList onDelete;
    eng::Handle<eng::RawImage> rawImage;
    bool isAutoRecycle = true;
    bool isBtn_Cancel = true;
    eng::Handle<eng::Button> btn_Cancel;
    bool isCustomObject = true;
    eng::Handle<eng::Node> sceneobject_Textured;
    eng::Handle<eng::Node> sceneobject_Textureless;
    bool isTextureAdaptive = false;
    eng::Handle<eng::RectTransform> textureParent;

    void SetImg(std::shared_ptr<eng::Texture> texture);
    bool IsHaveImg() const;
    std::shared_ptr<eng::Texture> GetImg() const;
    void Recycle();
    void ClickBtn_Cancel();

    void Awake() override;
    void RemapReferences(const eng::CloneMap& map) override;
    template <class S, class V>
    static auto Fields(S& s, V&& v) {
        return v(s.rawImage, s.isAutoRecycle, s.isBtn_Cancel, s.btn_Cancel, s.isCustomObject, s.sceneobject_Textured,
                 s.sceneobject_Textureless, s.isTextureAdaptive, s.textureParent);
    }

private:
    void Show(std::shared_ptr<eng::Texture> texture);
};

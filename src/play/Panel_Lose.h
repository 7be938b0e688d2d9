#pragma once
#include <memory>

#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/core/Handle.h"
#include "ui/BaseWindow.h"

class GUICentering;

namespace eng {
struct Texture;
}

// The classic game-over window: the score, the stars of the whole game and the final box as a picture,
// with share and home. It owns the picture it is shown with and drops it when it hides or gets the next.
class Panel_Lose : public BaseWindow {
    UI_WINDOW(Panel_Lose)
    UI_RES_PATH("UITemplates/Lose/Panel_Lose")
public:
    Panel_Lose() = default;
    Panel_Lose(const Panel_Lose& other);

    eng::Handle<eng::Node> safeArea;
    eng::Handle<eng::Text> txt_score;
    eng::Handle<eng::Text> txt_StarNum;
    // The star and its count, centred together under the score whatever the count's length.
    eng::Handle<GUICentering> tra_Stars;
    // Where the picture is shown.
    eng::Handle<eng::Image> img_Lose;
    std::shared_ptr<eng::Texture> loseTex;

    void RemapReferences(const eng::CloneMap& map) override;
    template <class S, class V>
    static auto Fields(S& s, V&& v) {
        return v(s.safeArea, s.txt_score, s.txt_StarNum, s.tra_Stars, s.img_Lose);
    }

protected:
    void OnInitProperty(UIWindowProperty& property) override;
    void OnAfterShow(const UIWindowContextDataPtr& showData) override;
    void OnAfterHide(const UIWindowContextDataPtr& hideData) override;
    void OnClickCollider(eng::Node* clicked) override;
};

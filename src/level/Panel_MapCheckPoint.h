#pragma once
#include <optional>
#include <string_view>

#include "engine/canvas/Button.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/ScrollRect.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/tween/Sequence.h"
#include "ui/BaseWindow.h"

// The checkpoint map: tall scrolling pages of kCellsPerPage numbered cells from the bottom up. Cells below the
// player's progress show a finished mark, the current one a current mark and a pulsing hand, later ones a
// lock. Pressing a reached cell makes it the current checkpoint and starts the classic game. Built once per
// creation from the progress at that time and destroyed whenever it closes.
class Panel_MapCheckPoint : public BaseWindow {
    UI_WINDOW(Panel_MapCheckPoint)
    UI_RES_PATH("UITemplates/CheckPoint/Panel_MapCheckPoint")
public:
    static constexpr int kCellsPerPage = 27;
    static constexpr float kPageHeight = 7722;
    static constexpr float kContentTrim = 300;
    static constexpr float kHandX = 150, kHandY = -70;

    // It follows the current cell every frame to show the jump buttons.
    Panel_MapCheckPoint() { WantUpdate(); }
    Panel_MapCheckPoint(const Panel_MapCheckPoint& other);

    int _showCPCount = kCellsPerPage;
    eng::Handle<eng::RectTransform> srv_cont;
    eng::Handle<eng::ScrollRect> srv_map;
    eng::Handle<eng::Button> btn_buttom;
    eng::Handle<eng::Button> btn_top;
    eng::Handle<eng::Image> img_hand;
    int passCP = 1;
    eng::Handle<eng::Node> tra_passCP;
    int maxCP = 300;
    eng::Vec2 _screenRealSize{};

    // Pages for `count` checkpoints (rounded up).
    static int PageCount(int count) { return count <= 0 ? 0 : (count + kCellsPerPage - 1) / kCellsPerPage; }
    // A pressed cell's checkpoint: its whole name as a positive decimal number, none for anything else.
    static std::optional<int> CheckpointOfName(std::string_view name);
    // Scrolls so the current checkpoint's share of the map (passCP / maxCP, 0 the bottom) is in view.
    void ScrollToCurrent();
    // The height the scroll view shows, in canvas units.
    float ViewHeight() const;

protected:
    void OnInitProperty(UIWindowProperty& property) override;
    void OnInit() override;
    void OnUpdate() override;
    void OnClickCollider(eng::Node* clicked) override;
    void OnDestroyWindow() override;
    void RemapReferences(const eng::CloneMap& map) override;
    template <class S, class V>
    static auto Fields(S& s, V&& v) {
        return v(s._showCPCount, s.srv_cont, s.srv_map, s.btn_buttom, s.btn_top, s.img_hand);
    }

private:
    void BuildPage(eng::Node* pageTemplate, int page);
    void StartHandAnimation();

    eng::Sequence _imgAni;
};

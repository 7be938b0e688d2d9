/*
 * Builds a scrolling map of numbered checkpoint cells and opens the game at the one pressed.
 * OnInit reads the progress once, clones the page template as often as maxCP needs and lets
 * BuildPage mark the cells; BuildPage also leaves the current cell in tra_passCP, on which the
 * hand, the scrolling and the jump buttons depend. A cell's node name is its checkpoint number,
 * and OnClickCollider reads it back from there. Per frame only the jump buttons are refreshed, so
 * a change in progress needs a new window.
 */
#include "level/Panel_MapCheckPoint.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "app/ZelmorDebug.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/ScrollRect.h"
#include "engine/canvas/Text.h"
#include "engine/core/Format.h"
#include "engine/scene/CloneFields.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tweens.h"
#include "play/Panel_MainGame.h"
#include "player/GlobalDataManager.h"
#include "ui/SceneUtility.h"
#include "ui/UIManager.h"

namespace {
// The first page sits this far above the content's bottom, so checkpoint 1 clears the bottom jump button.
constexpr float kFirstPageLift = 260;
}  // namespace

// CopyFields covers the members listed in Fields, so the progress and the current cell are not
// copied but set by OnInit. The copy asks for updates itself, as the default constructor does.
Panel_MapCheckPoint::Panel_MapCheckPoint(const Panel_MapCheckPoint& other) : BaseWindow(other) {
    eng::CopyFields(*this, other);
    WantUpdate();
}

void Panel_MapCheckPoint::RemapReferences(const eng::CloneMap& map) {
    BaseWindow::RemapReferences(map);
    eng::RemapFields(*this, map);
}

void Panel_MapCheckPoint::OnInitProperty(UIWindowProperty& property) { property.windowType = UIWindowType::Popup; }

// "12" gives 12; "12a", "-3", "0", an empty name and a number too large for int give none.
std::optional<int> Panel_MapCheckPoint::CheckpointOfName(std::string_view name) {
    int value = 0;
    const char* end = name.data() + name.size();
    auto [ptr, ec] = std::from_chars(name.data(), end, value);
    if (name.empty() || ec != std::errc{} || ptr != end || value < 1) return std::nullopt;
    return value;
}

void Panel_MapCheckPoint::OnInit() {
    BaseWindow::OnInit();
    GlobalDataManager* global = GlobalDataManager::Instance();
    passCP = global->passCP();
    maxCP = global->maxCP;
    eng::RectTransform* content = srv_cont.Get();
    eng::Node* pageTemplate = content ? content->GetNode()->FindChild("tra_map") : nullptr;
    if (!pageTemplate) {
        ZelmorDebug::LogError("Panel_MapCheckPoint: the map has no page template tra_map");
        return;
    }
    pageTemplate->SetActive(false);
    const int pages = PageCount(maxCP);
    const eng::Vec2 size = content->GetSizeDelta();
    // For 300 checkpoints there are 12 pages, as (300 + 26) / 27 rounds down to 12, and the
    // content is 12 * 7722 - 300 = 92364 high.
    content->SetSizeDelta({size.x, pages * kPageHeight - kContentTrim});
    for (int page = 1; page <= pages; ++page) BuildPage(pageTemplate, page);
    ZelmorDebug::Log(eng::Format("tra_passCP---------{0}", tra_passCP ? "false" : "true"));
    if (eng::Node* hand = img_hand ? img_hand->GetNode() : nullptr) {
        if (eng::Node* cell = tra_passCP.Get()) {
            hand->SetParent(cell, false);
            hand->SetLocalPosition({kHandX, kHandY, 0});
            hand->SetActive(true);
            StartHandAnimation();
        } else {
            // No cell was marked as current, for example because passCP is above maxCP.
            hand->SetActive(false);
        }
    }
    if (Utility::SceneUtility* screen = Utility::SceneUtility::Instance())
        _screenRealSize = screen->GetScreenRealSize();
    ScrollToCurrent();
}

// Page 2 is named tra_map54 after its last cell, sits at 7722 + 260 = 7982 and starts at cell 28.
// On the last of the 12 pages for 300 checkpoints the cells begin at 298, so 298 to 300 stay and
// the rest are hidden.
void Panel_MapCheckPoint::BuildPage(eng::Node* pageTemplate, int page) {
    eng::Node* copy = eng::Node::Instantiate(pageTemplate, srv_cont->GetNode());
    copy->SetName(eng::Format("tra_map{0}", page * kCellsPerPage));
    if (auto* rect = copy->GetComponent<eng::RectTransform>())
        rect->SetAnchoredPosition({0, (page - 1) * kPageHeight + kFirstPageLift});
    copy->SetActive(true);
    eng::Node* cells = copy->FindChild("pane_levemap/tra_lvl");
    if (!cells) return;
    const int first = 1 + (page - 1) * kCellsPerPage;
    for (int j = 0; j < cells->ChildCount(); ++j) {
        eng::Node* cell = cells->GetChild(j);
        const int c = first + j;
        if (c > maxCP) {
            cell->SetActive(false);
            continue;
        }
        cell->SetName(std::to_string(c));
        eng::Node* finish = cell->FindChild("img_finish");
        eng::Node* current = cell->FindChild("img_curCP");
        eng::Node* lock = cell->FindChild("img_lock");
        eng::Node* label = cell->FindChild("txt_lvl");
        if (finish) finish->SetActive(c < passCP);
        if (current) current->SetActive(c == passCP);
        if (lock) lock->SetActive(c > passCP);
        if (label) {
            label->SetActive(c <= passCP);
            if (auto* text = label->GetComponent<eng::Text>()) text->SetText(std::to_string(c));
        }
        if (c == passCP) tra_passCP = eng::Handle<eng::Node>(cell);
    }
}

// Loops without end between the two sizes, so OnDestroyWindow has to kill it.
void Panel_MapCheckPoint::StartHandAnimation() {
    eng::Handle<eng::Node> hand(img_hand->GetNode());
    _imgAni = eng::tween::NewSequence();
    _imgAni.Append(eng::tween::Scale(hand, eng::Vec3{0.8f, 0.8f, 0}, 0.5f));
    _imgAni.Append(eng::tween::Scale(hand, eng::Vec3{0.7f, 0.7f, 0}, 0.5f));
    _imgAni.SetLoops(-1);
}

void Panel_MapCheckPoint::ScrollToCurrent() {
    eng::ScrollRect* scroll = srv_map.Get();
    if (!scroll || maxCP <= 0) return;
    scroll->StopMovement();
    // The pages hold more cells than there are checkpoints, so passCP / maxCP drifts away from the current cell
    // as progress grows; the view centres the cell itself instead.
    float position = static_cast<float>(passCP) / static_cast<float>(maxCP);
    eng::Node* cell = tra_passCP.Get();
    eng::RectTransform* content = srv_cont.Get();
    const float view = ViewHeight();
    if (cell && content && view > 0) {
        const float height = content->GetSizeDelta().y;
        const float y = content->GetNode()->InverseTransformPoint(cell->GetPosition()).y;
        // Puts the cell in the middle of the view. With height 92364, view 1920 and y 10000 this
        // is (10000 - 960) / 90444, about 0.1; a cell near the bottom, such as y 500, gives a
        // negative value, which clamps to 0.
        if (height > view) position = std::clamp((y - view / 2) / (height - view), 0.0f, 1.0f);
    }
    scroll->SetVerticalNormalizedPosition(position);
}

// In canvas units, as the cells are placed: the screen's pixels differ from them in any window but one
// of 1080x1920, which put the current cell off centre, under the jump button.
float Panel_MapCheckPoint::ViewHeight() const {
    eng::ScrollRect* scroll = srv_map.Get();
    eng::RectTransform* viewport = scroll ? scroll->GetViewport() : nullptr;
    return viewport ? viewport->GetRect().height : _screenRealSize.y;
}

// The cell's height is taken in the window's own space, with 0 as the middle of the view. For a
// view of 1920, y -1200 shows the bottom button, y 1200 the top one, and anything from -960 to 960
// hides both.
void Panel_MapCheckPoint::OnUpdate() {
    eng::Node* cell = tra_passCP.Get();
    if (!cell) return;
    const float y = GetNode()->InverseTransformPoint(cell->GetPosition()).y;
    const float half = ViewHeight() / 2;
    eng::Node* bottom = btn_buttom ? btn_buttom->GetNode() : nullptr;
    eng::Node* top = btn_top ? btn_top->GetNode() : nullptr;
    if (y < -half) {
        if (bottom) bottom->SetActive(true);
        if (top) top->SetActive(false);
    } else {
        if (bottom) bottom->SetActive(false);
        if (top) top->SetActive(y > half);
    }
}

void Panel_MapCheckPoint::OnClickCollider(eng::Node* clicked) {
    const std::string& name = clicked->GetName();
    if (name == "btn_buttom" || name == "btn_top") {
        ScrollToCurrent();
        return;
    }
    BaseUIManagerCore* ui = Manager();
    if (name == "btn_close") {
        ui->DestroyWindow(this);
        return;
    }
    // Anything else is a cell named by its checkpoint; names that are not numbers are ignored.
    const std::optional<int> checkpoint = CheckpointOfName(name);
    if (!checkpoint || *checkpoint > passCP) return;
    // Stored before the game window opens, so that it starts with the chosen checkpoint already in
    // place.
    GlobalDataManager::Instance()->curCheckPoint = *checkpoint;
    ui->ShowWindow<Panel_MainGame>(UIWindowContextData::Make("", false));
    ui->DestroyWindow(this);
}

void Panel_MapCheckPoint::OnDestroyWindow() { _imgAni.Kill(); }

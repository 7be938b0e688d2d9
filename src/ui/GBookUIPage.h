#pragma once
#include <any>
#include <functional>

#include "engine/canvas/Button.h"
#include "engine/canvas/EventHandlers.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/UIEvent.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "ui/Direction.h"

class GBookUIContainer;

// A full-width page of a page book (GBookUIContainer). Subclasses fill in the content hooks; the book turns
// by the page's back and next buttons or by a horizontal swipe that drags the neighbour in. Data travels
// with the turns: a page shows what the previous page held. Slides take 0.3 s (game time).
class GBookUIPage : public eng::Component,
                    public eng::IBeginDragHandler,
                    public eng::IDragHandler,
                    public eng::IEndDragHandler {
public:
    static constexpr float kSlideTime = 0.3f;      // seconds
    static constexpr float kTurnFraction = 15.0f;  // a swipe turns when it is longer than width / 15

    GBookUIPage() = default;
    // A copy keeps the template's buttons; the book's wiring is set again by InitSet.
    GBookUIPage(const GBookUIPage& other);

    float speed = 0;
    int order = 0;
    std::any tempData;
    eng::Handle<GBookUIContainer> gBookUIContainer;
    std::function<void(int)> onPageChange, onAfterPageChange;
    std::function<void(const std::any&)> onPageEnd_Head, onPageEnd_End;
    eng::Handle<eng::Button> btn_Back, btn_Next;
    eng::Handle<GBookUIPage> lastPage, nextPage;
    Direction direction = Direction::None;
    eng::Vec2 tempDelta{};

    eng::RectTransform* rectTransform();

    void InitSet(int order, GBookUIContainer* container, std::function<void(const std::any&)> head,
                 std::function<void(const std::any&)> end, std::function<void(int)> change,
                 std::function<void(int)> afterChange, GBookUIPage* previous, GBookUIPage* next);
    // lastGroundPriority: the order of the page that was showing, -1 for none (no slide, no change callback).
    void Show(const std::any& data, int LastGroundPriority, bool resetPos, std::function<void()> callback);
    // nextGroundPriority: the order of the page that comes, -1 to hide at once.
    void Hide(int nextGroundPriority, bool resetPos);
    void DoNext(bool resetPos);
    void DoBack(bool resetPos);
    void Recycle() { OnRecycle(); }
    virtual void ResetGroup();
    void SaveData(const std::any& data) { tempData = data; }
    void ShowBtn_Next(bool show);
    void ShowBtn_Back(bool show);
    void HideBtn_Next() { ShowBtn_Next(false); }
    void HideBtn_Back() { ShowBtn_Back(false); }

    void OnBeginDrag(eng::PointerEventData& e) override;
    void OnDrag(eng::PointerEventData& e) override;
    void OnEndDrag(eng::PointerEventData& e) override;

    void RemapReferences(const eng::CloneMap& map) override;
    friend struct eng::CloneFields;
    template <class S, class V>
    static auto Fields(S& s, V&& v) {
        return v(s.speed, s.order, s.btn_Back, s.btn_Next);
    }

protected:
    virtual void OnInit() = 0;
    virtual void OnShow(const std::any& data) = 0;
    virtual void OnHide() = 0;
    virtual void OnRecycle() = 0;
    virtual void AfterShow() {}
    virtual void AfterHide() {}
    // A page may run something first, or withhold the turn by never calling complete.
    virtual void OnClickBtn_Back(std::function<void()> complete) { complete(); }
    virtual void OnClickBtn_Next(std::function<void()> complete) { complete(); }

private:
    float Width();
    void ShowMask(bool show);
    void SlideX(float x, std::function<void()> done);

    eng::Handle<eng::RectTransform> rect_;
};

/*
 * Checks how fed pointer and key input turns into presses, clicks, hovers and drags on canvas
 * nodes. Input is queued through Input::Feed calls and takes effect at the next Frame(), so
 * several moves may share one frame and are still handled in order. Probe components write what
 * they receive to a shared log, and button listeners count clicks by name. The two table tests
 * change the scene step by step and tap the same point after each change, so their steps depend on
 * the ones before.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/EventHandlers.h"
#include "engine/canvas/PointerEventData.h"
#include "engine/canvas/RectMask2D.h"
#include "engine/canvas/ScrollRect.h"

namespace uitest {
namespace {

// Points at the running fixture's log and is null outside a test, when Note() drops its text.
// Components reach the log this way without knowing the fixture.
std::vector<std::string>* gLog = nullptr;
void Note(const std::string& s) {
    if (gLog) gLog->push_back(s);
}

// A button that adds to the base handling, as the game's pressed-scale buttons do.
class TraceButton : public Button {
    ENG_COMPONENT(TraceButton)
public:
    void OnPointerDown(PointerEventData& e) override {
        Button::OnPointerDown(e);
        Note(GetName() + ".down" + std::to_string(e.pointerId));
    }
    void OnPointerUp(PointerEventData& e) override {
        Button::OnPointerUp(e);
        // A trailing "!" marks a release that can no longer become a click, so "Item.up0!" is
        // finger 0 lifting after a drag.
        Note(GetName() + ".up" + std::to_string(e.pointerId) + (e.eligibleForClick ? "" : "!"));
    }
    void OnPointerEnter(PointerEventData& e) override {
        Button::OnPointerEnter(e);
        Note(GetName() + ".enter");
    }
    void OnPointerExit(PointerEventData& e) override {
        Button::OnPointerExit(e);
        Note(GetName() + ".exit");
    }
    void OnPointerClick(PointerEventData& e) override {
        // Noted before the base call, so the entry stands ahead of anything that handling the
        // click may log.
        Note(GetName() + ".click");
        Button::OnPointerClick(e);
    }
};

// Counts drag notifications of a plain drag target.
class DragProbe : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
    ENG_COMPONENT(DragProbe)
public:
    // The height is cut to a whole number, so a drag beginning at y = 970 is logged as
    // "begin@970".
    void OnBeginDrag(PointerEventData& e) override { Note("begin@" + std::to_string(int(e.position.y))); }
    void OnDrag(PointerEventData&) override { ++drags; }
    void OnEndDrag(PointerEventData&) override { Note("end"); }
    int drags = 0;
};

class EventSystemTest : public UiTest {
protected:
    EventSystemTest() { gLog = &log; }
    // This body runs before the log member and the base fixture are destroyed, so events raised
    // while the scene is torn down do not write to a dead vector.
    ~EventSystemTest() override { gLog = nullptr; }

    // The listener keeps the name pointer and not a copy of the text, so the name must outlive the
    // button; the tests pass string literals. The Box beneath supplies the graphic that pointers
    // hit.
    TraceButton* MakeButton(const char* name, Node* parent, Vec2 pos, Vec2 size = {200, 100}) {
        auto* img = Box(name, parent, pos, size);
        auto* b = img->GetNode()->AddComponent<TraceButton>();
        b->onClick.AddListener([this, name] { ++clicks[name]; });
        return b;
    }

    std::vector<std::string> log;
    std::map<std::string, int> clicks;
};

TEST_F(EventSystemTest, ClickIsReleaseOverThePressedObjectWhileEligible) {
    auto* a = MakeButton("A", root, {0, 0});
    MakeButton("B", root, {0, 300});
    // B lies 300 above A and both are 100 high, so neither covers the other's centre.
    Vec2 pa = Centre(a->GetNode()), pb = pa + Vec2{0, 300};

    Tap(pa);
    EXPECT_EQ(clicks["A"], 1);
    EXPECT_EQ(log, (std::vector<std::string>{"A.enter", "A.down0", "A.up0", "A.click"}));

    // Pressed on A, released on B: A gets its up, nobody clicks.
    log.clear();
    // All three inputs are handled within one Frame(). No "A.enter" is expected, because pointer 0
    // still hovers over A after the tap.
    Input::FeedPointerDown(0, pa);
    Input::FeedPointerMove(0, pb);
    Input::FeedPointerUp(0, pb);
    Frame();
    EXPECT_EQ(clicks["A"], 1);
    EXPECT_EQ(clicks["B"], 0);
    // A's release carries no "!": it was still eligible for a click, and the click is missing only
    // because the pointer was over B.
    EXPECT_EQ(log, (std::vector<std::string>{"A.down0", "A.exit", "B.enter", "A.up0"}));

    // Leaving and coming back without a drag target still clicks.
    Input::FeedPointerDown(0, pa);
    // 400 above A's centre is beyond B too, which ends at 350. The move is far longer than the
    // drag threshold, yet with no drag handler the press stays eligible.
    Input::FeedPointerMove(0, pa + Vec2{0, 400});
    Input::FeedPointerMove(0, pa);
    Input::FeedPointerUp(0, pa);
    Frame();
    EXPECT_EQ(clicks["A"], 2);

    // Released outside every graphic.
    Input::FeedPointerDown(0, pa);
    Input::FeedPointerUp(0, {10, 10});
    Frame();
    EXPECT_EQ(clicks["A"], 2);
    EXPECT_EQ(events().ObjectUnderPointer(0), nullptr);
}

TEST_F(EventSystemTest, EventsBubbleToTheFirstHandlerAndFingersAreSeparate) {
    auto* b = MakeButton("Btn", root, {0, 0});
    // A label on top of the button takes no events itself.
    Box("label", b->GetNode(), {0, 0}, {100, 50});
    Vec2 p = Centre(b->GetNode());
    auto hits = events().Raycast(p);
    // Hits come front first: the label, being a child, lies over its button.
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].node->GetName(), "label");

    Input::FeedPointerDown(1, p);
    Frame();
    EXPECT_TRUE(b->IsPressed());
    // The press belongs to the button that handles it, while the raw press remembers the label
    // that was actually hit.
    EXPECT_EQ(events().GetPointerData(1)->pointerPress.Get(), b->GetNode());
    EXPECT_EQ(events().GetPointerData(1)->rawPointerPress->GetName(), "label");
    // A second finger elsewhere does not disturb the first.
    Input::FeedPointerDown(2, {10, 10});
    Input::FeedPointerUp(2, {10, 10});
    Frame();
    EXPECT_TRUE(b->IsPressed());
    Input::FeedPointerUp(1, p);
    Frame();
    EXPECT_EQ(clicks["Btn"], 1);
    // A lifted finger leaves no hover behind.
    EXPECT_FALSE(b->IsPointerInside());
    // The data of a lifted finger is dropped, so it has to be fetched again after each frame and
    // checked for null.
    EXPECT_EQ(events().GetPointerData(1), nullptr);
}

// The drag rule: a drag that starts on another object keeps the pressed one pressed until the finger lifts.
TEST_F(EventSystemTest, DragStartingElsewhereKeepsThePressAndCancelsTheClick) {
    auto* view = Box("View", root, {0, 0}, {600, 800});
    view->GetNode()->AddComponent<RectMask2D>();
    auto* scroll = view->GetNode()->AddComponent<ScrollRect>();
    scroll->horizontal = false;
    // With no limits, no inertia and no sideways motion, the content moves exactly as far as the
    // finger, which the offsets below rely on.
    scroll->movementType = ScrollRect::MovementType::Unrestricted;
    scroll->inertia = false;
    auto* content = Rect("Content", view->GetNode(), {0, 0}, {600, 2000});
    scroll->SetContent(content);
    auto* item = MakeButton("Item", content->GetNode(), {0, 0});
    Vec2 p = Centre(item->GetNode());
    Frame();

    Input::FeedPointerDown(0, p);
    Frame();
    EXPECT_TRUE(item->IsPressed());
    // Drops the enter and down entries, so that the log stays empty unless the drag start sends
    // something.
    log.clear();

    // Within the threshold nothing happens.
    Input::FeedPointerMove(0, p + Vec2{0, 6});
    Frame();
    EXPECT_FALSE(events().GetPointerData(0)->dragging);
    EXPECT_TRUE(events().GetPointerData(0)->eligibleForClick);

    Input::FeedPointerMove(0, p + Vec2{0, 40});
    Frame();
    const PointerEventData* d = events().GetPointerData(0);
    EXPECT_TRUE(d->dragging);
    EXPECT_FALSE(d->eligibleForClick);
    EXPECT_EQ(d->pointerPress.Get(), item->GetNode());
    // The item handles presses but not drags, so the search for a drag handler climbs to the view
    // with its ScrollRect. Press and drag thus have different owners.
    EXPECT_EQ(d->pointerDrag.Get(), view->GetNode());
    EXPECT_TRUE(item->IsPressed());
    // The message is evaluated only when the check fails, that is when the log has an entry, so
    // front() is not called on an empty vector.
    EXPECT_TRUE(log.empty()) << "no release at the drag start, got " << log.front();
    // The content follows from where the drag began, so it does not jump by the threshold.
    EXPECT_FLOAT_EQ(content->GetAnchoredPosition().y, 0);

    Input::FeedPointerMove(0, p + Vec2{0, 100});
    Frame();
    EXPECT_TRUE(item->IsPressed());
    // The drag began at 40 and the finger is now at 100, so the content has moved 60.
    EXPECT_FLOAT_EQ(content->GetAnchoredPosition().y, 60);

    // The finger lifts over the item (it moved with the content): up now, still no click.
    ASSERT_EQ(events().Raycast(p + Vec2{0, 100}).front().node.Get(), item->GetNode());
    Input::FeedPointerUp(0, p + Vec2{0, 100});
    Frame();
    EXPECT_FALSE(item->IsPressed());
    EXPECT_EQ(clicks["Item"], 0);
    EXPECT_EQ(std::count(log.begin(), log.end(), "Item.up0!"), 1);
    EXPECT_FALSE(scroll->IsDragging());

    // A tap without a drag still clicks.
    Tap(Centre(item->GetNode()));
    EXPECT_EQ(clicks["Item"], 1);
}

TEST_F(EventSystemTest, DragOnThePressedObjectItselfAndThreshold) {
    auto* target = Box("Target", root, {0, 0}, {400, 400});
    auto* probe = target->GetNode()->AddComponent<DragProbe>();
    Vec2 p = Centre(target->GetNode());
    Input::FeedPointerDown(0, p);
    // A move of 9 stays below the threshold and one of 10 reaches it, so the threshold itself
    // already counts as a drag.
    Input::FeedPointerMove(0, p + Vec2{0, 9});
    Frame();
    EXPECT_EQ(probe->drags, 0);
    Input::FeedPointerMove(0, p + Vec2{0, 10});
    Input::FeedPointerMove(0, p + Vec2{0, 30});
    Input::FeedPointerUp(0, p + Vec2{0, 30});
    Frame();
    // The move to 10 both begins the drag and counts as its first step, and the move to 30 is the
    // second. The release at the same point adds none.
    EXPECT_EQ(probe->drags, 2);
    EXPECT_EQ(log, (std::vector<std::string>{"begin@970", "end"}));

    events().dragThreshold = 50;
    log.clear();
    Input::FeedPointerDown(0, p);
    // This move is about 42.4 long, under the new threshold of 50, so not even a begin is logged.
    Input::FeedPointerMove(0, p + Vec2{30, 30});
    Input::FeedPointerUp(0, p + Vec2{30, 30});
    Frame();
    EXPECT_TRUE(log.empty());
}

TEST_F(EventSystemTest, EnterAndExitReachEveryObjectUpToTheCommonParent) {
    auto* panel = MakeButton("Panel", root, {0, 0}, {600, 600});
    MakeButton("Inner", panel->GetNode(), {0, 0}, {100, 100});
    Vec2 c = Centre(panel->GetNode());
    Input::FeedPointerMove(0, c + Vec2{200, 0});
    Input::FeedPointerMove(0, c);
    Input::FeedPointerMove(0, c + Vec2{200, 0});
    Input::FeedPointerMove(0, {5, 5});
    Frame();
    // Moving into Inner logs no "Panel.exit", because Panel is its parent and still holds the
    // pointer. Coming back out likewise logs no second "Panel.enter".
    EXPECT_EQ(log, (std::vector<std::string>{"Panel.enter", "Inner.enter", "Inner.exit", "Panel.exit"}));
}

TEST_F(EventSystemTest, BackKeyIsEscapeThisFrame) {
    int backs = 0;
    auto sub = events().onBackKey.Subscribe([&] { ++backs; });
    Input::FeedKeyDown(Key::Escape);
    Frame();
    EXPECT_TRUE(events().BackKeyDown());
    EXPECT_EQ(backs, 1);
    // Escape is never released here, so this frame shows that a key held down is not reported
    // again.
    Frame();
    EXPECT_FALSE(events().BackKeyDown());
    EXPECT_EQ(backs, 1);
}

// Hit tests keep what they visit between events: each change made after a first tap must still decide the next.
TEST_F(EventSystemTest, ButtonsAddedMovedReorderedHiddenOrBlockedLaterGetOrLoseTheirClicks) {
    auto* a = MakeButton("A", root, {0, 0});
    const Vec2 p = Centre(a->GetNode());
    // The panel covers the whole canvas but has no graphic, so it cannot be hit itself: the first
    // tap passes through it to A.
    Node* panel = Rect("panel", root, {0, 0}, {1080, 1920})->GetNode();
    // The steps capture these two by reference and an earlier step fills them in, so the steps
    // must run in their listed order.
    TraceButton* b = nullptr;
    CanvasGroup* group = nullptr;
    struct Step {
        const char* change;
        const char* clicked;  // empty: nobody
        std::function<void()> apply;
    };
    const std::vector<Step> steps = {
        {"first tap", "A", [] {}},
        {"B added on top", "B", [&] { b = MakeButton("B", panel, {0, 0}); }},
        {"panel moved below A", "A", [&] { panel->SetAsFirstSibling(); }},
        {"panel back on top", "B", [&] { panel->SetAsLastSibling(); }},
        {"B moved away", "A", [&] { b->GetNode()->GetComponent<RectTransform>()->SetAnchoredPosition({0, 600}); }},
        {"B moved back", "B", [&] { b->GetNode()->GetComponent<RectTransform>()->SetAnchoredPosition({0, 0}); }},
        {"B no raycast target", "A", [&] { b->GetNode()->GetComponent<Image>()->raycastTarget = false; }},
        {"B a raycast target again", "B", [&] { b->GetNode()->GetComponent<Image>()->raycastTarget = true; }},
        {"a group on the panel", "B", [&] { group = panel->AddComponent<CanvasGroup>(); }},
        {"the group stops blocking", "A", [&] { group->blocksRaycasts = false; }},
        {"the group ignores the groups above it", "A", [&] { group->ignoreParentGroups = true; }},
        {"the group blocks again", "B", [&] { group->blocksRaycasts = true; }},
        {"the group switched off", "B", [&] { group->SetEnabled(false); }},
        {"B hidden", "A", [&] { b->GetNode()->SetActive(false); }},
        {"B shown", "B", [&] { b->GetNode()->SetActive(true); }},
        {"A hidden, B destroyed", "", [&] {
             a->GetNode()->SetActive(false);
             // From here on b points to a destroyed button, so a later step may touch only A.
             Node::Destroy(b->GetNode());
         }},
        {"A shown", "A", [&] { a->GetNode()->SetActive(true); }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.change);
        step.apply();
        Frame();
        // Clicks are compared with this copy, so each step checks its own tap alone. A name not
        // clicked yet is missing from the copy and counts as 0.
        const std::map<std::string, int> before = clicks;
        Tap(p);
        for (const char* name : {"A", "B"})
            EXPECT_EQ(clicks[name] - (before.count(name) ? before.at(name) : 0), std::string(step.clicked) == name)
                << name;
    }
}

// Each canvas keeps its hit list while nothing under it changes: changes outside every canvas or under another
// canvas leave it, and the tap after each change shows whether the list it used still held. What sits above a
// node (its groups, whether a canvas is above it) is kept by the chain stamp, which only changes above it move.
TEST_F(EventSystemTest, ACanvasKeepsItsHitListUntilSomethingUnderItChanges) {
    // Three separate trees: the fixture's canvas, a second canvas under a plain holder, and a
    // world with no canvas at all. The holder gives a later step a place above canvas two but
    // outside its subtree.
    Node* holder = Node::Create("holder");
    Node* two = Node::Create("Canvas2", holder);
    Canvas* twoCanvas = two->AddComponent<Canvas>();
    Node* world = Node::Create("world");
    Node* sound = Node::Create("sound", world);
    sound->SetActive(false);
    auto* a = MakeButton("A", root, {0, 0});
    // C is at the same spot as A, so the winner of a tap also tells which canvas was in front.
    Node* c = MakeButton("C", two, {0, 0})->GetNode();
    const Vec2 p = Centre(a->GetNode());
    TraceButton* b = nullptr;
    CanvasGroup* group = nullptr;
    struct Step {
        const char* change;
        const char* clicked;  // empty: nobody
        const char* moved;    // 1, 2: that canvas's subtree stamp (its hit list is rebuilt); c: C's chain stamp
        std::function<void()> apply;
    };
    // A change can move one stamp without the others. Hiding C moves canvas two and C's chain but
    // not canvas one, while reparenting B moves both canvases, as one loses a node and the other
    // gains it.
    const std::vector<Step> steps = {
        {"first tap", "C", "", [] {}},
        {"a sound switched on outside every canvas", "C", "", [&] { sound->SetActive(true); }},
        {"a component added to it and switched off", "C", "", [&] {
             sound->AddComponent<CanvasGroup>()->SetEnabled(false);
         }},
        {"a piece made and destroyed outside", "C", "", [&] { Node::Destroy(Node::Create("piece", world)); }},
        {"C hidden", "A", "2c", [&] { c->SetActive(false); }},
        {"C shown", "C", "2c", [&] { c->SetActive(true); }},
        {"B added to canvas one", "C", "1", [&] { b = MakeButton("B", root, {0, 0}); }},
        {"canvas two switched off", "B", "2c", [&] { twoCanvas->SetEnabled(false); }},
        {"canvas two switched on", "C", "2c", [&] { twoCanvas->SetEnabled(true); }},
        {"B moved into canvas two", "B", "12", [&] { b->GetNode()->SetParent(two, false); }},
        {"a group above canvas two lets taps through", "A", "c", [&] {
             group = holder->AddComponent<CanvasGroup>();
             // The group sits above canvas two, so only the chain stamp moves. The hit list stays,
             // but its entries must now let the tap through to A.
             group->blocksRaycasts = false;
         }},
        {"the group switched off", "B", "c", [&] { group->SetEnabled(false); }},
        {"canvas two nested in canvas one", "B", "1c", [&] { holder->SetParent(root); }},
        {"canvas two sorted on its own below canvas one", "A", "", [&] {
             // Sorting moves none of the three stamps and still changes the winner, so canvas
             // order must be applied apart from the kept lists.
             twoCanvas->overrideSorting = true;
             twoCanvas->sortingOrder = -1;
         }},
        {"A hidden", "B", "1", [&] { a->GetNode()->SetActive(false); }},
        {"B destroyed inside the nested canvas", "C", "12", [&] { Node::Destroy(b->GetNode()); }},
        {"canvas two moved back out", "C", "1c", [&] { holder->SetParent(nullptr); }},
    };
    // Lets the nodes just created settle, so that building the scene is not mistaken for a change
    // made by the first step.
    Frame();
    for (const Step& step : steps) {
        SCOPED_TRACE(step.change);
        // Read before the change and compared before the tap, so only the step and its frame can
        // account for a difference. Only inequality matters, not which value is larger.
        const std::uint64_t stamps[] = {root->SubtreeStamp(), two->SubtreeStamp(), c->ChainStamp()};
        step.apply();
        Frame();
        const std::string moved = step.moved;
        EXPECT_EQ(root->SubtreeStamp() != stamps[0], moved.find('1') != std::string::npos) << "canvas one";
        EXPECT_EQ(two->SubtreeStamp() != stamps[1], moved.find('2') != std::string::npos) << "canvas two";
        EXPECT_EQ(c->ChainStamp() != stamps[2], moved.find('c') != std::string::npos) << "above C";
        const std::map<std::string, int> before = clicks;
        Tap(p);
        for (const char* name : {"A", "B", "C"})
            EXPECT_EQ(clicks[name] - (before.count(name) ? before.at(name) : 0), std::string(step.clicked) == name)
                << name;
    }
}

TEST_F(EventSystemTest, DestroyedPressTargetIsSkipped) {
    auto* b = MakeButton("Gone", root, {0, 0});
    Vec2 p = Centre(b->GetNode());
    Input::FeedPointerDown(0, p);
    Frame();
    // The target goes away between press and release. The release must find no press target left
    // and send neither an up nor a click to the dead node.
    Node::Destroy(b->GetNode());
    Frame();
    Input::FeedPointerUp(0, p);
    Frame();
    EXPECT_EQ(clicks["Gone"], 0);
    EXPECT_EQ(events().ObjectUnderPointer(0), nullptr);
}

}  // namespace
}  // namespace uitest

#pragma once
#include <deque>
#include <map>
#include <string>

#include "app/SceneSingleton.h"
#include "duel/ShowTimesInfo.h"
#include "engine/canvas/Text.h"
#include "engine/core/Handle.h"
#include "engine/scene/Node.h"
#include "engine/task/Routine.h"

// The duel's floating "+N s" texts of both sides: one queue per side, at most one text per side every
// 0.3 s in the order the bonuses were gained, pooled clones of the side's text template that go back to
// their pool about a second after they show. Each time bar sets its side's anchor and template when it is
// set up for a duel. Also a pooled merge effect by piece level. Main thread only; the waits follow the
// game clock.
class VFXManager : public SceneSingleton<VFXManager> {
    ENG_COMPONENT(VFXManager)
public:
    static constexpr float rateTime = 0.1f;      // seconds between two recycling passes
    static constexpr float waitLastText = 0.3f;  // seconds after each shown text
    static constexpr float wait = 0.05f;         // seconds between looks at an empty queue
    static constexpr float kTextLife = 1.0f;     // seconds a text stays out of its pool

    VFXManager() = default;
    VFXManager(const VFXManager& other) : SceneSingleton<VFXManager>(other) {}

    struct CD {
        eng::Handle<eng::Node> obj;
        float seconds = 0;
    };
    std::map<eng::Node*, CD> m_CD;
    std::map<int, eng::Handle<eng::Node>> particleDic;
    eng::Handle<eng::Node> serverTransParent;
    eng::Handle<eng::Text> serverShowText;
    std::deque<ShowTimesInfo> timeSeverQuene;
    eng::Handle<eng::Node> localTransParent;
    eng::Handle<eng::Text> localShowText;
    std::deque<ShowTimesInfo> timeLocalQuene;

    // The anchors and templates of the two bars, replaced at every duel.
    void SetLocal(eng::Node* parent, eng::Text* showText);
    void SetServer(eng::Node* parent, eng::Text* showText);

    // Seconds; nothing for 0 or less, or while the side's anchor or template is missing.
    void ShowAddTimeFromLocal(int time);
    void ShowAddTimeFromServer(int time);
    void ShowAddTimeFromServer(int time, eng::Node* parent, eng::Text* showText);
    // A merge effect of a piece level at a local position under parent.
    void ShowPlumoraMerge(int level, eng::Node* parent, float x, float y);
    // Back to its pool after `seconds` (the time is set again for an object tracked already).
    void AddToCD(eng::Node* obj, float seconds);
    static std::string ParticleName(int level);

protected:
    void OnInit() override;

private:
    static void Enqueue(std::deque<ShowTimesInfo>& queue, int time, eng::Node* parent, eng::Text* showText);
    void Show(const ShowTimesInfo& info);
    static eng::Routine Recycler(eng::Handle<VFXManager> self);
    static eng::Routine QueueRunner(eng::Handle<VFXManager> self, bool server);
};

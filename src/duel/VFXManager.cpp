/*
 * Shows floating bonus texts and merge effects on pooled nodes and returns them after a set time.
 * The ShowAddTime calls only queue; one QueueRunner per side takes entries out and passes them to
 * Show. Both kinds of node are registered in m_CD through AddToCD, and the Recycler routine counts
 * them down and puts them back. OnInit starts all three routines, and each holds a handle so that
 * it ends once the manager is gone.
 */
#include "duel/VFXManager.h"

#include <vector>

#include "app/ObjPoolManager.h"
#include "app/ZelmorDebug.h"
#include "engine/core/Format.h"
#include "ui/GFloatingText.h"

namespace {
// Below this a tracked time counts as run out: ten ticks of 0.1 s do not add up to exactly 1 in floats.
constexpr float kTimeEpsilon = 1e-4f;
}  // namespace

void VFXManager::OnInit() {
    m_CD.clear();
    eng::Handle<VFXManager> self(this);
    StartRoutine(Recycler(self));
    StartRoutine(QueueRunner(self, true));
    StartRoutine(QueueRunner(self, false));
}

void VFXManager::SetLocal(eng::Node* parent, eng::Text* showText) {
    localTransParent = eng::Handle<eng::Node>(parent);
    localShowText = eng::Handle<eng::Text>(showText);
}

void VFXManager::SetServer(eng::Node* parent, eng::Text* showText) {
    serverTransParent = eng::Handle<eng::Node>(parent);
    serverShowText = eng::Handle<eng::Text>(showText);
}

void VFXManager::Enqueue(std::deque<ShowTimesInfo>& queue, int time, eng::Node* parent, eng::Text* showText) {
    if (time <= 0 || !parent || !showText) return;
    queue.push_back({time, eng::Handle<eng::Node>(parent), eng::Handle<eng::Text>(showText)});
}

void VFXManager::ShowAddTimeFromLocal(int time) {
    Enqueue(timeLocalQuene, time, localTransParent.Get(), localShowText.Get());
}

void VFXManager::ShowAddTimeFromServer(int time) {
    Enqueue(timeSeverQuene, time, serverTransParent.Get(), serverShowText.Get());
}

void VFXManager::ShowAddTimeFromServer(int time, eng::Node* parent, eng::Text* showText) {
    // Uses the caller's anchor and template but the same server queue, so these texts keep the
    // order and spacing of the others.
    Enqueue(timeSeverQuene, time, parent, showText);
}

void VFXManager::Show(const ShowTimesInfo& info) {
    // The bar may have gone since the bonus was queued.
    if (!info.parent || !info.showText) return;
    ObjPoolManager* pools = ObjPoolManager::Instance();
    eng::Node* obj = pools ? pools->TakeOut(info.showText->GetNode()) : nullptr;
    if (!obj) return;
    obj->SetParent(info.parent.Get(), false);
    GFloatingText* floating = obj->GetComponent<GFloatingText>();
    // A reused clone may already carry the component, so it is added only when absent.
    if (!floating) floating = obj->AddComponent<GFloatingText>();
    floating->ShowFloating(info.time);
    AddToCD(obj, kTextLife);
}

void VFXManager::AddToCD(eng::Node* obj, float seconds) {
    if (!obj) return;
    m_CD[obj] = {eng::Handle<eng::Node>(obj), seconds};
}

std::string VFXManager::ParticleName(int level) {
    // Pads to two digits: level 7 gives "Particle_07", level 12 gives "Particle_12".
    return level < 10 ? eng::Format("Particle_0{0}", level) : eng::Format("Particle_{0}", level);
}

void VFXManager::ShowPlumoraMerge(int level, eng::Node* parent, float x, float y) {
    eng::Node* effect = nullptr;
    // A cached template whose node has been destroyed counts as missing and is loaded again.
    if (auto it = particleDic.find(level); it != particleDic.end() && it->second) effect = it->second.Get();
    ObjPoolManager* pools = ObjPoolManager::Instance();
    if (!effect) {
        const std::string name = ParticleName(level);
        effect = pools ? pools->LoadTemplate("Art/eff/" + name) : nullptr;
        if (!effect) {
            ZelmorDebug::LogError("没有找到particle:Art/eff/" + name);
            return;
        }
        particleDic[level] = eng::Handle<eng::Node>(effect);
    }
    eng::Node* obj = pools->TakeOut(effect);
    if (!obj) return;
    obj->SetParent(parent, false);
    obj->SetLocalPosition({x, y, 0});
    AddToCD(obj, kTextLife);
}

eng::Routine VFXManager::Recycler(eng::Handle<VFXManager> self) {
    while (self) {
        co_yield eng::WaitForSeconds{rateTime};
        if (!self) co_return;
        // Entries stay: putting back what is in its pool already does nothing, and a take resets the time.
        std::vector<eng::Node*> due;
        for (auto& [key, entry] : self->m_CD) {
            if (!entry.obj) continue;
            // A text with 1.0 s is lowered by ten passes to about zero and put back by the
            // eleventh, so it stays out between 1.0 and 1.1 s.
            if (entry.seconds > kTimeEpsilon)
                entry.seconds -= rateTime;
            else
                due.push_back(entry.obj.Get());
        }
        // Nodes are put back after the walk over m_CD, so nothing PutBack triggers can disturb the
        // loop.
        if (ObjPoolManager* pools = ObjPoolManager::InstanceNotAutoCreate())
            for (eng::Node* obj : due) pools->PutBack(obj);
        // The key is only an address; the handle tells whether the node still lives, and entries
        // of destroyed nodes go here.
        std::erase_if(self->m_CD, [](const auto& kv) { return !kv.second.obj; });
    }
}

eng::Routine VFXManager::QueueRunner(eng::Handle<VFXManager> self, bool server) {
    while (self) {
        // Fetched anew on each turn, because the manager may have gone during the wait.
        std::deque<ShowTimesInfo>& queue = server ? self->timeSeverQuene : self->timeLocalQuene;
        if (queue.empty()) {
            co_yield eng::WaitForSeconds{wait};
            continue;
        }
        // Copied before the pop destroys the entry. Three bonuses queued together show at about 0,
        // 0.3 and 0.6 s.
        const ShowTimesInfo info = queue.front();
        queue.pop_front();
        self->Show(info);
        co_yield eng::WaitForSeconds{waitLastText};
    }
}

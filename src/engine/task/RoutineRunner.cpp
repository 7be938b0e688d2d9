/*
 * Runs coroutines on behalf of components, with one entry per started routine. Start takes the
 * first step at once through Advance; after that Step, called in two phases of the frame, asks
 * Waiting whether the yielded wait is over and lets Advance continue. Arm records the frame and
 * target time that Waiting compares. Stopping just flags an entry; the sweep at the end of Step
 * removes flagged entries and recycles them for Start.
 */
#include "engine/task/RoutineRunner.h"

#include <algorithm>
#include <type_traits>

#include "engine/core/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace eng {

RoutineRunner::RoutineRunner(Scene& scene) : scene_(scene) {
    entries_.reserve(kSpareEntries);
    retired_.reserve(kSpareEntries);
    spares_.reserve(kSpareEntries);
    for (std::size_t i = 0; i < kSpareEntries; ++i) {
        spares_.push_back(std::make_unique<Entry>());
        spares_.back()->stack.reserve(2);
        spares_.back()->holder = std::make_shared<Routine>();
    }
}

RoutineHandle RoutineRunner::Start(Component* host, Routine routine) {
    if (!routine.Valid()) return {};
    std::unique_ptr<Entry> e;
    if (spares_.empty()) {
        e = std::make_unique<Entry>();
    } else {
        e = std::move(spares_.back());
        spares_.pop_back();
        // The stack was emptied on retirement, and id and host are set below; these three would
        // otherwise carry over from the previous routine.
        e->frame = 0;
        e->until = 0;
        e->stopped = false;
    }
    // Ids start at 1 and are not reused, so 0 can mean an empty handle and an old handle does not
    // match a recycled entry.
    e->id = nextId_++;
    e->host = Handle<Component>(host);
    e->hostPtr = host;
    if (e->holder) {
        *e->holder = std::move(routine);
        e->stack.push_back(std::move(e->holder));
    } else {
        e->stack.push_back(std::make_shared<Routine>(std::move(routine)));
    }
    // The entry's address holds even if the first step starts another routine and entries_
    // reallocates.
    Entry* raw = e.get();
    entries_.push_back(std::move(e));
    // The first step runs inside the call.
    if (!Advance(*raw)) raw->stopped = true;
    return raw->stopped ? RoutineHandle{} : RoutineHandle(raw->id);
}

void RoutineRunner::Stop(const RoutineHandle& handle) {
    // Flags without erasing, since a routine may call this while Step is walking the list.
    for (auto& e : entries_)
        if (e->id == handle.Id()) e->stopped = true;
}

void RoutineRunner::StopAll(const Component* host) {
    for (auto& e : entries_)
        if (e->hostPtr == host) e->stopped = true;
}

bool RoutineRunner::IsRunning(const RoutineHandle& handle) const {
    for (auto& e : entries_)
        if (e->id == handle.Id()) return !e->stopped;
    return false;
}

std::size_t RoutineRunner::Count() const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](auto& e) { return !e->stopped; }));
}

void RoutineRunner::Arm(Entry& e) {
    e.frame = scene_.frameCount;
    std::visit(
        [&](auto& y) {
            using Y = std::decay_t<decltype(y)>;
            // At time 10, a wait of 0.5 s gives 10.5. Negative waits count as zero, which still
            // means a later frame.
            if constexpr (std::is_same_v<Y, WaitForSeconds>)
                e.until = scene_.time + std::max(0.0f, y.seconds);
            else if constexpr (std::is_same_v<Y, WaitForSecondsRealtime>)
                e.until = scene_.realtimeSinceStartup + std::max(0.0f, y.seconds);
        },
        e.stack.back()->Current());
}

bool RoutineRunner::Advance(Entry& e) {
    while (!e.stack.empty() && !e.stopped) {
        auto top = e.stack.back();
        bool more = false;
        try {
            more = top->MoveNext();
        } catch (const std::exception& ex) {
            Log::Write(LogLevel::Exception, std::string("routine failed: ") + ex.what());
            return false;
        } catch (...) {
            Log::Write(LogLevel::Exception, "routine failed");
            return false;
        }
        // The step may have stopped its own entry; whatever it yielded is then ignored.
        if (e.stopped) return false;
        if (!more) {
            // A finished routine nothing else holds leaves its holder to the entry, for the next routine
            // started on it; its frame goes now, as it would with the holder.
            if (e.stack.size() == 1 && !e.holder && top.use_count() == 2) {
                // The two owners counted above are this stack slot and the local top, so nobody
                // else sees the routine emptied.
                e.holder = std::move(e.stack.back());
                *e.holder = Routine{};
            }
            e.stack.pop_back();  // a finished nested routine hands back to its parent at once
            continue;
        }
        if (auto* nested = std::get_if<WaitForRoutine>(&top->Current())) {
            if (nested->routine && !nested->routine->Done()) {
                // The nested routine takes its first step in this same call. A null or finished
                // one falls through to Arm, and the parent goes on in a later frame.
                e.stack.push_back(nested->routine);
                continue;
            }
        }
        Arm(e);
        return true;
    }
    return false;
}

bool RoutineRunner::Waiting(Entry& e, bool endOfFramePhase) {
    const YieldInstruction& y = e.stack.back()->Current();
    bool laterFrame = scene_.frameCount > e.frame;
    // Tested before the frame check, because this wait may end in the frame it began in.
    if (std::holds_alternative<WaitForEndOfFrameInstruction>(y)) return !endOfFramePhase;
    if (endOfFramePhase) return true;
    if (!laterFrame) return true;
    // Time waits allow 1e-6 for rounding: a target of 10.5 is due from 10.499999. An empty
    // predicate or a null or invalid task counts as due.
    return std::visit(
        [&](auto& w) -> bool {
            using W = std::decay_t<decltype(w)>;
            if constexpr (std::is_same_v<W, WaitForSeconds>)
                return scene_.time < e.until - 1e-6;
            else if constexpr (std::is_same_v<W, WaitForSecondsRealtime>)
                return scene_.realtimeSinceStartup < e.until - 1e-6;
            else if constexpr (std::is_same_v<W, WaitUntilInstruction>)
                return w.predicate && !w.predicate();
            else if constexpr (std::is_same_v<W, WaitForTask>)
                return w.task && w.task->Valid() && !w.task->IsCompleted();
            else
                return false;
        },
        y);
}

void RoutineRunner::Step(bool endOfFramePhase) {
    // Fixed up front: routines started during this pass have already taken their first step and
    // are not stepped again in it.
    std::size_t n = entries_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Entry& e = *entries_[i];
        if (e.stopped) continue;
        Component* host = e.host.Get();
        // Deactivating the host ends the routine for good; reactivating it does not resume it.
        if (!host || host->IsDestroyed() || !host->GetNode() || !host->GetNode()->ActiveInHierarchy()) {
            e.stopped = true;
            continue;
        }
        if (Waiting(e, endOfFramePhase)) continue;
        if (!Advance(e)) e.stopped = true;
    }
    // Compacts in place, keeping the start order. It also collects entries flagged by Stop or
    // during their first step.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i]->stopped)
            retired_.push_back(std::move(entries_[i]));
        else
            entries_[kept++] = std::move(entries_[i]);
    }
    entries_.resize(kept);
    // The ended routines' frames go now, outside the list: a frame's locals may start another routine.
    for (auto& e : retired_) {
        // The routine's holder stays with the entry when nothing else holds it; its frame goes first, as the
        // clear below would have taken it.
        if (!e->holder && !e->stack.empty() && e->stack.front().use_count() == 1) {
            // Applies to routines that were stopped, failed or lost their host; Advance has
            // already emptied the stack of one that finished.
            e->holder = e->stack.front();
            *e->holder = Routine{};
        }
        // Clearing keeps the vector's capacity for the next routine on this entry.
        e->stack.clear();
        e->host.Reset();
        e->hostPtr = nullptr;
    }
    for (auto& e : retired_)
        if (spares_.size() < kSpareEntries) spares_.push_back(std::move(e));
    // Frees the entries that did not fit among the 64 spares.
    retired_.clear();
}

void RoutineRunner::OnResume() { Step(false); }
void RoutineRunner::OnEndOfFrame() { Step(true); }

RoutineHandle Component::StartRoutine(Routine routine) {
    // Refused before the first step, which Start would run without looking at the host's state.
    if (!node_ || !node_->ActiveInHierarchy() || destroyed_) {
        Log::Warning(std::string("routine not started: '") + GetName() + "' is inactive");
        return {};
    }
    return node_->GetScene()->GetSystem<RoutineRunner>().Start(this, std::move(routine));
}

void Component::StopRoutine(const RoutineHandle& handle) {
    if (!node_ || !handle.Valid()) return;
    // Looks the runner up without requesting one: where there is none, there is nothing to stop.
    if (auto* r = node_->GetScene()->FindSystem<RoutineRunner>()) r->Stop(handle);
}

void Component::StopAllRoutines() {
    if (!node_) return;
    if (auto* r = node_->GetScene()->FindSystem<RoutineRunner>()) r->StopAll(this);
}

}  // namespace eng

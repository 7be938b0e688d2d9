#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/scene/SceneSystem.h"
#include "engine/task/Routine.h"

namespace eng {

class Component;

// Steps the routines hosted by components, in the resume phase (end-of-frame waits in the end-of-frame
// phase). A routine whose host is deactivated, destroyed or stopped ends without running further.
// An exception from a step is logged at exception level and ends that routine only.
class RoutineRunner final : public SceneSystem {
public:
    static constexpr int kOrder = 40;
    explicit RoutineRunner(Scene& scene);

    RoutineHandle Start(Component* host, Routine routine);
    void Stop(const RoutineHandle& handle);
    void StopAll(const Component* host);
    bool IsRunning(const RoutineHandle& handle) const;
    std::size_t Count() const;

    void OnResume() override;
    void OnEndOfFrame() override;
    void OnSceneTeardown() override { entries_.clear(); }

private:
    struct Entry {
        std::uint64_t id;
        Handle<Component> host;
        const Component* hostPtr;
        std::vector<std::shared_ptr<Routine>> stack;  // the running routine and the nested ones it waits for
        std::shared_ptr<Routine> holder;              // an empty holder kept for the next routine started here
        std::int64_t frame = 0;                       // frame of the last step
        double until = 0;
        bool stopped = false;
    };
    // Steps until a wait that is not due; false when the routine ended.
    bool Advance(Entry& e);
    bool Waiting(Entry& e, bool endOfFramePhase);
    void Arm(Entry& e);
    void Step(bool endOfFramePhase);

    Scene& scene_;
    std::vector<std::unique_ptr<Entry>> entries_;
    // Entries of ended routines (and some made ahead), with their stacks' storage and holders: starting a
    // routine then allocates at most its frame.
    static constexpr std::size_t kSpareEntries = 64;
    std::vector<std::unique_ptr<Entry>> spares_;
    std::vector<std::unique_ptr<Entry>> retired_;  // Step's list of the entries it ends
    std::uint64_t nextId_ = 1;
};

}  // namespace eng

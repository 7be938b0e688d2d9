#pragma once
#include <memory>
#include <string>
#include <utility>

#include "app/Timer_Stopwatch.h"
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"

namespace cfg {
class BuffConfigData;
}
class IBuffable;
class IBuffHandler;

// A pooled component attached to one level piece that changes what the piece does. Life of an instance:
// pooled; handed out (InitSet and OnInit on its first hand-out only); attached and running (Run); stopped
// (Stop); back in its pool (Recycle through its container). A duration buff ends itself when its stopwatch
// runs out. Per-frame work runs only while running. Main thread only.
class BuffBase : public eng::Component {
public:
    // (ok, detail): detail names the owner interface the buff needs when it does not fit.
    using SetDataResult = std::pair<bool, std::string>;

    int id() const { return id_; }
    bool isInit() const { return isInit_; }
    bool isRun() const { return isRun_; }
    const cfg::BuffConfigData* data() const { return data_; }
    bool isDuration() const { return isDuration_; }
    float duration() const { return duration_; }
    // Null while detached, or once the owner is gone.
    IBuffable* buffOwner() const;
    IBuffHandler* buffHandler() const;
    // Made on first use with duration 0.
    Timer_Stopwatch& stopwatch();

    // Attaches to an owner through AdaptedSetData; on success keeps owner and container.
    SetDataResult TrySetData(IBuffable* ibuff, IBuffHandler* ibuffHandler);
    // Once per instance: copies the row and runs OnInit.
    void InitSet(const cfg::BuffConfigData& buffConfigData);
    void Run();
    // Stop, then Recycle.
    void Finish();
    void Stop();
    // Leaves the container, which stops the buff again and puts it back in its pool.
    void Recycle();
    // Restarts the duration like Run does; nothing for a buff without duration.
    void ResetTimer();

    void Awake() override;
    void Update() override;

protected:
    BuffBase() { WantUpdate(); }
    // A clone is a fresh instance: not initialised, not running, attached to nothing.
    BuffBase(const BuffBase& other) : Component(other) { WantUpdate(); }

    virtual void OnAwake() {}
    virtual void OnInit() = 0;
    virtual SetDataResult AdaptedSetData(IBuffable* iBuff) = 0;
    virtual void OnRun() = 0;
    // Runs twice when the buff finishes itself (Stop, then the container's removal): must be harmless.
    virtual void OnFinish() = 0;
    virtual void UpdateBuff() = 0;

private:
    int id_ = 0;
    bool isInit_ = false;
    bool isRun_ = false;
    const cfg::BuffConfigData* data_ = nullptr;  // table rows outlive every buff
    bool isDuration_ = false;
    float duration_ = 0;
    IBuffable* owner_ = nullptr;
    eng::Handle<eng::Object> ownerObject_;
    IBuffHandler* handler_ = nullptr;
    eng::Handle<eng::Object> handlerObject_;
    std::unique_ptr<Timer_Stopwatch> stopwatch_;
};

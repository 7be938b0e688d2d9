/*
 * Runs one buff from its binding to an owner, through its timed run, to its removal. TrySetData
 * has to succeed before Run; Update then drives the stopwatch and UpdateBuff. When the time runs
 * out, the callback set in Awake calls Finish, which stops the buff and asks its container to
 * remove it.
 */
#include "level/BuffBase.h"

#include "config/cfg/Records.h"
#include "level/IBuffHandler.h"
#include "level/IBuffable.h"

IBuffable* BuffBase::buffOwner() const {
    if (!owner_) return nullptr;
    // An owner that is a scene object may be gone; a plain one lives as long as its user says.
    return dynamic_cast<eng::Object*>(owner_) && !ownerObject_ ? nullptr : owner_;
}

IBuffHandler* BuffBase::buffHandler() const {
    if (!handler_) return nullptr;
    return dynamic_cast<eng::Object*>(handler_) && !handlerObject_ ? nullptr : handler_;
}

Timer_Stopwatch& BuffBase::stopwatch() {
    if (!stopwatch_) stopwatch_ = std::make_unique<Timer_Stopwatch>(0.0f);
    return *stopwatch_;
}

BuffBase::SetDataResult BuffBase::TrySetData(IBuffable* ibuff, IBuffHandler* ibuffHandler) {
    // AdaptedSetData runs before the fields below are set, so buffOwner() and buffHandler() do not
    // yet reflect the new binding inside it. A refusal leaves the fields unchanged.
    SetDataResult result = AdaptedSetData(ibuff);
    if (result.first) {
        owner_ = ibuff;
        ownerObject_ = eng::Handle<eng::Object>(dynamic_cast<eng::Object*>(ibuff));
        handler_ = ibuffHandler;
        handlerObject_ = eng::Handle<eng::Object>(dynamic_cast<eng::Object*>(ibuffHandler));
    }
    return result;
}

void BuffBase::InitSet(const cfg::BuffConfigData& row) {
    isInit_ = true;
    id_ = row.Id;
    isDuration_ = row.IsDuration;
    duration_ = row.Duration;
    data_ = &row;
    stopwatch().time = duration_;
    OnInit();
}

void BuffBase::Awake() {
    eng::Handle<BuffBase> self(this);
    stopwatch().onFinish = [self] {
        if (BuffBase* b = self.Get()) b->Finish();
    };
    OnAwake();
}

void BuffBase::Run() {
    isRun_ = true;
    if (isDuration_) stopwatch().Restart();
    OnRun();
}

void BuffBase::Finish() {
    Stop();
    Recycle();
}

void BuffBase::Stop() {
    isRun_ = false;
    if (isDuration_) stopwatch().Stop();
    OnFinish();
}

void BuffBase::Recycle() {
    if (IBuffHandler* handler = buffHandler()) handler->RemoveBuff(this);
}

void BuffBase::ResetTimer() {
    if (isDuration_) stopwatch().Restart();
}

void BuffBase::Update() {
    if (!isRun_) return;
    if (isDuration_) stopwatch().Update();
    // isRun_ is tested again because the stopwatch update may have called Finish, and a buff that
    // has just ended must not get one more UpdateBuff.
    if (isRun_) UpdateBuff();
}

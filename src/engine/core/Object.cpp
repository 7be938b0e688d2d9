/*
 * Gives each object its own anchor, nulled on destruction so handles can notice, and an id from a
 * process-wide counter. While a DeferNumbers lives on the thread, new objects get id 0 until
 * TakeNumber runs.
 */
#include "engine/core/Object.h"

#include <atomic>

namespace eng {
namespace {
std::atomic<int> gNextInstanceId{1};
thread_local int tDeferring = 0;
thread_local int tUnnumbered = 0;  // made while deferring, on this thread
}  // namespace

Object::Object() : anchor_(std::make_shared<detail::Anchor>()), instanceId_(tDeferring ? 0 : gNextInstanceId++) {
    anchor_->object = this;
    if (tDeferring) ++tUnnumbered;
}

Object::Object(const Object&) : Object() {}

Object::~Object() { anchor_->object = nullptr; }

void Object::TakeNumber() {
    if (instanceId_ == 0) instanceId_ = gNextInstanceId++;
}

// Remembers the running count, so nested scopes each measure from their own start.
Object::DeferNumbers::DeferNumbers() : before_(tUnnumbered) { ++tDeferring; }
Object::DeferNumbers::~DeferNumbers() { --tDeferring; }
int Object::DeferNumbers::Made() const { return tUnnumbered - before_; }

}  // namespace eng

#include "engine/core/Object.h"

#include <atomic>

namespace eng {
namespace {
std::atomic<int> gNextInstanceId{1};
}

Object::Object() : anchor_(std::make_shared<detail::Anchor>()), instanceId_(gNextInstanceId++) {
    anchor_->object = this;
}

Object::Object(const Object&) : Object() {}

Object::~Object() { anchor_->object = nullptr; }

}  // namespace eng

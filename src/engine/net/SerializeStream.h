#pragma once
#include <cstddef>
#include <vector>

#include "engine/net/RoomValue.h"

namespace eng {

// The values of one serialization update: written by the owner's component, read by each copy's.
class SerializeStream {
public:
    explicit SerializeStream(bool writing) : writing_(writing) {}
    SerializeStream(std::vector<RoomValue> received) : values_(std::move(received)) {}

    bool IsWriting() const { return writing_; }
    bool IsReading() const { return !writing_; }
    void Send(RoomValue value) {
        if (writing_) values_.push_back(std::move(value));
    }
    // The next received value; null once none is left.
    RoomValue Receive() { return !writing_ && next_ < values_.size() ? values_[next_++] : RoomValue(); }
    std::size_t Count() const { return values_.size(); }
    std::vector<RoomValue>& Values() { return values_; }

private:
    bool writing_ = false;
    std::vector<RoomValue> values_;
    std::size_t next_ = 0;
};

}  // namespace eng

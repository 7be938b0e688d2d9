#pragma once

// Implemented by pooled components that prepare each new copy once, when the pool makes it.
class IObjInit {
public:
    virtual ~IObjInit() = default;
    virtual void Init() = 0;
};

#pragma once

// Root of the widgets that are plain objects.
class GBase {
public:
    virtual ~GBase() = default;
    virtual void Init() = 0;
    virtual void Refresh() = 0;
};

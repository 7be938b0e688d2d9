#pragma once

// Common base of the plain-object pools (no members).
class IClassPool {
public:
    virtual ~IClassPool() = default;
};

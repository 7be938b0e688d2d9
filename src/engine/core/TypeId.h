#pragma once

namespace eng {

// A small number per C++ type, handed out on first use and never reused: an index into per-class tables
// (ComponentClass), so a type asks no string compare. Stable for the process, not between processes.
int NextTypeId();

template <class T>
int TypeId() {
    static const int id = NextTypeId();
    return id;
}

}  // namespace eng

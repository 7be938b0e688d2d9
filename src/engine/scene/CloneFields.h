#pragma once
#include <iterator>
#include <tuple>
#include <type_traits>

#include "engine/core/Handle.h"
#include "engine/scene/Node.h"

namespace eng {

// A component names the fields its clone carries once, in its own body (any access):
//
//     template <class S, class V>
//     static auto Fields(S& s, V&& v) { return v(s.speed, s.target_, s.cells); }
//
// CopyFields copies them from the source (call it from a hand-written copy constructor, whose other
// members start fresh); RemapFields points every handle among them, alone or in a container, that refers
// into the cloned tree at the clone's object and leaves the others. A class whose copy is the compiler's
// lists at least its handles. Base classes list and remap their own fields.
struct CloneFields {
    template <class T>
    static void Copy(T& to, const T& from) {
        auto dst = T::Fields(to, Tie{});
        dst = T::Fields(from, Tie{});
    }

    template <class T>
    static void Remap(T& object, const CloneMap& map) {
        std::apply([&map](auto&... field) { (RemapOne(map, field), ...); }, T::Fields(object, Tie{}));
    }

private:
    struct Tie {
        template <class... F>
        auto operator()(F&... fields) const {
            return std::tie(fields...);
        }
    };

    template <class F>
    struct IsHandle : std::false_type {};
    template <class U>
    struct IsHandle<Handle<U>> : std::true_type {};

    template <class F>
    static constexpr bool HoldsHandles() {
        if constexpr (IsHandle<F>::value)
            return true;
        else if constexpr (requires(F & f) { std::begin(f); }) {
            using Element = std::remove_cvref_t<decltype(*std::begin(std::declval<F&>()))>;
            // A path iterates over paths.
            if constexpr (std::is_same_v<Element, F>)
                return false;
            else
                return HoldsHandles<Element>();
        } else {
            return false;
        }
    }

    template <class F>
    static void RemapOne(const CloneMap& map, F& field) {
        if constexpr (IsHandle<F>::value) {
            field = map.Remap(field);
        } else if constexpr (HoldsHandles<F>()) {
            for (auto& element : field) RemapOne(map, element);
        }
    }
};

template <class T>
void CopyFields(T& to, const T& from) {
    CloneFields::Copy(to, from);
}

template <class T>
void RemapFields(T& object, const CloneMap& map) {
    CloneFields::Remap(object, map);
}

}  // namespace eng

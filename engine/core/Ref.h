/*
 * Pairs a raw pointer with the instance id read when the handle was made; conversion, comparison
 * and dereferencing ask through Get() whether that id is still alive before the pointer is used.
 */
#pragma once
// A weak handle to an engine object: reads as null once the object was destroyed.

#include "engine/core/Errors.h"
#include "engine/core/Object.h"

#include <cstddef>
#include <type_traits>

namespace engine {

template <class T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : _ptr(p) {
        if (p != nullptr) _id = static_cast<const Object*>(p)->InstanceId();
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) : Ref(static_cast<T*>(o.Get())) {}

    // Only the id is tested, so the stored pointer is not followed here even when its object is
    // gone.
    T* Get() const { return (_ptr != nullptr && Object::IsAlive(_id)) ? _ptr : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const { return &Deref(Get(), "Ref"); }
    T& operator*() const { return Deref(Get(), "Ref"); }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    // Handles to two different destroyed objects compare equal, since both read as null.
    template <class U> bool operator==(const Ref<U>& o) const { return Get() == o.Get(); }
    bool operator==(const T* p) const { return Get() == p; }
    void Reset() { *this = Ref(); }

private:
    T* _ptr = nullptr;
    ObjectId _id;
};

} // namespace engine

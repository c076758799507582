#pragma once
// The enabled instances of a component kind, in the order they were (last) enabled: a kind
// that must be found every frame (the live virtual camera, the widgets a pointer might operate)
// keeps its list here instead of walking the scenes. The component enters in OnEnable and leaves
// in OnDisable and in its destructor, so the list never holds a dangling pointer.

#include <algorithm>
#include <vector>

namespace engine {

template <class T> class EnabledList {
public:
    static const std::vector<T*>& All() { return Items(); }
    // Re-entering moves it to the end.
    static void Enter(T* item) {
        std::erase(Items(), item);
        Items().push_back(item);
    }
    static void Leave(T* item) { std::erase(Items(), item); }

private:
    static std::vector<T*>& Items() {
        static std::vector<T*> items;
        return items;
    }
};

} // namespace engine

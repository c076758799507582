#pragma once
// Building the user data's list of sections: one section per type, appended in the order
// the sections are added, so that load, save and the events reach them in that order.

#include <memory>
#include <vector>

namespace game {

// Creates a T with its parameterless constructor, appends it to sections and returns it.
// SectionPtr is the list's owning pointer to the section base (unique_ptr or shared_ptr).
template <class T, class SectionPtr> T& AddSection(std::vector<SectionPtr>& sections) {
    auto section = std::make_unique<T>();
    T& added = *section;
    sections.push_back(SectionPtr(std::move(section)));
    return added;
}

} // namespace game

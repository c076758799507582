#pragma once
// Change counters of the UI. Setters that change sizes bump the layout counter, and
// setters that change only looks bump the visual one; the UI's frame update compares
// them with what it saw last, so an unchanged UI costs one walk and no rebuild.

#include <cstdint>

namespace engine::ui_detail {

void MarkLayoutDirty();
void MarkVisualDirty();
uint64_t LayoutEpoch();
uint64_t VisualEpoch();

} // namespace engine::ui_detail

#include "engine/ui/UiDirty.h"

namespace engine::ui_detail {
namespace {

// Process-wide: a counter that moves for another engine only costs a spare rebuild.
uint64_t g_layout = 1;
uint64_t g_visual = 1;

} // namespace

void MarkLayoutDirty() {
    ++g_layout;
    ++g_visual;
}

void MarkVisualDirty() {
    ++g_visual;
}

uint64_t LayoutEpoch() {
    return g_layout;
}

uint64_t VisualEpoch() {
    return g_visual;
}

} // namespace engine::ui_detail

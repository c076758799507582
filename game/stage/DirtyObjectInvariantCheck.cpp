/*
 * Goes through the span once, comparing each object's counts and remembering the ids met so far.
 * Findings are collected as text first, then logged together and returned, so the log and the
 * result hold the same lines in the same order.
 */
#include "game/stage/DirtyObjectInvariantCheck.h"

#include "engine/core/Debug.h"
#include "engine/core/Format.h"
#include "game/base/HiddenText.h"
#include "game/stage/DirtyObject.h"

#include <unordered_set>

namespace game {

namespace {
constexpr auto kColorCount = Hide("Dirty object {0}: {1} colours for {2} vertices");
constexpr auto kStartsClean = Hide("Dirty object {0}: {1} vertices start clean");
constexpr auto kNoId = Hide("Dirty object at position {0} has no id");
constexpr auto kSharedId = Hide("Dirty object {0}: the id is used twice");
} // namespace

std::vector<std::string> DirtyObjectInvariantCheck::Check(std::span<const DirtyObject* const> objects) {
    std::vector<std::string> found;
    std::unordered_set<uint32_t> ids;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        const DirtyObject* o = objects[i];
        if (o == nullptr) continue;
        const int64_t id = o->UId();
        const engine::Mesh* mesh = o->Mesh();
        const int64_t vertices = static_cast<int64_t>(o->Vertices().size());
        // A missing mesh counts as 0 colours, so the object is reported unless it has no vertices
        // either.
        const int64_t colors = mesh != nullptr ? static_cast<int64_t>(mesh->Colors().size()) : 0;
        if (colors != vertices) found.push_back(engine::Format(kColorCount.Reveal(), id, colors, vertices));
        int64_t clean = 0;
        for (const engine::Color& c : o->Colors())
            clean += c.a > 0.0f ? 0 : 1;
        if (clean > 0) found.push_back(engine::Format(kStartsClean.Reveal(), id, clean));
        // Tested before the set, so objects without an id are each named by span position rather
        // than reported as sharing one. Null entries still count towards that position.
        if (o->UId() == MapObject::kNoUId) {
            found.push_back(engine::Format(kNoId.Reveal(), static_cast<int64_t>(i)));
        } else if (!ids.insert(o->UId()).second) {
            found.push_back(engine::Format(kSharedId.Reveal(), id));
        }
    }
    for (const std::string& line : found)
        engine::Debug::LogError(line);
    return found;
}

} // namespace game

/*
 * Keeps the published settings in one shared slot; a reader's copy of the pointer keeps them alive
 * after they are replaced.
 */
#include "game/save/RemoteSaveSettings.h"

namespace game {

namespace {
std::shared_ptr<const IRemoteSaveSettings>& Slot() {
    static std::shared_ptr<const IRemoteSaveSettings> slot;
    return slot;
}
} // namespace

std::shared_ptr<const IRemoteSaveSettings> RemoteSaveSettings::Get() {
    return Slot();
}

void RemoteSaveSettings::Set(std::shared_ptr<const IRemoteSaveSettings> settings) {
    Slot() = std::move(settings);
}

void RemoteSaveSettings::Clear(const IRemoteSaveSettings* settings) {
    // The identity test keeps a publisher that withdraws late from removing its successor's
    // settings.
    if (Slot().get() == settings) Slot().reset();
}

void RemoteSaveSettings::ResetForTests() {
    Slot().reset();
}

} // namespace game

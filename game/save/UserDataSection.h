#pragma once
// The contract every part of the saved progress follows: it reads its own keys of the save
// store, writes them back (without flushing the file), reacts to the progress events and
// releases its observable values.

#include <cstdint>

namespace game {

enum class UserDataEvent : int32_t { StageClear = 0, WorldClear = 1, WorldStart = 2 };

// Anything the user data owns and releases with itself.
class IUserDataDisposable {
public:
    virtual ~IUserDataDisposable() = default;
    virtual void Dispose() = 0;
};

class IUserDataSection : public IUserDataDisposable {
public:
    virtual void Load() = 0;
    virtual void Save() = 0;
    virtual void OnEvent(UserDataEvent kind) = 0;
};

} // namespace game

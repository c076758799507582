#pragma once
// Reading a record that is saved as JSON text under one key of the key-value store.

#include "engine/serial/JsonSerializer.h"
#include "framework/core/SaveStore.h"

#include <string>
#include <string_view>

namespace game {

// The record read from the text under key; a new default T when the key is absent or its
// text is missing or empty (a key that holds another type reads as missing). A text that
// is not a valid record throws the serialiser's engine::SerializationError: the caller
// decides whether a broken record may be replaced.
template <engine::Serializable T> T LoadRecord(std::string_view key) {
    const std::string text = framework::SaveStore::GetOr(key, std::string());
    if (!text.empty()) return engine::JsonSerializer::FromJson<T>(text);
    return T{};
}

} // namespace game

#pragma once
// A check of the bit sets inside a stored record, run on the parsed text before it is read into
// the record. A bit set mends small damage by itself when it is read (missing words padded, surplus
// words dropped), but a set whose counts are out of range would be read as an empty one: in a
// record that is resumed, an emptied set silently loses progress, so the record is rejected instead.

#include "engine/serial/Json.h"

namespace game {

// Throws engine::SerializationError when any bit set found in the value (at any depth) has a flag
// count below 0 or above ChangeableBitFlag::kMaxTotalFlagNum, or any bit-set array has a category
// count below 0 or above its number of sets. Members of other types are left to the reader.
void CheckStoredBitSets(const engine::Json& value);

} // namespace game

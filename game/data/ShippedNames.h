#pragma once
// The names master rows refer to, and which of them ship with the game: the keys of the
// string tables under texts/ and the sound clips under audio/. The content check resolves
// the rows' names against them.

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// What a name in a master row refers to.
enum class NameKind {
    Text,              // a key of the localised texts
    Sound,             // a sound clip, by the name it plays under
    StageObject,       // the object of a stage
    FloorMaterial,     // the floor material of a stage
    CollectionPicture, // the picture of a collection item
    SkinIcon,          // a skin's icon in the shop
    SkinObject,        // the object a skin puts on the slime
};

// "text", "sound", "stage object"...
std::string NameKindText(NameKind kind);

struct ShippedNames {
    std::map<NameKind, std::set<std::string>> Names;
    // Every shipped text as it is written: locale -> key -> text.
    std::map<std::string, std::map<std::string, std::string>> Texts;

    bool Has(NameKind kind, std::string_view name) const;
    // Whether names of the kind are known at all: a kind made in code is known once the layer
    // that makes it has registered it (a test binary without that layer knows none).
    bool Lists(NameKind kind) const { return Names.contains(kind); }

    // Read under the assets root. Texts: the keys every shipped locale has (each
    // "<locale>.json" of texts/ holds "Locale" and "Entries", key -> text; the tables of one
    // locale add up), so no player meets a missing text; Texts keeps each locale's entries.
    // Stage objects: the stage records, every "*.json" directly in stages/, by its file name
    // without the extension. Sounds: every "*.wav" directly in
    // audio/, by its file name without the extension, as the sound catalogue registers them.
    // Then every name added as made in code. A text table that cannot be read is skipped with
    // a logged error.
    static ShippedNames FromAssets();

    // Content the game makes in code rather than ships as files (the floor materials, the
    // skins' objects): the layers that make it add its names when they register it, so the
    // content check resolves the rows against what the game really builds. Main thread.
    static void AddMadeInCode(NameKind kind, const std::vector<std::string>& names);
};

} // namespace game

#pragma once
// The names master rows refer to, and which of them ship with the game: the keys of the
// string tables under texts/ and the sound clips under audio/. The content check resolves
// the rows' names against them.

#include <map>
#include <set>
#include <string>
#include <string_view>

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

    bool Has(NameKind kind, std::string_view name) const;

    // Read under the assets root. Texts: the keys every shipped locale has (each
    // "<locale>.json" of texts/ holds "Locale" and "Entries", key -> text; the tables of one
    // locale add up), so no player meets a missing text. Sounds: every "*.wav" directly in
    // audio/, by its file name without the extension, as the sound catalogue registers them.
    // A text table that cannot be read is skipped with a logged error.
    static ShippedNames FromAssets();
};

} // namespace game

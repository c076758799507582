// The sprite list: by position (out-of-range positions give none, without an error) and by
// exact name (the first of two with the same name).

#include "game/ui/SpriteReference.h"
#include "engine/render/PixelImages.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

namespace {

// Checks the sprite list's two lookups by comparing pointers, so a different sprite with the same
// name or look would not pass. Each test builds a small table from blank sprites and asks it for
// matches and misses, and an empty table has to answer with null as well.
class SpriteReferenceTest : public testing_support::EngineFixture {
protected:
    static std::shared_ptr<const engine::Sprite> Make(const char* name) {
        return engine::Sprite::CreateBlank(name, 4, 4, engine::Color::White());
    }
};

TEST_F(SpriteReferenceTest, ByPosition) {
    const auto a = Make("icon_a");
    const auto b = Make("icon_b");
    const game::SpriteReference table({a, b, a});
    struct Case {
        int32_t position;
        const engine::Sprite* sprite;
    };
    // The same sprite sits at positions 0 and 2, so repeats are allowed. The extreme integers make
    // sure the range check itself cannot overflow.
    for (const Case c : {Case{-1, nullptr}, Case{0, a.get()}, Case{1, b.get()}, Case{2, a.get()},
                         Case{3, nullptr}, Case{INT32_MIN, nullptr}, Case{INT32_MAX, nullptr}})
        EXPECT_EQ(table.GetSprite(c.position), c.sprite) << c.position;
    EXPECT_EQ(game::SpriteReference().GetSprite(0), nullptr);
    EXPECT_EQ(log.Count(engine::LogType::Error), 0);
}

TEST_F(SpriteReferenceTest, ByExactName) {
    const auto first = Make("star");
    const auto second = Make("star");
    const auto other = Make("Star");
    // The capitalised name comes first, so a search that ignored case would return the wrong
    // sprite for the lower-case name.
    const game::SpriteReference table({other, first, second});
    EXPECT_EQ(table.FindSprite("star"), first.get());
    EXPECT_EQ(table.FindSprite("Star"), other.get());
    EXPECT_EQ(table.FindSprite("sta"), nullptr);
    EXPECT_EQ(table.FindSprite(""), nullptr);
    EXPECT_EQ(game::SpriteReference().FindSprite("star"), nullptr);
}

} // namespace

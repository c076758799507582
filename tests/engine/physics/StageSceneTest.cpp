// A stage-sized scene: 300 static floor-tile triggers and a moving cleaner sphere. Only
// the tiles the sphere overlaps are dispatched, and the grid finds the same contacts as
// a check of every pair.

#include "tests/engine/physics/PhysicsTestSupport.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <set>

using namespace engine;
using namespace physics_test;

namespace {

// Counts the contact callbacks a tile receives in the current step.
class TileProbe : public Behaviour {
public:
    TileProbe(int index, std::set<int>* touched, int* callbacks)
        : _index(index), _touched(touched), _calls(callbacks) {}

protected:
    void OnTriggerEnter(Collider&) override { Note(); }
    void OnTriggerStay(Collider&) override { Note(); }

private:
    void Note() {
        _touched->insert(_index);
        ++*_calls;
    }
    int _index;
    std::set<int>* _touched;
    int* _calls;
};

class StageSceneTest : public PhysicsTest {
protected:
    static constexpr int kColumns = 20, kRows = 15; // 300 tiles of 1.5 x 1.5
    static constexpr float kTile = 1.5f, kRadius = 0.6f;

    void BuildStage() {
        for (int r = 0; r < kRows; ++r) {
            for (int c = 0; c < kColumns; ++c) {
                const int i = r * kColumns + c;
                auto* tile =
                    Box("tile" + std::to_string(i), TileCentre(i), Vector3(kTile, 0.3f, kTile), true);
                tile->GetGameObject().AddComponent<TileProbe>(i, &touched, &callbacks);
            }
        }
        cleaner = KinematicSphere("cleaner", Vector3(0, 0.3f, 0), kRadius, true);
    }
    static Vector3 TileCentre(int i) {
        return Vector3(static_cast<float>(i % kColumns) * kTile, 0, static_cast<float>(i / kColumns) * kTile);
    }
    // The tiles whose boxes the sphere at p overlaps or touches, by plain geometry.
    static std::set<int> Expected(Vector3 p) {
        std::set<int> out;
        for (int i = 0; i < kColumns * kRows; ++i) {
            const Vector3 c = TileCentre(i);
            const float dx = std::max(std::abs(p.x - c.x) - kTile / 2, 0.0f);
            const float dy = std::max(std::abs(p.y - c.y) - 0.15f, 0.0f);
            const float dz = std::max(std::abs(p.z - c.z) - kTile / 2, 0.0f);
            if (dx * dx + dy * dy + dz * dz <= kRadius * kRadius) out.insert(i);
        }
        return out;
    }
    // Walks the sphere along a diagonal path and checks every step.
    void WalkAndCheck() {
        int checked = 0;
        for (int k = 0; k < 120; ++k) {
            // Small irrational-ish steps: positions rarely sit on a tile border.
            const Vector3 p(0.2437f * static_cast<float>(k) - 1.0f, 0.3f,
                            0.1813f * static_cast<float>(k) - 1.0f);
            cleaner->GetTransform().SetPosition(p);
            touched.clear();
            callbacks = 0;
            Step(1);
            const std::set<int> expected = Expected(p);
            EXPECT_EQ(touched, expected) << "step " << k;
            EXPECT_EQ(callbacks, static_cast<int>(expected.size())) << "step " << k;
            EXPECT_EQ(World().ContactPairCount(), static_cast<int>(expected.size())) << "step " << k;
            checked += expected.empty() ? 0 : 1;
        }
        EXPECT_GT(checked, 60); // most of the walk was over tiles
    }

    SphereCollider* cleaner = nullptr;
    std::set<int> touched;
    int callbacks = 0;
};

TEST_F(StageSceneTest, OnlyTheOverlappedTilesAreDispatched) {
    BuildStage();
    EXPECT_EQ(World().ColliderCount(), 301);
    WalkAndCheck();
}

TEST_F(StageSceneTest, TheBruteForceBaselineFindsTheSameContacts) {
    World().SetBroadPhase(PhysicsWorld::BroadPhase::BruteForce);
    BuildStage();
    WalkAndCheck();
}

TEST_F(StageSceneTest, NoTileIsTouchedWhileTheSphereIsAwayAndCellSizesAgree) {
    BuildStage();
    cleaner->GetTransform().SetPosition(Vector3(-10, 0.3f, -10));
    touched.clear();
    Step(50);
    EXPECT_TRUE(touched.empty());
    EXPECT_EQ(World().ContactPairCount(), 0);
    // Another cell size, smaller and larger than a tile, changes nothing but the cost.
    for (float cell : {0.5f, 7.0f}) {
        SCOPED_TRACE(cell);
        World().SetCellSize(cell);
        WalkAndCheck();
    }
    EXPECT_THROW(World().SetCellSize(0.0f), ArgumentOutOfRangeError);
}

} // namespace

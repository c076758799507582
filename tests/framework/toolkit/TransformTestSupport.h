/*
 * Gives the Transform tests a fixture for building objects under parents, plus comparisons that
 * allow for float rounding.
 */
#pragma once
// A headless engine with helpers to build small hierarchies and compare placements.

#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace toolkit_test {

// Each component is checked on its own, so one call can report up to three failures. They point at
// this helper, which is why looping callers add a trace.
inline void ExpectNear(engine::Vector3 actual, engine::Vector3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Same rotation (q and -q included).
inline void ExpectSameRotation(engine::Quaternion actual, engine::Quaternion expected,
                               float degrees = 0.05f) {
    EXPECT_LT(engine::Quaternion::Angle(actual, expected), degrees);
}

class TransformTest : public testing_support::EngineFixture {
protected:
    // Without a parent the object is created at the root.
    engine::GameObject* Make(std::string name, engine::GameObject* parent = nullptr) {
        return engine::GameObject::Create(std::move(name),
                                          parent != nullptr ? &parent->GetTransform() : nullptr);
    }
    // The pointer refers to the object's own Transform and must not outlive it.
    static engine::Transform* T(engine::GameObject* g) { return &g->GetTransform(); }
};

} // namespace toolkit_test

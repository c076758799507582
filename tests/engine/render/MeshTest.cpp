/*
 * Checks mesh data and who owns it. A mesh made by CreateQuad accepts colours, UVs and triangles
 * only when they fit its vertices; data that does not fit is logged and leaves the old data in
 * place, while a bad UV channel throws. The last test follows a shared mesh into a filter, which
 * clones it on the first GetMesh, and on to the renderer, which takes its bounds from the filter's
 * mesh.
 */
#include "engine/render/Mesh.h"
#include "engine/core/Errors.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "tests/engine/render/RenderTestSupport.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

class MeshTest : public render_test::RenderFixture {};

TEST_F(MeshTest, AQuadLiesFlatWithItsUvsAndTakesVertexColours) {
    auto quad = Mesh::CreateQuad(1.5f, 1.5f);
    ASSERT_EQ(quad->Vertices().size(), 4u);
    for (int k = 0; k < 4; ++k) {
        const Vector3 v = quad->Vertices()[static_cast<std::size_t>(k)];
        // The corners run along x first and then along z, centred on the origin: k = 1 gives
        // (0.75, 0, -0.75) with UV (1, 0).
        EXPECT_EQ(v, Vector3(((k % 2) - 0.5f) * 1.5f, 0, ((k / 2) - 0.5f) * 1.5f));
        EXPECT_EQ(quad->UVs(0)[static_cast<std::size_t>(k)], Vector2(float(k % 2), float(k / 2)));
    }
    EXPECT_TRUE(quad->IsFlat());
    EXPECT_EQ(quad->GetBounds().size, Vector3(1.5f, 0, 1.5f));
    EXPECT_EQ(quad->Triangles().size(), 6u);

    const Color colors[] = {Color::Red(), Color::Green(), Color::Blue(), Color::White()};
    quad->SetColors(colors);
    EXPECT_EQ(quad->Colors()[2], Color::Blue());
    // A tile's UVs as its set-up writes them: offset by where it lies in the texture.
    const Vector2 uvs[] = {{0.1f, 0}, {0.175f, 0}, {0.1f, 0.075f}, {0.175f, 0.075f}};
    quad->SetUVs(0, uvs);
    EXPECT_EQ(quad->UVs(0)[3], Vector2(0.175f, 0.075f));
    // A channel that was never written reads as empty and does not fail.
    EXPECT_TRUE(quad->UVs(1).empty());
}

TEST_F(MeshTest, DataOfTheWrongLengthIsLoggedAndIgnored) {
    auto quad = Mesh::CreateQuad(1, 1);
    const Color three[] = {Color::Red(), Color::Red(), Color::Red()};
    quad->SetColors(three);
    EXPECT_TRUE(quad->Colors().empty());
    const Vector2 two[] = {{0, 0}, {1, 1}};
    quad->SetUVs(0, two);
    EXPECT_EQ(quad->UVs(0).size(), 4u);
    // Index 9 is past the four vertices. The whole list is refused, valid indices included, so the
    // quad's six stay.
    const int outOfRange[] = {0, 1, 9};
    quad->SetTriangles(outOfRange);
    EXPECT_EQ(quad->Triangles().size(), 6u);
    // One error for each of the three refused calls above.
    EXPECT_EQ(log.Count(LogType::Error), 3);
    EXPECT_THROW(quad->SetUVs(8, two), ArgumentOutOfRangeError);
    EXPECT_THROW(quad->UVs(-1), ArgumentOutOfRangeError);
    // New vertices drop colours and UVs that no longer match.
    const Vector3 tri[] = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}};
    quad->SetVertices(tri);
    EXPECT_TRUE(quad->UVs(0).empty());
    EXPECT_TRUE(quad->Triangles().empty()); // index 3 would reach past the three vertices
}

TEST_F(MeshTest, GetMeshGivesTheObjectItsOwnCopy) {
    std::shared_ptr<const Mesh> shared = Mesh::CreateQuad(1.5f, 1.5f);
    auto* g = GameObject::Create("tile");
    auto* filter = g->AddComponent<MeshFilter>();
    filter->SetSharedMesh(shared);
    EXPECT_EQ(filter->SharedMesh(), shared.get());
    // The first call clones the shared mesh and makes the clone the filter's mesh; the next call
    // returns the same one. Writing UVs to it therefore leaves other users of the shared quad
    // alone.
    Mesh& own = filter->GetMesh();
    EXPECT_NE(&own, shared.get());
    EXPECT_EQ(&filter->GetMesh(), &own);
    EXPECT_EQ(filter->SharedMesh(), &own);
    const Vector2 uvs[] = {{0, 0}, {2, 0}, {0, 2}, {2, 2}};
    own.SetUVs(0, uvs);
    EXPECT_EQ(shared->UVs(0)[1], Vector2(1, 0));
    // A renderer's bounds come from the drawn mesh, moved by the transform.
    auto* r = g->AddComponent<MeshRenderer>();
    g->GetTransform().SetPosition({3, 0, 4});
    EXPECT_EQ(r->GetBounds().center, Vector3(3, 0, 4));
    EXPECT_EQ(r->GetBounds().size, Vector3(1.5f, 0, 1.5f));
    // Without a filter there is nothing to draw.
    auto* bare = GameObject::Create("bare")->AddComponent<MeshRenderer>();
    EXPECT_EQ(bare->DrawnMesh(), nullptr);
}

} // namespace

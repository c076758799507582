/*
 * Small graphs of relay points are built from game objects, and the routes found between them are
 * compared point by point. Links are directed and kept in order in each point's neighbour list,
 * which decides between routes of equal length. The result is an optional list that starts with
 * the start point, and it is empty of value only when there is no start.
 */
#include "game/common/RouteRelayPoint.h"

#include "engine/core/Kernel.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace {

using game::RouteFinder;
using game::RouteRelayPoint;
using Route = std::vector<RouteRelayPoint*>;

class RouteFinderTest : public testing_support::EngineFixture {
protected:
    RouteRelayPoint* Point(const std::string& name, engine::Vector3 at = {}) {
        auto* go = engine::GameObject::Create(name);
        go->GetTransform().SetPosition(at);
        return go->AddComponent<RouteRelayPoint>();
    }
    // Replaces the whole neighbour list, so linking a point again drops its earlier links. Null
    // entries are kept in the list on purpose, to test how they are handled.
    static void Link(RouteRelayPoint* from, std::initializer_list<RouteRelayPoint*> to) {
        std::vector<engine::Ref<RouteRelayPoint>> list;
        for (RouteRelayPoint* p : to)
            list.emplace_back(p);
        from->SetNearbyPointList(std::move(list));
    }
};

// Both ways from A to D take two hops. A lists B before C, so the route runs through B until the
// list is turned round, while D lists C first and goes back through C.
TEST_F(RouteFinderTest, TheFewestHopsWinAndTiesFollowTheListOrder) {
    auto *a = Point("A"), *b = Point("B"), *c = Point("C"), *d = Point("D");
    Link(a, {b, c});
    Link(b, {a, d});
    Link(c, {a, d});
    Link(d, {c, b});
    EXPECT_EQ(a->FindRoute(d), (Route{a, b, d}));
    EXPECT_EQ(d->FindRoute(a), (Route{d, c, a}));
    Link(a, {c, b});
    EXPECT_EQ(a->FindRoute(d), (Route{a, c, d}));
}

TEST_F(RouteFinderTest, AShorterPathFoundLaterBeatsALongerOneFoundFirst) {
    // A lists the long way round first: A-B-C-D-G against A-E-G.
    auto *a = Point("A"), *b = Point("B"), *c = Point("C"), *d = Point("D"), *e = Point("E"), *g = Point("G");
    Link(a, {b, e});
    Link(b, {c});
    Link(c, {d});
    Link(d, {g});
    Link(e, {g});
    EXPECT_EQ(RouteFinder::FindRoute(a, g), (Route{a, e, g}));
}

TEST_F(RouteFinderTest, TheStartAsGoalIsARouteOfOnePoint) {
    auto *a = Point("A"), *b = Point("B");
    Link(a, {b});
    Link(b, {a});
    EXPECT_EQ(RouteFinder::FindRoute(a, a), (Route{a}));
}

TEST_F(RouteFinderTest, AOneWayLinkIsFollowedOnlyItsOwnWay) {
    auto *a = Point("A"), *b = Point("B");
    Link(a, {b});
    EXPECT_EQ(a->FindRoute(b), (Route{a, b}));
    // B has no link to A, so the goal is not reached and the route holds the start alone. A caller
    // has to look at the last point to know whether the goal was reached.
    EXPECT_EQ(b->FindRoute(a), (Route{b}));
}

TEST_F(RouteFinderTest, AnUnreachableGoalLeavesTheWalkerAtTheStart) {
    auto *a = Point("A"), *b = Point("B"), *c = Point("C"), *d = Point("D");
    Link(a, {b});
    // Cycles and self-links must not keep the search running, and C and D form an island that A
    // cannot enter.
    Link(b, {a, b}); // a point listing itself
    Link(c, {d});
    Link(d, {c});
    EXPECT_EQ(RouteFinder::FindRoute(a, d), (Route{a}));
    EXPECT_EQ(log.Count(engine::LogType::Error), 0);
}

TEST_F(RouteFinderTest, MissingPointsAreErrorsOrSkipped) {
    auto *a = Point("A"), *b = Point("B"), *c = Point("C");
    // A missing start gives no route at all, whereas a missing goal still gives the start. Both
    // are logged as errors, unlike a goal that exists but cannot be reached.
    EXPECT_EQ(RouteFinder::FindRoute(nullptr, a), std::nullopt);
    EXPECT_TRUE(log.Contains("start point is missing"));
    EXPECT_EQ(RouteFinder::FindRoute(a, nullptr), (Route{a}));
    EXPECT_TRUE(log.Contains("goal point is missing"));

    // A neighbour that is gone, or was never assigned, is passed over.
    Link(a, {nullptr, b, c});
    Link(c, {a});
    // The step lets the destruction finish before the search. B is listed ahead of C, so the route
    // is right only if the dead entry is skipped.
    engine::Object::Destroy(&b->GetGameObject());
    Step();
    EXPECT_EQ(a->FindRoute(c), (Route{a, c}));
}

// The check walks A's neighbours and appends A to those that do not list it. B held only C, so A
// lands at index 1, and a second run finds nothing to add.
TEST_F(RouteFinderTest, TheAuthoringCheckAddsTheMissingBackLinksOnce) {
    auto *a = Point("A"), *b = Point("B"), *c = Point("C");
    Link(b, {c});
    Link(c, {a});
    Link(a, {b, nullptr, c});
    a->LinkNeighboursBack();
    ASSERT_EQ(b->NearbyPointList().size(), 2u);
    EXPECT_EQ(b->NearbyPointList()[1].Get(), a);
    EXPECT_EQ(c->NearbyPointList().size(), 1u) << "C already listed A";
    a->LinkNeighboursBack();
    EXPECT_EQ(b->NearbyPointList().size(), 2u);

    // B is already listed, so the size stays 3, a count that includes the null entry.
    a->AddNearbyPoint(b);
    EXPECT_EQ(a->NearbyPointList().size(), 3u);
    EXPECT_TRUE(a->IsIncludedInNearbyPoints(c));
    EXPECT_FALSE(c->IsIncludedInNearbyPoints(b));
}

} // namespace

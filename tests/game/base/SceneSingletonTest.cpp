/*
 * Checks how a per-type scene singleton gets registered, looked up, replaced and lost.
 * Registration happens in two ways: CreateInstance registers at once, whereas a component placed
 * by hand is registered by the first Instance lookup that finds it. ExistsInstance reports the
 * registration without searching. Destruction is completed by Step, so the tests step before they
 * look at what is left, and the log shared through the fixture counts the warnings from failed
 * lookups.
 */
#include "game/base/SceneSingleton.h"

#include "engine/core/Kernel.h"
#include "game/base/TypeName.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace singleton_test {

// Each test uses its own types: the registration of a type lives for the whole process.
class Lonely final : public game::SceneSingleton<Lonely> {};
class Placed final : public game::SceneSingleton<Placed> {};
class Created final : public game::SceneSingleton<Created> {};
class Replaced final : public game::SceneSingleton<Replaced> {};
class Woken final : public game::SceneSingleton<Woken> {
public:
    int awakeCalls = 0;

protected:
    // The base Awake has to be called explicitly because this override hides it; the counter then
    // shows how many times Awake ran on this component.
    void Awake() override {
        SceneSingleton<Woken>::Awake();
        ++awakeCalls;
    }
};
class First final : public game::SceneSingleton<First> {};
class Second final : public game::SceneSingleton<Second> {};

} // namespace singleton_test

namespace {

using namespace singleton_test;

class SceneSingletonTest : public testing_support::EngineFixture {
protected:
    // Adds the component to a new object directly, bypassing CreateInstance, so the type stays
    // unregistered until a lookup.
    template <class T> T* Place(const std::string& name) {
        return engine::GameObject::Create(name)->AddComponent<T>();
    }
    int Warnings() const { return log.Count(engine::LogType::Warning); }
};

TEST_F(SceneSingletonTest, LookupWithoutAnyComponentWarnsEveryTimeWithTheTypeName) {
    EXPECT_EQ(Lonely::Instance(), nullptr);
    EXPECT_EQ(Lonely::Instance(), nullptr);
    // Two failed lookups give two warnings: a miss is neither remembered nor silenced.
    EXPECT_EQ(Warnings(), 2);
    EXPECT_TRUE(log.Contains("singleton_test::Lonely"));
    EXPECT_FALSE(Lonely::ExistsInstance());
}

TEST_F(SceneSingletonTest, ExistsOnlyAfterALookupRegisteredThePlacedComponent) {
    auto* placed = Place<Placed>("placed");
    EXPECT_FALSE(Placed::ExistsInstance()) << "no search before a lookup";
    EXPECT_EQ(Placed::Instance(), placed);
    EXPECT_TRUE(Placed::ExistsInstance());
    EXPECT_EQ(Warnings(), 0);

    // Destroyed: reads as absent, and the next lookup searches again.
    engine::Object::Destroy(placed);
    Step();
    EXPECT_FALSE(Placed::ExistsInstance());
    auto* another = Place<Placed>("another");
    EXPECT_EQ(Placed::Instance(), another);
}

TEST_F(SceneSingletonTest, CreateInstanceTwiceLeavesTwoObjectsAndOnlyTheSecondKeepsItsComponent) {
    Created::CreateInstance();
    Created* first = Created::Instance();
    ASSERT_NE(first, nullptr);
    // Fetched while the component is alive, since first must not be dereferenced after the destroy
    // pass. The object itself survives and can still be queried.
    engine::GameObject* firstObject = &first->GetGameObject();
    const std::string name = game::TypeName<Created>();
    EXPECT_EQ(name, "singleton_test::Created");
    EXPECT_EQ(firstObject->Name(), name);

    Created::CreateInstance();
    Created* second = Created::Instance();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    Step(); // the destroy pass

    auto objects = engine::SceneManager::GetActiveScene().GetRootGameObjects();
    int named = 0;
    for (auto* o : objects)
        named += o->Name() == name ? 1 : 0;
    // Replacement removes the component but leaves its object in the scene, so two root objects
    // carry the type name.
    EXPECT_EQ(named, 2);
    EXPECT_EQ(firstObject->GetComponent<Created>(), nullptr) << "the first lost its component";
    EXPECT_EQ(second->GetGameObject().GetComponent<Created>(), second);
    EXPECT_EQ(Created::Instance(), second);
    EXPECT_EQ(Warnings(), 0);
}

TEST_F(SceneSingletonTest, ANewcomerDestroysTheRegisteredOneAndStaysUnregistered) {
    auto* older = Place<Replaced>("older");
    engine::GameObject* olderObject = &older->GetGameObject();
    ASSERT_EQ(Replaced::Instance(), older);
    auto* newer = Place<Replaced>("newer");
    Step();
    EXPECT_EQ(olderObject->GetComponent<Replaced>(), nullptr) << "only the component goes";
    // Adding newer destroys older without taking its place, which leaves the type unregistered
    // until the lookup below searches the scene and finds newer.
    EXPECT_FALSE(Replaced::ExistsInstance()) << "the newer did not register itself";
    EXPECT_EQ(Replaced::Instance(), newer);
}

TEST_F(SceneSingletonTest, SeveralCreatedWhileNoneIsRegisteredAllRemain) {
    auto* a = Place<Woken>("a");
    auto* b = Place<Woken>("b");
    Step();
    EXPECT_EQ(a->awakeCalls, 1) << "a derived Awake runs after the base one, once";
    EXPECT_EQ(b->awakeCalls, 1);
    Woken* found = Woken::Instance();
    // With nothing registered, neither newcomer destroys the other, and the test does not fix
    // which of the two the search returns.
    EXPECT_TRUE(found == a || found == b);
    EXPECT_NE(a->GetGameObject().GetComponent<Woken>(), nullptr);
    EXPECT_NE(b->GetGameObject().GetComponent<Woken>(), nullptr);
}

TEST_F(SceneSingletonTest, EachTypeHasItsOwnRegistration) {
    First::CreateInstance();
    // True without a prior Instance call, unlike a component placed by hand.
    EXPECT_TRUE(First::ExistsInstance());
    EXPECT_FALSE(Second::ExistsInstance());
    // A failed lookup must not stand in the way of creating the instance afterwards.
    EXPECT_EQ(Second::Instance(), nullptr);
    Second::CreateInstance();
    Step();
    EXPECT_TRUE(First::ExistsInstance()) << "creating a Second destroys no First";
    EXPECT_NE(First::Instance(), nullptr);
    EXPECT_NE(Second::Instance(), nullptr);
}

} // namespace

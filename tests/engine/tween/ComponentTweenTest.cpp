// Tweens of other modules' components (fades, colours, volumes, anchors), shown on small
// stand-ins with the same property names.

#include "tests/engine/tween/TweenTestSupport.h"

#include "engine/core/Component.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace tween_test;

namespace {

class FakeGroup : public Behaviour {
public:
    float Alpha() const { return _alpha; }
    void SetAlpha(float a) { _alpha = a; }

private:
    float _alpha = 1;
};

// It has no separate alpha property, so a fade has to read the colour, change its alpha and write
// the whole colour back.
class FakeGraphic : public Behaviour {
public:
    engine::Color GetColor() const { return _color; }
    void SetColor(engine::Color c) { _color = c; }

private:
    engine::Color _color = engine::Color::White();
};

class FakeRect : public Component {
public:
    Vector2 AnchoredPosition() const { return _position; }
    void SetAnchoredPosition(Vector2 v) { _position = v; }
    Vector2 AnchorMin() const { return _min; }
    void SetAnchorMin(Vector2 v) { _min = v; }
    Vector2 AnchorMax() const { return _max; }
    void SetAnchorMax(Vector2 v) { _max = v; }

private:
    Vector2 _position{10, 20};
    Vector2 _min{0, 0};
    Vector2 _max{1, 1};
};

// Not an engine object: nothing to die with, so it is never a tween's target.
struct FakeSource {
    float Volume() const { return volume; }
    void SetVolume(float v) { volume = v; }
    float volume = 0;
};

// Sixteen steps make 0.25 s here, so a step is 1/64 s. Binary floats hold such times exactly,
// which is why the half-way values can be compared with EXPECT_EQ.
TEST_F(TweenTest64, ComponentTweensMoveTheirPropertyToItsEnd) {
    GameObject* g = GameObject::Create("view");
    auto* group = g->AddComponent<FakeGroup>();
    auto* faded = g->AddComponent<FakeGraphic>();
    // A second graphic, because a fade and a colour tween on the same one would both write its
    // alpha.
    auto* tinted = GameObject::Create("tinted")->AddComponent<FakeGraphic>();
    auto* rect = g->AddComponent<FakeRect>();
    auto* anchors = GameObject::Create("anchors")->AddComponent<FakeRect>();
    FakeSource source;
    std::vector<Tween> tweens{
        Tweens::Fade(*group, 0.0f, 0.5f),
        Tweens::Fade(*faded, 0.25f, 0.5f),
        Tweens::Color(*tinted, engine::Color(1, 0, 0, 0.5f), 0.5f),
        Tweens::Volume(source, 1.0f, 0.5f),
        Tweens::AnchorPosX(*rect, 30.0f, 0.5f),
        Tweens::AnchorMin(*anchors, Vector2(0.5f, 0.25f), 0.5f),
        Tweens::AnchorMax(*anchors, Vector2(0.75f, 0.5f), 0.5f),
    };
    // The default ease is OutQuad, which would already be at 0.75 of the way at half time.
    for (Tween& t : tweens)
        t.SetEase(Ease::Linear);

    Step(16); // 0.25 s: half way
    EXPECT_EQ(group->Alpha(), 0.5f);
    // Half way from 1 to 0.25 is 1 - 0.75 * 0.5 = 0.625. The tint's alpha goes from 1 to 0.5 and
    // so stands at 0.75.
    EXPECT_EQ(faded->GetColor().a, 0.625f);
    EXPECT_EQ(tinted->GetColor(), engine::Color(1, 0.5f, 0.5f, 0.75f));
    EXPECT_EQ(source.volume, 0.5f);
    // x is half way from 10 to 30; y keeps its starting 20.
    EXPECT_EQ(rect->AnchoredPosition(), Vector2(20, 20));
    // Changes made meanwhile to what a tween does not move are kept.
    faded->SetColor(engine::Color(0, 1, 0, faded->GetColor().a));
    rect->SetAnchoredPosition(Vector2(rect->AnchoredPosition().x, -5));

    Step(16); // 0.5 s: the end
    for (const Tween& t : tweens)
        EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(group->Alpha(), 0.0f);
    // Red, green and blue come from the change made half way, and only alpha from the tween. A
    // tween that wrote back the whole colour it saw at its start would bring white back; the same
    // holds for y = -5 in the position below.
    EXPECT_EQ(faded->GetColor(), engine::Color(0, 1, 0, 0.25f));
    EXPECT_EQ(tinted->GetColor(), engine::Color(1, 0, 0, 0.5f));
    EXPECT_EQ(source.volume, 1.0f);
    EXPECT_EQ(rect->AnchoredPosition(), Vector2(30, -5));
    EXPECT_EQ(anchors->AnchorMin(), Vector2(0.5f, 0.25f));
    EXPECT_EQ(anchors->AnchorMax(), Vector2(0.75f, 0.5f));
}

// Runs the same two tweens twice and ends them early, once through the object's destruction and
// once through KillAll. Either way both must be killed without completing.
TEST_F(TweenTest, ComponentTweensEndWithTheirComponent) {
    struct Case {
        const char* name;
        bool destroyObject; // else KillAll on the object
    };
    for (Case k : {Case{"object destroyed", true}, Case{"KillAll on the object", false}}) {
        GameObject* g = GameObject::Create("popup");
        auto* group = g->AddComponent<FakeGroup>();
        auto* rect = g->AddComponent<FakeRect>();
        auto fade = std::make_shared<Counts>();
        auto slide = std::make_shared<Counts>();
        Tween a = Track(Tweens::Fade(*group, 0.0f, 0.5f), fade);
        Tween b = Track(Tweens::AnchorPosY(*rect, 100.0f, 0.5f), slide);
        // Five steps are well short of the 0.5 s duration, so both tweens are still running when
        // they are ended.
        Step(5);
        if (k.destroyObject) {
            Object::Destroy(g);
        } else {
            // The tweens target two components, yet the call on their object finds both and
            // returns how many it killed.
            EXPECT_EQ(Tweens::KillAll(*g), 2) << k.name;
        }
        // Sixty steps outlast the 0.5 s tweens, so one that had survived would complete and show
        // up in the counts below.
        Step(60); // freed memory is never written to (the sanitizer build would tell)
        EXPECT_FALSE(a.IsActive()) << k.name;
        EXPECT_FALSE(b.IsActive()) << k.name;
        EXPECT_EQ(fade->completes + slide->completes, 0) << k.name;
        EXPECT_EQ(fade->kills + slide->kills, 2) << k.name;
        // Only this case may still read group, because the other one has destroyed its object. An
        // alpha above 0 shows that a kill leaves the value where it was and doesn't jump to the
        // end.
        if (!k.destroyObject) {
            EXPECT_GT(group->Alpha(), 0.0f) << k.name;
            Object::Destroy(g);
            Step();
        }
    }
}

} // namespace

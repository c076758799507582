/*
 * Checks pointer dragging, first on the view alone and then through the controller attached to a
 * target, as well as the frame rate label and the grayscale render effect. The drag tests call the
 * pointer hooks directly and compare the raised events, in order, with a call log. The grayscale
 * tests run whole frames instead and note, as each camera finishes rendering, whether it carried
 * the effect's pass. Handlers write into fixture members, so the fixtures dispose their
 * subscriptions on destruction.
 */
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderPipeline.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/services/ColliderVisualizer.h"
#include "game/services/DragController.h"
#include "game/services/DraggableView.h"
#include "game/services/FPSCounter.h"
#include "game/services/GrayScale.h"
#include "tests/engine/render/RenderTestSupport.h"
#include "tests/game/services/ServicesFixture.h"

#include <gtest/gtest.h>

using namespace game;

namespace {

// The view tests leave the position at zero and look at the id alone; the controller tests need
// the position, in screen pixels.
engine::PointerEventData Pointer(int id, float x = 0, float y = 0) {
    engine::PointerEventData e;
    e.PointerId = id;
    e.Position = {x, y};
    return e;
}

class DraggableViewTest : public services_test::ServicesFixture {
protected:
    DraggableViewTest() {
        go = engine::GameObject::Create("Draggable");
        go->AddComponent<engine::BoxCollider>();
        view = go->AddComponent<DraggableView>();
        // The flag decides whether SetWorldPosition keeps the object's present depth; with false
        // the given z is written too.
        view->Setup(false);
        subs.push_back(
            view->OnHoldEvent.Add([this](engine::Vector2) { calls.Add("hold:" + std::to_string(last)); }));
        subs.push_back(
            view->OnDragEvent.Add([this](engine::Vector2) { calls.Add("drag:" + std::to_string(last)); }));
        subs.push_back(view->OnReleaseEvent.Add(
            [this](engine::Vector2) { calls.Add("release:" + std::to_string(last)); }));
    }
    ~DraggableViewTest() override {
        for (auto& s : subs)
            s.Dispose();
    }
    void Down(int id) {
        last = id;
        auto e = Pointer(id);
        view->OnPointerDown(e);
    }
    void Move(int id) {
        last = id;
        auto e = Pointer(id);
        view->OnDrag(e);
    }
    void Up(int id) {
        last = id;
        auto e = Pointer(id);
        view->OnPointerUp(e);
    }

    engine::GameObject* go = nullptr;
    DraggableView* view = nullptr;
    testing_support::CallLog calls;
    std::vector<engine::Subscription> subs;
    // Id of the pointer whose hook is being called. The view's events carry a position but no id,
    // so Down, Move and Up set this before the call and the handlers add it to the logged name.
    int last = 0;
};

TEST_F(DraggableViewTest, OnePointerIsFollowedFromItsPressToItsRelease) {
    // Pointer 3 takes the hold, so the press, move and release of pointer 4 log nothing. Only the
    // release of 3 ends the hold and brings the held id back to 0.
    Down(3);
    Down(4);
    Move(4);
    Move(3);
    Up(4);
    Up(3);
    EXPECT_EQ(calls.calls, (std::vector<std::string>{"hold:3", "drag:3", "release:3"}));
    EXPECT_EQ(view->HeldPointer(), 0);
}

TEST_F(DraggableViewTest, PointerZeroMeansNoneSoASecondPressTakesOver) {
    // This press raises a hold but stores id 0, which reads as no pointer held, so the press of 1
    // is accepted as well. The release of 0 then does not match the held 1 and raises nothing.
    Down(0);
    Down(1);
    Up(0);
    EXPECT_EQ(calls.calls, (std::vector<std::string>{"hold:0", "hold:1"}));
    EXPECT_EQ(view->HeldPointer(), 1);
}

TEST_F(DraggableViewTest, MovesKeepDepthWhenAskedAndResizeTheCollider) {
    // Depth 7 differs from the requested 3, so the two modes give different results: z stays 7
    // after Setup(true) and becomes 3 after Setup(false).
    go->GetTransform().SetPosition({0, 0, 7});
    view->Setup(true);
    view->SetWorldPosition({1, 2, 3});
    EXPECT_EQ(go->GetTransform().Position(), engine::Vector3(1, 2, 7));
    view->Setup(false);
    view->SetWorldPosition({1, 2, 3});
    EXPECT_EQ(go->GetTransform().Position(), engine::Vector3(1, 2, 3));
    // SetColliderSize takes width and height only, so the collider's z is read beforehand and must
    // come out unchanged.
    const float depth = go->GetComponent<engine::BoxCollider>()->Size().z;
    view->SetColliderSize({4, 5});
    EXPECT_EQ(go->GetComponent<engine::BoxCollider>()->Size(), engine::Vector3(4, 5, depth));
}

// A controller over an orthographic main camera of half-height 5 on a 1080 × 1920 screen.
class DragControllerTest : public services_test::ServicesFixture {
protected:
    DragControllerTest() {
        auto* cam = engine::GameObject::Create("Main Camera");
        // The controller is not handed this camera; the tag is what marks it as the main one.
        cam->SetTag("MainCamera");
        cam->GetTransform().SetPosition({0, 0, -10});
        camera = cam->AddComponent<engine::Camera>();
        camera->SetOrthographic(true);
        target = engine::GameObject::Create("Target");
        target->AddComponent<engine::BoxCollider>();
        controller.Attach(*target);
        subs.push_back(controller.HoldEvent.Add([this](engine::Vector2) { calls.Add("hold"); }));
        subs.push_back(controller.DragEvent.Add([this](engine::Vector2 p) {
            calls.Add("drag");
            dragged = p;
        }));
        subs.push_back(controller.ReleaseEvent.Add([this](engine::Vector2) { calls.Add("release"); }));
        subs.push_back(controller.HeldReleaseEvent.Add([this] { calls.Add("held"); }));
    }
    ~DragControllerTest() override {
        for (auto& s : subs)
            s.Dispose();
    }
    // Calls the given hook on the view the controller made, so Attach must have run. It sends
    // pointer 1 because id 0 would read as no pointer.
    void Send(void (DraggableView::*hook)(engine::PointerEventData&), float x, float y) {
        auto e = Pointer(1, x, y);
        (controller.View()->*hook)(e);
    }

    engine::Camera* camera = nullptr;
    engine::GameObject* target = nullptr;
    DragController controller;
    testing_support::CallLog calls;
    std::vector<engine::Subscription> subs;
    engine::Vector2 dragged;
};

TEST_F(DragControllerTest, WithoutFollowingNothingMovesAndNoDragIsRaised) {
    Send(&DraggableView::OnPointerDown, 540, 960);
    Send(&DraggableView::OnDrag, 800, 960);
    Send(&DraggableView::OnPointerUp, 800, 960);
    EXPECT_EQ(calls.calls, (std::vector<std::string>{"hold", "release"}));
    EXPECT_EQ(target->GetTransform().Position(), engine::Vector3(0, 0, 0));
}

TEST_F(DragControllerTest, FollowingMovesTheObjectToTheWorldPoint) {
    controller.SetFollow(true);
    Send(&DraggableView::OnPointerDown, 540, 960);
    // The press was at the middle of the screen and this is a corner. With half-height 5 the
    // corner lies 5 units from the middle in y and 5 × 1080 / 1920 = 2.8125 in x.
    Send(&DraggableView::OnDrag, 1080, 1920);
    EXPECT_EQ(calls.calls, (std::vector<std::string>{"hold", "drag"}));
    const engine::Vector3 expected = camera->ScreenToWorldPoint({1080, 1920, 0});
    EXPECT_NEAR(dragged.x, expected.x, 1e-4f);
    EXPECT_NEAR(target->GetTransform().Position().y, expected.y, 1e-4f);
    // The target keeps its own z of 0 and does not take the camera's -10.
    EXPECT_FLOAT_EQ(target->GetTransform().Position().z, 0);
}

TEST_F(DragControllerTest, OnlyALaterReleaseCountsAsHeld) {
    // The two presses lie on either side of the limit: about 0.017 s is too short to count as
    // held, 0.05 s is enough. The plain release is raised both times, hence 2 against 1.
    Send(&DraggableView::OnPointerDown, 540, 960);
    Step(1); // 1/60 s
    Send(&DraggableView::OnPointerUp, 540, 960);
    EXPECT_FALSE(calls.Has("held"));
    Send(&DraggableView::OnPointerDown, 540, 960);
    Step(3); // 0.05 s
    Send(&DraggableView::OnPointerUp, 540, 960);
    EXPECT_EQ(calls.CountOf("release"), 2);
    EXPECT_EQ(calls.CountOf("held"), 1);
}

class FPSCounterTest : public services_test::ServicesFixture {};

TEST_F(FPSCounterTest, ShowsTheRateInDevelopmentBuildsAndHidesOtherwise) {
    auto* go = engine::GameObject::Create("FPS");
    go->SetActive(false); // wakes once its fields are set, as a scene object does
    auto* label =
        engine::GameObject::CreateWithTransform("Label", nullptr, std::make_unique<engine::RectTransform>())
            ->AddComponent<engine::Text>();
    auto* counter = go->AddComponent<FPSCounter>();
    counter->_text = label;
    go->SetActive(true);
    Step();
    // The outcome depends on the build: outside development builds the counter switches off both
    // its own object and the label, and there is no rate to check.
    if (!engine::Application::IsDevelopmentBuild()) {
        EXPECT_FALSE(go->ActiveSelf());
        EXPECT_FALSE(label->GetGameObject().ActiveSelf());
        return;
    }
    // The first update shows the first frame's rate alone.
    EXPECT_NEAR(counter->ShownRate(), 60.0f, 0.01f);
    EXPECT_EQ(label->GetText(), "FPS 60.0");
    Step(40);
    EXPECT_NEAR(counter->ShownRate(), 60.0f, 0.01f);
}

// The grayscale effect picks the camera shown last, once, and follows its enabled flag.
class GrayScaleTest : public render_test::RenderFixture {
protected:
    // The render fixture is the base here, so the services' shared state is cleared by this class
    // itself.
    GrayScaleTest() { services_test::ResetServices(); }
    ~GrayScaleTest() override {
        seen.Dispose();
        services_test::ResetServices();
    }
    // The stack is filled before the effect is created, because the effect chooses its camera once
    // and would miss one added later.
    void Build(int stacked) {
        main = MakeCamera("Main Camera", {0, 0, -10}, {0, 0, 0}, true);
        for (int i = 0; i < stacked; ++i) {
            overlays.push_back(MakeCamera("Overlay", {0, 0, -10}, {0, 0, 0}));
            main->Stack().push_back(overlays.back());
        }
        effect = engine::GameObject::Create("GrayScale")->AddComponent<GrayScale>();
        // The event is shared by all cameras. A camera is noted once per frame if one of its
        // passes is the effect's own, compared by pointer.
        seen = engine::RenderPipeline::EndCameraRendering.Add([this](engine::Camera& c) {
            for (const auto& e : c.RenderPasses())
                if (e.Pass == effect->Pass()) withPass.push_back(&c);
        });
    }

    engine::Camera* main = nullptr;
    std::vector<engine::Camera*> overlays;
    GrayScale* effect = nullptr;
    std::vector<engine::Camera*> withPass;
    engine::Subscription seen;
};

TEST_F(GrayScaleTest, OnlyTheLastStackedCameraGetsThePass) {
    Build(2);
    EXPECT_EQ(effect->TargetCamera(), overlays[1]);
    Step(2);
    EXPECT_EQ(withPass, (std::vector<engine::Camera*>{overlays[1], overlays[1]}));
    EXPECT_EQ(effect->Pass()->ExecuteCount(), 2);
}

TEST_F(GrayScaleTest, WithoutAStackTheMainCameraIsGrayedAndDisablingStopsIt) {
    Build(0);
    Step();
    EXPECT_EQ(withPass, std::vector<engine::Camera*>{main});
    effect->SetEnabled(false);
    // Two frames pass while disabled and the count stays at 1; one frame after enabling again it
    // is 2, still on the same camera.
    Step(2);
    EXPECT_EQ(withPass.size(), 1u);
    effect->SetEnabled(true);
    Step();
    EXPECT_EQ(withPass.size(), 2u);
    EXPECT_EQ(effect->TargetCamera(), main);
}

TEST_F(GrayScaleTest, TheCameraPlaceholderAndColliderMarkerDoNothing) {
    Build(0);
    main->GetGameObject().AddComponent<GrayScaleCamera>();
    engine::GameObject::Create("Marker")->AddComponent<ColliderVisualizer>();
    Step(2);
    EXPECT_EQ(log.Count(engine::LogType::Error), 0);
    // This camera is the effect's target, so the last step runs a frame in which the target no
    // longer exists.
    engine::Object::Destroy(&main->GetGameObject());
    Step();
}

} // namespace

// One null-backend frame of a UI of 200 elements (a column of 20 rows, each a
// horizontal group of 9 images and a label) with its layout rebuilt and a tap hit
// tested every frame, against a plain loop that places 200 rectangles in a grid and
// hit tests a point against each. The parts (layout alone, hit test alone, draw list
// alone) and an empty frame show where the time goes. The same elements split over two
// canvases, one element of one resized per frame, and a frame that only moves an
// element show what a change costs. per_element is the time of one iteration over 200,
// in seconds.

#include "engine/backend/null/HeadlessApp.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiModule.h"

#include <benchmark/benchmark.h>
#include <string>
#include <vector>

namespace {

constexpr int kRows = 20;
constexpr int kPerRow = 10; // 9 images and a label
constexpr int kElements = kRows * kPerRow;

void PerElement(benchmark::State& state) {
    state.counters["per_element"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kElements,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// A column of rows under a canvas; returns the column, and the first cell's element in first.
engine::RectTransform* BuildColumn(engine::GameObject* canvasObject, int rows,
                                   engine::LayoutElement*& first) {
    auto* column = engine::CreateUIObject("Column", &canvasObject->GetTransform());
    auto* rt = &engine::RectTransformOf(*column);
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({1, 1});
    rt->SetSizeDelta({0, 0});
    column->AddComponent<engine::VerticalLayoutGroup>()->SetSpacing(4);
    for (int r = 0; r < rows; ++r) {
        auto* row = engine::CreateUIObject("Row", &column->GetTransform());
        row->AddComponent<engine::HorizontalLayoutGroup>()->SetSpacing(2);
        for (int i = 0; i < kPerRow - 1; ++i) {
            auto* cell = engine::CreateUIObject("Cell", &row->GetTransform());
            cell->AddComponent<engine::Image>();
            auto* e = cell->AddComponent<engine::LayoutElement>();
            e->SetPreferredWidth(80);
            if (first == nullptr) first = e;
        }
        auto* label = engine::CreateUIObject("Label", &row->GetTransform());
        label->AddComponent<engine::Text>()->SetText("Row " + std::to_string(r));
    }
    return rt;
}

struct UiScene {
    engine::HeadlessApp app;
    engine::RectTransform* root = nullptr;
    engine::LayoutElement* first = nullptr;

    UiScene() {
        auto* canvasObject = engine::CreateUIObject("Canvas");
        canvasObject->AddComponent<engine::Canvas>();
        root = BuildColumn(canvasObject, kRows, first);
        app.Step(2);
    }
};

// The same 200 elements split over two canvases of 100 (a menu and a HUD).
struct TwoCanvasScene {
    engine::HeadlessApp app;
    engine::LayoutElement* firstOfMenu = nullptr;
    engine::LayoutElement* firstOfHud = nullptr;

    TwoCanvasScene() {
        auto* menu = engine::CreateUIObject("Menu");
        menu->AddComponent<engine::Canvas>();
        BuildColumn(menu, kRows / 2, firstOfMenu);
        auto* hud = engine::CreateUIObject("Hud");
        hud->AddComponent<engine::Canvas>()->SetSortingOrder(1);
        BuildColumn(hud, kRows / 2, firstOfHud);
        app.Step(2);
    }
};

// The whole frame: a layout change and a tap each frame.
void BM_UiFrame(benchmark::State& state) {
    UiScene scene;
    float width = 80;
    for (auto _ : state) {
        width = width == 80 ? 81 : 80;
        scene.first->SetPreferredWidth(width);
        engine::Input::Inject(engine::PointerEvent{0, engine::PointerPhase::Down, {500, 900}});
        engine::Input::Inject(engine::PointerEvent{0, engine::PointerPhase::Up, {500, 900}});
        scene.app.Step(1);
    }
    PerElement(state);
}
BENCHMARK(BM_UiFrame);

// The same frame with nothing changed and no tap: the draw and the walk only.
void BM_UiFrameUnchanged(benchmark::State& state) {
    UiScene scene;
    for (auto _ : state)
        scene.app.Step(1);
    PerElement(state);
}
BENCHMARK(BM_UiFrameUnchanged);

// One element of one of two canvases resized each frame (a HUD gauge during play).
void BM_UiFrameOneOfTwoCanvasesResized(benchmark::State& state) {
    TwoCanvasScene scene;
    float width = 80;
    for (auto _ : state) {
        width = width == 80 ? 81 : 80;
        scene.firstOfHud->SetPreferredWidth(width);
        scene.app.Step(1);
    }
    PerElement(state);
}
BENCHMARK(BM_UiFrameOneOfTwoCanvasesResized);

// A frame that only moves an element outside any group (a follower label).
void BM_UiFrameMoveOnly(benchmark::State& state) {
    UiScene scene;
    auto* follower = engine::CreateUIObject("Follower", scene.root->Parent());
    auto& rt = engine::RectTransformOf(*follower);
    scene.app.Step(1);
    float x = 0;
    for (auto _ : state) {
        x = x == 0 ? 1 : 0;
        rt.SetAnchoredPosition({x, 0});
        scene.app.Step(1);
    }
    PerElement(state);
}
BENCHMARK(BM_UiFrameMoveOnly);

void BM_UiLayoutRebuild(benchmark::State& state) {
    UiScene scene;
    for (auto _ : state)
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*scene.root);
    PerElement(state);
}
BENCHMARK(BM_UiLayoutRebuild);

void BM_UiRaycast(benchmark::State& state) {
    UiScene scene;
    auto& ui = engine::UiModule::Get();
    for (auto _ : state)
        benchmark::DoNotOptimize(ui.Raycast({500, 900}));
    PerElement(state);
}
BENCHMARK(BM_UiRaycast);

void BM_UiDrawList(benchmark::State& state) {
    UiScene scene;
    auto& ui = engine::UiModule::Get();
    engine::DrawList list;
    for (auto _ : state) {
        list.Clear();
        ui.BuildDrawList(list);
        benchmark::DoNotOptimize(list.Size());
    }
    PerElement(state);
}
BENCHMARK(BM_UiDrawList);

void BM_EmptyFrame(benchmark::State& state) {
    engine::HeadlessApp app;
    for (auto _ : state)
        app.Step(1);
    PerElement(state);
}
BENCHMARK(BM_EmptyFrame);

// By hand: 200 rectangles in rows, then the point against each, front-most last.
void BM_BaselinePlainRects(benchmark::State& state) {
    struct R {
        float x, y, w, h;
    };
    std::vector<R> rects(kElements);
    float width = 80;
    for (auto _ : state) {
        width = width == 80 ? 81 : 80;
        for (int r = 0; r < kRows; ++r) {
            float x = 0;
            for (int i = 0; i < kPerRow; ++i) {
                const float w = i == 0 && r == 0 ? width : 80;
                rects[static_cast<std::size_t>(r * kPerRow + i)] = R{x, 1920 - (r + 1) * 96.0f, w, 92};
                x += w + 2;
            }
        }
        int hit = -1;
        for (int i = 0; i < kElements; ++i) {
            const R& q = rects[static_cast<std::size_t>(i)];
            if (500 >= q.x && 500 <= q.x + q.w && 900 >= q.y && 900 <= q.y + q.h) hit = i;
        }
        benchmark::DoNotOptimize(hit);
        benchmark::ClobberMemory();
    }
    PerElement(state);
}
BENCHMARK(BM_BaselinePlainRects);

} // namespace

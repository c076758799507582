// SDL's software renderer drawing a portrait frame (1080x1920) covered by 300 dirt
// tiles, each a 30x30 weight picture, against plain SDL_RenderFillRect of the same 300
// rectangles on the same renderer. per_tile is the time of one frame over 300, in
// seconds. Variants: every picture unchanged (textures kept), four pictures changing
// per frame (a cleaner crossing them), and tiles seen in perspective (trapezoids,
// drawn as textured triangles).

#include "engine/backend/sdl/SdlRenderBackend.h"
#include "engine/backend/sdl/SdlSurfaceTarget.h"
#include "engine/render/PixelImages.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace engine;

constexpr int kWidth = 1080, kHeight = 1920;
constexpr int kColumns = 15, kRows = 20, kTiles = kColumns * kRows; // 72 x 96 px each
constexpr int kPoints = 30;
constexpr float kTileW = static_cast<float>(kWidth) / kColumns, kTileH = static_cast<float>(kHeight) / kRows;

void PerTile(benchmark::State& state) {
    state.counters["per_tile"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kTiles,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

std::unique_ptr<SdlSurfaceTarget> Target(benchmark::State& state) {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    std::string error;
    auto target = SdlSurfaceTarget::Create(kWidth, kHeight, error);
    if (!target) state.SkipWithError(error.c_str());
    return target;
}

struct Floor {
    std::vector<std::shared_ptr<PixelImage>> pictures;
    std::vector<std::vector<float>> weights;
    DrawList list;
};

// The world renderer's shape for a tile: its corners, the weight points on them.
Floor MakeFloor(bool perspective) {
    Floor f;
    const float u0 = 0.5f / kPoints, u1 = 1 - u0;
    for (int i = 0; i < kTiles; ++i) {
        std::vector<float> w(kPoints * kPoints);
        for (int k = 0; k < kPoints * kPoints; ++k)
            w[static_cast<std::size_t>(k)] = static_cast<float>((k * 7 + i * 13) % 10) / 10.0f;
        f.pictures.push_back(
            MakeWeightImage(w, kPoints, kPoints, Color(0.85f, 0.85f, 0.8f), Color(0.45f, 0.3f, 0.15f)));
        f.weights.push_back(std::move(w));
        const float x = static_cast<float>(i % kColumns) * kTileW,
                    y = static_cast<float>(i / kColumns) * kTileH;
        // In perspective the far edge of each tile is a tenth narrower.
        const float inset = perspective ? kTileW * 0.05f : 0;
        f.list.FillTexturedPolygon(
            {{x, y}, {x + kTileW, y}, {x + kTileW - inset, y + kTileH}, {x + inset, y + kTileH}},
            {{u0, u1}, {u1, u1}, {u1, u0}, {u0, u0}}, f.pictures.back());
    }
    return f;
}

void BM_FillRectBaseline(benchmark::State& state) {
    auto target = Target(state);
    if (!target) return;
    SDL_Renderer* r = target->Renderer();
    std::vector<SDL_Rect> rects;
    for (int i = 0; i < kTiles; ++i) {
        rects.push_back(SDL_Rect{static_cast<int>(static_cast<float>(i % kColumns) * kTileW),
                                 static_cast<int>(static_cast<float>(i / kColumns) * kTileH),
                                 static_cast<int>(kTileW), static_cast<int>(kTileH)});
    }
    for (auto _ : state) {
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        for (int i = 0; i < kTiles; ++i) {
            SDL_SetRenderDrawColor(r, static_cast<Uint8>(i), 120, 80, 255);
            SDL_RenderFillRect(r, &rects[static_cast<std::size_t>(i)]);
        }
        SDL_RenderFlush(r);
    }
    PerTile(state);
}
BENCHMARK(BM_FillRectBaseline)->Unit(benchmark::kMillisecond);

void DrawTiles(benchmark::State& state, bool perspective, int changingPerFrame) {
    auto target = Target(state);
    if (!target) return;
    SdlRenderBackend render(target->Renderer());
    Floor floor = MakeFloor(perspective);
    int next = 0;
    for (auto _ : state) {
        for (int k = 0; k < changingPerFrame; ++k) {
            // Clean one point of a tile and repaint its picture, as the world renderer would.
            auto& w = floor.weights[static_cast<std::size_t>(next)];
            w[static_cast<std::size_t>(next % (kPoints * kPoints))] = 0;
            PaintWeightImage(*floor.pictures[static_cast<std::size_t>(next)], w, kPoints, kPoints,
                             Color(0.85f, 0.85f, 0.8f), Color(0.45f, 0.3f, 0.15f));
            next = (next + 37) % kTiles;
        }
        render.BeginFrame();
        render.Submit(floor.list);
        render.EndFrame();
        SDL_RenderFlush(target->Renderer());
    }
    PerTile(state);
    state.counters["uploads"] = static_cast<double>(render.Images().Uploads());
}

void BM_TilePictures(benchmark::State& state) {
    DrawTiles(state, false, 0);
}
BENCHMARK(BM_TilePictures)->Unit(benchmark::kMillisecond);

void BM_TilePicturesFourChanging(benchmark::State& state) {
    DrawTiles(state, false, 4);
}
BENCHMARK(BM_TilePicturesFourChanging)->Unit(benchmark::kMillisecond);

void BM_TilePicturesInPerspective(benchmark::State& state) {
    DrawTiles(state, true, 0);
}
BENCHMARK(BM_TilePicturesInPerspective)->Unit(benchmark::kMillisecond);

} // namespace

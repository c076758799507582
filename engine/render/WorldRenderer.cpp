/*
 * Builds a frame's draw list from the enabled cameras and hands it to the backend. RenderFrame
 * picks and sorts the base cameras, and DrawCamera runs for each base and then its overlays,
 * placing notifications and passes around DrawRenderers. That method filters the renderers into
 * _items, which DrawScene or DrawShapes then consumes, depending on the backend. The working lists
 * are members reused from camera to camera, so each is refilled before use and a camera must be
 * finished before the next one starts.
 */
#include "engine/render/WorldRenderer.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraProjection.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSimulation.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderPass.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/RendererShapes.h"
#include "engine/render/ShaderProperties.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <utility>

namespace engine {
namespace {

// Compares the pointer without dereferencing it, so a snapshot entry can be tested even after its
// camera has left the list. Null gives false.
bool IsEnabledCamera(const Camera* c) {
    const auto& all = Camera::AllCameras();
    return c != nullptr && std::find(all.begin(), all.end(), c) != all.end();
}

bool IsStackedByAnEnabledCamera(const Camera* c) {
    for (const Camera* other : Camera::AllCameras()) {
        // A camera listed in its own stack still counts as a base; RenderFrame skips it when it
        // walks that stack.
        if (other == c) continue;
        const auto& stack = other->Stack();
        if (std::find(stack.begin(), stack.end(), c) != stack.end()) return true;
    }
    return false;
}

// A failing handler, pass or shape is logged and the frame goes on: one fault must not
// leave the backend inside a frame that never ends.
template <class Fn> void Guarded(Fn&& fn) {
    // Whatever fn appended to the frame before it threw stays there. Exceptions not derived from
    // std::exception pass through.
    try {
        fn();
    } catch (const std::exception& e) {
        Debug::LogException(e);
    }
}

} // namespace

WorldRenderer::WorldRenderer(Engine& engine) {
    // The flag is read at each render phase, so SetDrawing applies from the next one on. A direct
    // call to RenderFrame ignores it.
    engine.AddPhaseCallback(LoopPhase::Render, [this] {
        if (_drawing) RenderFrame();
    });
}

void WorldRenderer::RenderFrame() {
    RenderBackend& backend = RenderBackend::Current();
    backend.BeginFrame();
    // The previous list was given its scenes, so it is emptied before NextScene checks whether
    // they are still held.
    _frame.Clear();
    _drawn.clear();
    _renderersDrawn = 0;
    _scenesUsed = 0;
    _weights.Sweep();

    // Snapshots: handlers may enable or disable cameras, or change a stack, mid-frame.
    _bases.clear();
    for (Camera* c : Camera::AllCameras()) {
        if (!IsStackedByAnEnabledCamera(c)) _bases.push_back(c);
    }
    // Stable, so cameras of equal depth keep their order in AllCameras.
    std::stable_sort(_bases.begin(), _bases.end(),
                     [](const Camera* a, const Camera* b) { return a->Depth() < b->Depth(); });
    for (Camera* base : _bases) {
        // Tested again here because drawing an earlier camera may have disabled this one.
        if (!IsEnabledCamera(base)) continue;
        DrawCamera(*base, true);
        // Copied after the base is drawn, so stack changes made by its handlers and passes take
        // effect in this frame.
        _stack.assign(base->Stack().begin(), base->Stack().end());
        for (Camera* overlay : _stack) {
            if (IsEnabledCamera(overlay) && overlay != base) DrawCamera(*overlay, false);
        }
    }
    // Invoked after the last camera, which puts these overlays on top of everything in the list.
    Guarded([&] { RenderPipeline::DrawScreenOverlays.Invoke(_frame); });

    backend.Submit(_frame);
    backend.EndFrame();
    ++_framesRendered;
}

void WorldRenderer::DrawCamera(Camera& camera, bool isBase) {
    _drawn.push_back(&camera);
    Guarded([&] { RenderPipeline::BeginCameraRendering.Invoke(camera); });
    // Overlay cameras skip the clear, whatever their flags say, and draw over what their base
    // left.
    if (isBase) {
        const Rect area = camera.PixelRect();
        switch (camera.ClearFlags()) {
        case CameraClearFlags::Skybox: {
            // The sky is one flat colour here: the live sky material's _Color, or else the
            // camera's background.
            const Material* sky = RenderSettings::Skybox();
            _frame.FillRect(area, Material::IsLive(sky) && sky->HasProperty(ShaderProperties::Color())
                                      ? sky->GetColor(ShaderProperties::Color())
                                      : camera.BackgroundColor());
            break;
        }
        case CameraClearFlags::SolidColor:
            _frame.FillRect(area, camera.BackgroundColor());
            break;
        // Neither flag adds a fill, so the output of earlier cameras stays visible.
        case CameraClearFlags::Depth:
        case CameraClearFlags::Nothing:
            break;
        }
    }
    // Runs after the begin notification, so a handler there can still add passes for this frame.
    // RunPasses copies the list on every call, so an early pass can also add one for a later
    // event.
    RunPasses(camera, static_cast<int>(RenderPassEvent::BeforeRendering));
    DrawRenderers(camera);
    // Particles have already been added by this point, since both drawing paths include them.
    RunPasses(camera, static_cast<int>(RenderPassEvent::AfterRenderingOpaques));
    Guarded([&] { RenderPipeline::DrawCameraOverlays.Invoke(camera, _frame); });
    RunPasses(camera, static_cast<int>(RenderPassEvent::AfterRendering));
    Guarded([&] { RenderPipeline::EndCameraRendering.Invoke(camera); });
    // Comes last, so passes must be added again for every frame, and one added by an end handler
    // is dropped unrun.
    camera.ClearRenderPasses();
}

namespace {

float Axis(Vector3 v, int axis) {
    return axis == 0 ? v.x : (axis == 1 ? v.y : v.z);
}

// Whether the segment from a to b passes through the box (slab test).
bool SegmentCrossesBox(Vector3 a, Vector3 b, const Bounds& box) {
    const Vector3 lo = box.Min(), hi = box.Max();
    // The part of the segment still inside all slabs so far, as fractions of the way from a to b.
    float enter = 0, leave = 1;
    for (int axis = 0; axis < 3; ++axis) {
        const float from = Axis(a, axis), delta = Axis(b, axis) - from;
        // Parallel to this slab, where dividing by delta would be meaningless: a start outside it
        // misses the box, and one inside puts no limit on the range.
        if (std::abs(delta) < 1e-6f) {
            if (from < Axis(lo, axis) || from > Axis(hi, axis)) return false;
            continue;
        }
        // Going from x = 0 to 10 through a box from 4 to 6 gives t0 = 0.4 and t1 = 0.6.
        float t0 = (Axis(lo, axis) - from) / delta, t1 = (Axis(hi, axis) - from) / delta;
        // A segment running toward lower values meets the high face first.
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        // If x allows 0.4 to 0.6 and y allows 0.7 to 0.9, the range becomes 0.7 to 0.6, which is
        // empty: a miss.
        if (enter > leave) return false;
    }
    return true;
}

// A renderer hides the subject when it stands on the line of sight to it and is not part of it.
bool Hides(const Renderer& r, const Transform& subject, Vector3 eye, Vector3 sight) {
    const Bounds bounds = r.GetBounds();
    // A box that contains the sight point surrounds the subject rather than standing before it, so
    // it stays opaque.
    if (bounds.Contains(sight) || !SegmentCrossesBox(eye, sight, bounds)) return false;
    const Transform& t = r.GetTransform();
    return &t != &subject && !t.IsChildOf(subject);
}

} // namespace

std::shared_ptr<SceneView> WorldRenderer::NextScene() {
    // The pool grows to the largest number of scenes one frame has needed, one per camera drawn.
    if (_scenesUsed == _scenes.size()) _scenes.push_back(std::make_shared<SceneView>());
    std::shared_ptr<SceneView>& slot = _scenes[_scenesUsed++];
    // Still held (a pass's copy of an earlier frame): this frame gets a fresh one.
    if (slot.use_count() > 1) slot = std::make_shared<SceneView>();
    return slot;
}

void WorldRenderer::DrawRenderers(Camera& camera) {
    // Refills _items for this camera, so the cost of sorting and drawing falls only on renderers
    // that pass the filter.
    const Vector3 eye = camera.GetTransform().Position();
    const Vector3 forward = camera.GetTransform().Forward();
    _items.clear();
    const auto& renderers = Renderer::AllEnabled();
    for (std::size_t i = 0; i < renderers.size(); ++i) {
        Renderer* r = renderers[i];
        if (!r->IsActiveAndEnabled() || !camera.DrawsLayer(r->GetGameObject().Layer()) || !r->FacesPoint(eye))
            continue;
        // Distance along the view direction, not a straight line: a centre at (3, 0, 4) seen from
        // the origin along +z has depth 4, not 5.
        const float depth = Vector3::Dot(r->GetBounds().center - eye, forward);
        // The index i records the place in the enabled list, which DrawShapes uses to break ties.
        _items.push_back({r, r->SortingOrder(), depth, i});
    }
    if (RenderBackend::Current().DrawsScenes()) {
        DrawScene(camera);
    } else {
        DrawShapes(camera);
    }
}

namespace {

template <class Fn> void ForEachDrawnParticleSystem(const Camera& camera, Fn&& fn) {
    for (const Ref<ParticleSystem>& ref : Engine::Get().Module<ParticleSimulation>().Systems()) {
        const ParticleSystem* system = ref.Get();
        // The null test has to come first, as the other conditions dereference the system.
        if (system == nullptr || !system->IsActiveAndEnabled() || system->ParticleCount() == 0) continue;
        if (!camera.DrawsLayer(system->GetGameObject().Layer())) continue;
        fn(*system);
    }
}

// A shadow in the painted path: the ground circle under the caster, projected.
void PaintShadow(const CameraProjection& projection, const Bounds& caster, DrawList& out) {
    const float ground = RenderSettings::ShadowPlaneHeight();
    // A caster wholly at or below the ground plane throws no shadow.
    if (caster.Max().y <= ground) return;
    const float radius = std::max(caster.Extents().x, caster.Extents().z) * SceneBuilder::kShadowReach;
    // Clamped to 0 for a caster partly sunk into the ground, which then gets the full alpha.
    const float height = std::max(0.0f, caster.Min().y - ground);
    // Fades with height: at radius 1 a gap of 2 gives 1 - 2/4, half strength, and a gap of 4 gives
    // none. The + 1 keeps the divisor above zero for a radius of 0.
    const float alpha = SceneBuilder::kShadowAlpha * std::clamp(1 - height / (3 * radius + 1), 0.0f, 1.0f);
    if (!(radius > 1e-3f) || alpha <= 0.01f) return;
    constexpr int kPoints = 20;
    std::vector<Vector2> points;
    points.reserve(kPoints);
    for (int i = 0; i < kPoints; ++i) {
        // Twenty points, 18 degrees apart.
        const float a = 6.2831853f * static_cast<float>(i) / kPoints;
        const Vector3 s = projection.WorldToScreen(
            Vector3(caster.center.x + radius * std::cos(a), ground, caster.center.z + radius * std::sin(a)));
        // One point behind the camera has no usable screen position, so the whole shadow is
        // dropped.
        if (!projection.InFront(s.z)) return;
        points.emplace_back(s.x, s.y);
    }
    // A circle seen through the camera stays convex; its winding may flip, which a fan ignores.
    out.FillPolygon(std::move(points), Color(0.05f, 0.05f, 0.1f, alpha));
}

void PaintParticles(const CameraProjection& projection, const ParticleSystem& system, DrawList& out) {
    const Matrix4x4 m = LocalToWorld(system.GetTransform());
    const Vector3 s = m.LossyScale();
    // The largest axis scale is used, so particles stay round under uneven scaling: (1, 2, -3)
    // gives 3.
    const float scale = std::max({std::abs(s.x), std::abs(s.y), std::abs(s.z)});
    for (const Particle& p : system.Particles()) {
        const Vector3 at = m.MultiplyPoint3x4(p.Position);
        const Vector3 c = projection.WorldToScreen(at);
        // Projects a second point half a particle size along the camera's up axis; its distance
        // from the centre on screen is the radius. Centre (100, 100) and edge (100, 112) give 12
        // pixels, an ellipse 24 wide.
        const Vector3 edge =
            projection.WorldToScreen(at + projection.CameraUp() * (system.ParticleSize(p) * scale * 0.5f));
        if (!projection.InFront(c.z) || !projection.InFront(edge.z)) continue;
        const float px = (Vector2(edge.x, edge.y) - Vector2(c.x, c.y)).Magnitude();
        if (px <= 0) continue;
        out.FillEllipse(Rect(c.x - px, c.y - px, 2 * px, 2 * px), system.ParticleColor(p));
    }
}

} // namespace

void WorldRenderer::DrawScene(Camera& camera) {
    const Vector3 eye = camera.GetTransform().Position();
    const Transform* subject = camera.SeeThroughSubject();
    // Without a subject the value is a placeholder: the null test before Hides keeps it from being
    // used.
    const Vector3 sight =
        subject != nullptr ? subject->Position() + Vector3::Up() * camera.SeeThroughHeight() : eye;
    std::shared_ptr<SceneView> scene = NextScene();
    _builder.Begin(*scene, camera);
    // The items are left unsorted, as this path is for backends with a depth buffer.
    for (const Item& item : _items) {
        Guarded([&] {
            const bool veiled = subject != nullptr && Hides(*item.R, *subject, eye, sight);
            // A renderer that adds nothing is not counted and casts no shadow. The guard wraps one
            // item, so a failure costs that item and the loop continues.
            if (!_builder.AddRenderer(*item.R, _weights, veiled ? Camera::kSeeThroughAlpha : 1.0f)) return;
            ++_renderersDrawn;
            if (item.R->CastsShadow()) _builder.AddShadow(item.R->GetBounds());
        });
    }
    Guarded([&] {
        ForEachDrawnParticleSystem(camera, [&](const ParticleSystem& s) { _builder.AddParticles(s); });
    });
    // The scene is closed before its pointer moves into the frame.
    _builder.End();
    _frame.DrawScene(std::move(scene));
}

void WorldRenderer::DrawShapes(Camera& camera) {
    const CameraProjection projection(camera);
    const Vector3 eye = camera.GetTransform().Position();
    // Painter's order: lower sorting orders first, then far to near, then enable order.
    std::sort(_items.begin(), _items.end(), [](const Item& a, const Item& b) {
        if (a.Order != b.Order) return a.Order < b.Order;
        if (a.Depth != b.Depth) return a.Depth > b.Depth;
        // std::sort does not keep the order of equal items; the unique sequence settles it, so
        // coplanar renderers do not swap between frames.
        return a.Sequence < b.Sequence;
    });
    const Transform* subject = camera.SeeThroughSubject();
    const Vector3 sight =
        subject != nullptr ? subject->Position() + Vector3::Up() * camera.SeeThroughHeight() : eye;
    // Shadows lie on the floor: over what lies flat there, under what stands.
    bool shadowsDrawn = false;
    const auto drawShadows = [&] {
        shadowsDrawn = true;
        for (const Item& item : _items) {
            // Each caster has its own guard, so one that fails leaves the other shadows in place.
            if (item.R->CastsShadow()) Guarded([&] { PaintShadow(projection, item.R->GetBounds(), _frame); });
        }
    };
    for (const Item& item : _items) {
        // The items are sorted, so the first order of 0 or more ends the floor layer: with orders
        // -2, -1, 0, 3 the shadows go in before the third item.
        if (!shadowsDrawn && item.Order >= 0) drawShadows();
        Guarded([&] {
            // Marks where this renderer's commands begin, so that the fade below leaves earlier
            // ones alone.
            const std::size_t first = _frame.Size();
            if (!AppendRendererShapes(projection, *item.R, _weights, _frame)) return;
            ++_renderersDrawn;
            if (subject != nullptr && Hides(*item.R, *subject, eye, sight))
                _frame.ScaleAlpha(first, Camera::kSeeThroughAlpha);
        });
    }
    // Reached when every item has a negative order, or when there are none.
    if (!shadowsDrawn) drawShadows();
    Guarded([&] {
        ForEachDrawnParticleSystem(camera,
                                   [&](const ParticleSystem& s) { PaintParticles(projection, s, _frame); });
    });
}

void WorldRenderer::RunPasses(Camera& camera, int when) {
    // A copy: a pass may add or remove passes of the camera.
    _passes.assign(camera.RenderPasses().begin(), camera.RenderPasses().end());
    for (const Camera::PassEntry& entry : _passes) {
        // An earlier pass may have destroyed this one, so it is checked for life just before the
        // call.
        if (static_cast<int>(entry.When) != when || !RenderPass::IsLive(entry.Pass)) continue;
        RenderPassContext context{camera, _frame, RenderBackend::Current()};
        Guarded([&] { entry.Pass->Execute(context); });
    }
}

} // namespace engine

/*
 * Runs the UI for an engine: lays canvases out in the Layout phase, draws them through the render
 * pipeline's overlay hooks and answers which elements lie under a screen point. All of it works
 * from _canvases, which is filled through RegisterCanvas. Drawing and raycasts share DrawRoots for
 * the canvas order, then walk each tree in DrawTree and HitTree with matching rules for masks and
 * self-sorting canvases. A change to those rules in one walk needs the same change in the other,
 * or taps stop matching the picture.
 */
#include "engine/ui/UiModule.h"

#include "engine/core/GameObject.h"
#include "engine/core/InputModule.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/WorldRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/PointerDispatcher.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UiDirty.h"
#include "engine/ui/UiDraw.h"

#include <algorithm>

namespace engine {
namespace {

struct HitState {
    bool blocks = true;
    std::optional<Rect> clip;
};

// The groups above an element, as they apply to it.
HitState StateAbove(const GameObject& g) {
    // Only the group state is inherited; the clip starts empty, as it does in DrawCanvases.
    HitState s;
    if (const GameObject* p = g.Parent()) s.blocks = InheritedGroupState(*p).BlocksRaycasts;
    return s;
}

float AlphaAbove(const GameObject& g) {
    const GameObject* p = g.Parent();
    return p != nullptr ? InheritedGroupState(*p).Alpha : 1.0f;
}

// Such a canvas has its own entry in DrawRoots, so the walk of the canvas around it must stop
// there, or it would be drawn and hit twice. The root itself is exempt, so that its own walk can
// begin.
bool SortsItself(const Canvas& c, const Canvas& root) {
    return &c != &root && c.IsActiveAndEnabled() && c.OverrideSorting();
}

// Whether a screen point lies in the convex quad a, b, c, d (either winding).
bool QuadContains(const Vector2 (&q)[4], Vector2 p) {
    bool anyPositive = false, anyNegative = false;
    for (int i = 0; i < 4; ++i) {
        const Vector2 a = q[i], b = q[(i + 1) % 4];
        const float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        anyPositive = anyPositive || cross > 0;
        anyNegative = anyNegative || cross < 0;
    }
    // A point inside is on the same side of all edges; a zero cross product, on an edge's line,
    // fits either side. For corners (0,0), (0,10), (10,10), (10,0), the point (5,5) gives four
    // negatives, while (15,5) gives both signs.
    return !(anyPositive && anyNegative);
}

// Pre-order over one canvas's elements, collecting hits in draw order (the last is on top).
void HitTree(RectTransform& rt, const Canvas& root, const Camera* cam, Vector2 screen, HitState s,
             const UiXform& parentWorld, const Rect& parentRect, std::vector<UiRaycastHit>& out) {
    // s is a copy, so what a group or mask changes here reaches the element and its descendants
    // but not its siblings.
    GameObject& g = rt.GetGameObject();
    if (!g.ActiveInHierarchy()) return;
    const RectTransform::Parts& parts = rt.UiParts();
    if (parts.canvas != nullptr && SortsItself(*parts.canvas, root)) return;
    if (const CanvasGroup* group = parts.group; group != nullptr && group->IsActiveAndEnabled()) {
        s.blocks =
            group->IgnoreParentGroups() ? group->BlocksRaycasts() : s.blocks && group->BlocksRaycasts();
    }
    UiDrawContext ctx;
    ctx.Cam = cam;
    ctx.Owner = &rt;
    ctx.World = parentWorld.Then(rt);
    ctx.OwnerRect = rt.ComputeRect(parentRect);
    const bool masks = parts.mask != nullptr && parts.mask->IsActiveAndEnabled();
    Graphic* graphic = parts.graphic;
    const bool target =
        s.blocks && graphic != nullptr && graphic->RaycastTarget() && graphic->IsActiveAndEnabled();
    if (masks || target) {
        const Rect r = ctx.OwnerRect;
        const Vector2 quad[4] = {ctx.ToScreen(rt, r.Min()), ctx.ToScreen(rt, Vector2(r.XMin(), r.YMax())),
                                 ctx.ToScreen(rt, r.Max()), ctx.ToScreen(rt, Vector2(r.XMax(), r.YMin()))};
        if (masks) {
            // A rotated mask clips by its screen bounds, here as in DrawTree.
            const Rect box = ctx.ScreenRect(rt, r);
            s.clip = s.clip ? ui_detail::Intersect(*s.clip, box) : box;
        }
        const bool inClip = !s.clip || s.clip->Contains(screen);
        if (target && inClip && QuadContains(quad, screen)) out.push_back(UiRaycastHit{graphic, &g, cam});
    }
    for (int i = 0; i < g.ChildCount(); ++i) {
        if (RectTransform* c = AsRectTransform(&g.Child(i)->GetTransform()))
            HitTree(*c, root, cam, screen, s, ctx.World, ctx.OwnerRect, out);
    }
}

bool HasMarkedCanvasAbove(const Canvas& c) {
    const Transform* p = c.GetRectTransform().Parent();
    for (Canvas* above = ui_detail::CanvasAtOrAbove(p); above != nullptr;
         above = ui_detail::CanvasAtOrAbove(above->GetRectTransform().Parent())) {
        if (above->LayoutDirty()) return true;
    }
    return false;
}

UiXform ParentWorld(const Transform& t) {
    const Transform* p = t.Parent();
    return p != nullptr ? UiXform::Of(*p) : UiXform{};
}

} // namespace

UiModule::UiModule(Engine& engine) : _engine(engine), _pointers(std::make_unique<PointerDispatcher>(*this)) {
    // The input module is created first, so it outlives this one.
    _input = &engine.Module<InputModule>();
    _input->SetPointerSink(_pointers.get());
    // The frame the canvases draw into is the world renderer's, with or without a camera.
    engine.Module<WorldRenderer>();
    _engine.AddPhaseCallback(LoopPhase::Layout, [this] { UpdateLayout(); });
    _cameraOverlays =
        RenderPipeline::DrawCameraOverlays.Add([this](Camera& cam, DrawList& out) { Append(&cam, out); });
    _screenOverlays = RenderPipeline::DrawScreenOverlays.Add([this](DrawList& out) { Append(nullptr, out); });
}

UiModule::~UiModule() {
    // The pipeline's hooks are not owned by this module but hold its pointer, so they must go
    // before it does.
    _cameraOverlays.Dispose();
    _screenOverlays.Dispose();
    if (_input != nullptr && _input->PointerSink() == _pointers.get()) _input->SetPointerSink(nullptr);
}

UiModule& UiModule::Get() {
    return Engine::Get().Module<UiModule>();
}

void UiModule::RegisterCanvas(Canvas& c) {
    // A second entry would draw the canvas twice. The pointers are raw, so a canvas has to
    // unregister before it is destroyed.
    if (std::find(_canvases.begin(), _canvases.end(), &c) == _canvases.end()) _canvases.push_back(&c);
}

void UiModule::UnregisterCanvas(Canvas& c) {
    std::erase(_canvases, &c);
}

const std::vector<UiModule::DrawRoot>& UiModule::DrawRoots() const {
    // The list is a shared member that the next call refills, so a caller must not trigger another
    // call while looping over the result.
    _roots.clear();
    for (Canvas* c : _canvases) {
        if (!c->IsActiveAndEnabled()) continue;
        if (c->IsRootCanvas() || c->OverrideSorting())
            _roots.push_back(DrawRoot{c, c->EffectiveSortingOrder()});
    }
    // Stable, so canvases of equal order keep their registration order.
    std::stable_sort(_roots.begin(), _roots.end(),
                     [](const DrawRoot& a, const DrawRoot& b) { return a.order < b.order; });
    return _roots;
}

void UiModule::UpdateLayout() {
    for (Canvas* c : _canvases) {
        if (c->IsActiveAndEnabled() && c->IsRootCanvas()) c->DriveRootTransform();
    }
    if (ui_detail::TakeOutsideChange()) {
        for (Canvas* c : _canvases) {
            if (c->IsActiveAndEnabled() && c->IsRootCanvas() &&
                c->GetRectTransform().ParentRectTransform() != nullptr)
                c->SetLayoutDirty(true);
        }
    }
    // The top-most marked canvases only: the pass over one covers the canvases inside it,
    // and each element is laid out once, as in a pass over the whole tree.
    _rebuild.clear();
    // Picks the canvases before any mark is cleared, because HasMarkedCanvasAbove reads the marks.
    // If A contains B and both are marked, only A is listed.
    for (Canvas* c : _canvases) {
        if (c->LayoutDirty() && c->IsActiveAndEnabled() && !HasMarkedCanvasAbove(*c)) _rebuild.push_back(c);
    }
    // Cleared before the rebuild, so a mark set during it survives to the next update.
    for (Canvas* c : _canvases)
        c->SetLayoutDirty(false);
    for (Canvas* c : _rebuild)
        ui_detail::RebuildSubtree(c->GetRectTransform());
}

void UiModule::RebuildAllLayouts() {
    for (Canvas* c : _canvases) {
        if (c->IsActiveAndEnabled() && c->IsRootCanvas()) c->DriveRootTransform();
    }
    for (Canvas* c : _canvases) {
        if (c->IsActiveAndEnabled() && c->IsRootCanvas()) ui_detail::RebuildSubtree(c->GetRectTransform());
    }
    // Unlike in UpdateLayout, marks set during the rebuild are dropped too, and so is the outside
    // flag.
    for (Canvas* c : _canvases)
        c->SetLayoutDirty(false);
    ui_detail::TakeOutsideChange();
}

void UiModule::DrawTree(RectTransform& rt, const Canvas& root, UiDrawContext& ctx) const {
    GameObject& g = rt.GetGameObject();
    if (!g.ActiveInHierarchy()) return;
    const RectTransform::Parts& parts = rt.UiParts();
    if (parts.canvas != nullptr && SortsItself(*parts.canvas, root)) return;
    // ctx is shared by the whole walk, unlike the copied state in HitTree, so what is changed
    // below is saved here and put back at the end. The early returns above come before any change.
    const float alpha = ctx.Alpha;
    const std::optional<Rect> clip = ctx.Clip;
    const UiXform parentWorld = ctx.World;
    const Transform* parentOwner = ctx.Owner;
    const Rect parentRect = ctx.OwnerRect;
    ctx.World = parentWorld.Then(rt);
    ctx.Owner = &rt;
    ctx.OwnerRect = rt.ComputeRect(parentRect);
    // Two nested groups of 0.5 give 0.25; a group that ignores its parents starts over with its
    // own value.
    if (const CanvasGroup* group = parts.group; group != nullptr && group->IsActiveAndEnabled())
        ctx.Alpha = group->IgnoreParentGroups() ? group->Alpha() : ctx.Alpha * group->Alpha();
    const bool masks = parts.mask != nullptr && parts.mask->IsActiveAndEnabled();
    if (masks) {
        const Rect r = ctx.ScreenRect(rt, ctx.OwnerRect);
        ctx.Clip = ctx.Clip ? ui_detail::Intersect(*ctx.Clip, r) : r;
        ctx.List->SetClip(*ctx.Clip);
    }
    // At zero opacity only this graphic is skipped. The children are still visited, since a group
    // that ignores its parents may be visible again.
    if (const Graphic* graphic = parts.graphic;
        graphic != nullptr && graphic->IsActiveAndEnabled() && ctx.Alpha > 0)
        graphic->Populate(ctx);
    for (int i = 0; i < g.ChildCount(); ++i) {
        if (RectTransform* c = AsRectTransform(&g.Child(i)->GetTransform())) DrawTree(*c, root, ctx);
    }
    // The list keeps its clip until told otherwise, so without this the siblings drawn next would
    // be cut by this mask.
    if (masks) {
        if (clip) {
            ctx.List->SetClip(*clip);
        } else {
            ctx.List->ClearClip();
        }
    }
    ctx.Alpha = alpha;
    ctx.Clip = clip;
    ctx.World = parentWorld;
    ctx.Owner = parentOwner;
    ctx.OwnerRect = parentRect;
}

void UiModule::DrawCanvases(const Camera* cam, DrawList& out) const {
    for (const DrawRoot& r : DrawRoots()) {
        UiDrawContext ctx;
        ctx.List = &out;
        ctx.Cam = r.canvas->EventCamera();
        // A canvas is drawn in the pass of its own camera; overlay canvases have null and match
        // the screen pass.
        if (ctx.Cam != cam) continue;
        // The state above the canvas only: DrawTree adds the canvas's own transform and group.
        ctx.Alpha = AlphaAbove(r.canvas->GetGameObject());
        ctx.World = ParentWorld(r.canvas->GetRectTransform());
        ctx.OwnerRect = r.canvas->GetRectTransform().ParentRect();
        DrawTree(r.canvas->GetRectTransform(), *r.canvas, ctx);
    }
}

void UiModule::BuildDrawList(DrawList& out) const {
    for (const DrawRoot& r : DrawRoots()) {
        UiDrawContext ctx;
        ctx.List = &out;
        ctx.Cam = r.canvas->EventCamera();
        ctx.Alpha = AlphaAbove(r.canvas->GetGameObject());
        ctx.World = ParentWorld(r.canvas->GetRectTransform());
        ctx.OwnerRect = r.canvas->GetRectTransform().ParentRect();
        DrawTree(r.canvas->GetRectTransform(), *r.canvas, ctx);
    }
}

void UiModule::Append(const Camera* cam, DrawList& out) {
    // Append runs for each overlay pass, so the count is summed over the frame and reset by the
    // frame's first call, even when there are no canvases.
    if (_drawFrame != _engine.FrameCount()) {
        _drawFrame = _engine.FrameCount();
        _drawnCommands = 0;
    }
    if (_canvases.empty()) return;
    // out may already hold other commands, so only the growth is counted.
    const std::size_t before = out.Size();
    DrawCanvases(cam, out);
    _drawnCommands += out.Size() - before;
}

std::vector<UiRaycastHit> UiModule::RaycastAll(Vector2 screen) const {
    std::vector<UiRaycastHit> hits;
    for (const DrawRoot& r : DrawRoots()) {
        RectTransform& rt = r.canvas->GetRectTransform();
        HitTree(rt, *r.canvas, r.canvas->EventCamera(), screen, StateAbove(rt.GetGameObject()),
                ParentWorld(rt), rt.ParentRect(), hits);
    }
    // The walks collect in draw order, bottom first; reversed, the topmost hit leads, which
    // Raycast relies on.
    std::reverse(hits.begin(), hits.end());
    return hits;
}

UiRaycastHit UiModule::Raycast(Vector2 screen) const {
    const auto hits = RaycastAll(screen);
    return hits.empty() ? UiRaycastHit{} : hits.front();
}

} // namespace engine

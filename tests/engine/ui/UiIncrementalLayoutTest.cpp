// The layout phase rebuilds only the canvases a change marked. These tests check which
// canvases a change marks, that a move between parents is laid out in the same frame,
// and, over random changes, that what the phase leaves is what a rebuild of every
// canvas makes.

#include "engine/core/Ref.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiModule.h"
#include "tests/engine/ui/UiTestSupport.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <random>
#include <set>
#include <string>
#include <vector>

using namespace engine;

namespace {

std::set<std::string> RebuiltNames() {
    std::set<std::string> names;
    for (const Canvas* c : UiModule::Get().RebuiltCanvases())
        names.insert(c->GetGameObject().Name());
    return names;
}

// A root canvas A holding a list (a vertical group) with an item and a nested canvas that
// is itself a row, a free panel, and a plain nested canvas N1 with a row and a free
// element; a root canvas B holding a gauge and a row of three items.
class CanvasScene : public ui_test::UiFixture {
public:
    CanvasScene() {
        Canvas* a = MakeCanvas("A");
        list = Child(*a, "List");
        Place(list, {0, 1000}, {400, 400});
        list->AddComponent<VerticalLayoutGroup>()->SetChildForceExpandHeight(false);
        item = Child(list, "Item");
        item->AddComponent<LayoutElement>()->SetPreferredHeight(40);
        GameObject* n2 = Child(list, "N2");
        n2->AddComponent<Canvas>();
        n2->AddComponent<HorizontalLayoutGroup>();
        n2Cell = Child(n2, "N2Cell");
        n2Cell->AddComponent<LayoutElement>()->SetPreferredWidth(30);
        free = Child(*a, "Free");
        Place(free, {500, 500}, {100, 100});
        GameObject* n1 = Child(*a, "N1");
        Place(n1, {0, 0}, {600, 300});
        n1Canvas = n1->AddComponent<Canvas>();
        GameObject* n1Row = Child(n1, "N1Row");
        Place(n1Row, {0, 0}, {600, 100});
        n1Row->AddComponent<HorizontalLayoutGroup>()->SetChildForceExpandWidth(false);
        n1Cell = Child(n1Row, "N1Cell");
        n1Cell->AddComponent<LayoutElement>()->SetPreferredWidth(50);
        n1Free = Child(n1, "N1Free");
        Place(n1Free, {0, 200}, {10, 10});
        // A world canvas in a stretched holder: nothing fits it to the screen when it is a root.
        holder = Child(*a, "Holder");
        RectTransformOf(*holder).SetAnchorMin({0, 0});
        RectTransformOf(*holder).SetAnchorMax({1, 1});
        RectTransformOf(*holder).SetSizeDelta({0, 0});
        GameObject* w = Child(holder, "W");
        w->AddComponent<Canvas>()->SetMode(RenderMode::World);
        RectTransformOf(*w).SetAnchorMin({0, 0});
        RectTransformOf(*w).SetAnchorMax({1, 1});
        RectTransformOf(*w).SetSizeDelta({0, 0});
        wChild = Child(w, "WChild");
        Place(wChild, {0, 0}, {10, 10});

        Canvas* b = MakeCanvas("B");
        b->SetSortingOrder(1);
        gauge = Child(*b, "Gauge");
        Place(gauge, {10, 10}, {538, 20});
        bRow = Child(*b, "BRow");
        Place(bRow, {0, 1500}, {1000, 100});
        auto* row = bRow->AddComponent<HorizontalLayoutGroup>();
        row->SetChildForceExpandWidth(false);
        for (int i = 0; i < 3; ++i) {
            bItems.push_back(Child(bRow, "BItem" + std::to_string(i)));
            bItems.back()->AddComponent<LayoutElement>()->SetPreferredWidth(100);
        }
        Step();
    }

    GameObject* list = nullptr;
    GameObject* item = nullptr;
    GameObject* n2Cell = nullptr;
    GameObject* free = nullptr;
    Canvas* n1Canvas = nullptr;
    GameObject* n1Cell = nullptr;
    GameObject* n1Free = nullptr;
    GameObject* holder = nullptr;
    GameObject* wChild = nullptr;
    GameObject* gauge = nullptr;
    GameObject* bRow = nullptr;
    std::vector<GameObject*> bItems;
};

struct MarkCase {
    const char* name;
    std::function<void(CanvasScene&)> change;
    std::set<std::string> rebuilt;
};

class CanvasMarkTest : public CanvasScene, public ::testing::WithParamInterface<MarkCase> {};

TEST_P(CanvasMarkTest, AChangeRebuildsOnlyTheCanvasesItCanReach) {
    const MarkCase& c = GetParam();
    Step();
    EXPECT_TRUE(RebuiltNames().empty()) << "a settled UI rebuilds nothing";
    c.change(*this);
    Step();
    EXPECT_EQ(RebuiltNames(), c.rebuilt);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, CanvasMarkTest,
    ::testing::Values(
        MarkCase{"Nothing", [](CanvasScene&) {}, {}},
        MarkCase{"GaugeOfBResized",
                 [](CanvasScene& s) {
                     RectTransformOf(*s.gauge).SetSizeDelta({300, 20});
                 },
                 {"B"}},
        MarkCase{"FreeElementMoved",
                 [](CanvasScene& s) {
                     RectTransformOf(*s.free).SetAnchoredPosition({510, 500});
                 },
                 {}},
        MarkCase{"ElementOfAGroupMoved",
                 [](CanvasScene& s) {
                     RectTransformOf(*s.item).SetAnchoredPosition({5, 5});
                 },
                 {"A"}},
        MarkCase{"CellOfAPlainNestedCanvas",
                 [](CanvasScene& s) { s.n1Cell->GetComponent<LayoutElement>()->SetPreferredWidth(70); },
                 {"N1"}},
        // N2 is a row inside A's list: its size is A's business too.
        MarkCase{"CellOfANestedCanvasThatIsAGroup",
                 [](CanvasScene& s) { s.n2Cell->GetComponent<LayoutElement>()->SetPreferredWidth(70); },
                 {"A"}},
        MarkCase{"SiblingOrderInARowOfB",
                 [](CanvasScene& s) { s.bItems[2]->GetTransform().SetAsFirstSibling(); },
                 {"B"}},
        MarkCase{"MovedFromN1ToB",
                 [](CanvasScene& s) { s.n1Cell->GetTransform().SetParent(&s.bRow->GetTransform()); },
                 {"N1", "B"}},
        MarkCase{"MovedOutOfEveryCanvas",
                 [](CanvasScene& s) { s.n1Free->GetTransform().SetParent(nullptr); },
                 {"N1"}},
        // W becomes a root of its own, in a holder that lost its size.
        MarkCase{"HolderOfANestedCanvasMovedOutOfEveryCanvas",
                 [](CanvasScene& s) { s.holder->GetTransform().SetParent(nullptr); },
                 {"A", "W"}},
        MarkCase{"NestedCanvasDisabled", [](CanvasScene& s) { s.n1Canvas->SetEnabled(false); }, {"A"}},
        MarkCase{"ElementOfBHidden", [](CanvasScene& s) { s.bItems[0]->SetActive(false); }, {"B"}}),
    [](const auto& info) { return std::string(info.param.name); });

class ReparentLayoutTest : public CanvasScene {};

// Into a row of another canvas and out of a list: both are laid out in that frame.
TEST_F(ReparentLayoutTest, AnElementMovedIntoAGroupOfAnotherCanvasIsLaidOutInTheSameFrame) {
    GameObject* second = Child(list, "Second");
    second->AddComponent<LayoutElement>()->SetPreferredHeight(30);
    Step();
    // The list is 400 high from y 1000: the item fills its top 40.
    EXPECT_RECT_NEAR(WorldRect(RectTransformOf(*item)), 0, 1360, 400, 40, 1e-3);
    item->GetComponent<LayoutElement>()->SetPreferredWidth(50);
    item->GetTransform().SetParent(&bRow->GetTransform(), false);
    Step();
    // Fourth in B's row (three of 100 before it), 100 high as the row.
    EXPECT_RECT_NEAR(WorldRect(RectTransformOf(*item)), 300, 1500, 50, 100, 1e-3);
    // A's list closed the gap: the nested row now comes first.
    EXPECT_NEAR(WorldRect(RectTransformOf(*list->Child(0))).YMax(), 1400, 1e-3);
    EXPECT_EQ(list->Child(0)->Name(), "N2");
}

TEST_F(ReparentLayoutTest, ASiblingMovedToTheFrontOfARowIsPlacedFirstInTheSameFrame) {
    bItems[2]->GetTransform().SetAsFirstSibling();
    Step();
    EXPECT_RECT_NEAR(WorldRect(RectTransformOf(*bItems[2])), 0, 1500, 100, 100, 1e-3);
    EXPECT_RECT_NEAR(WorldRect(RectTransformOf(*bItems[0])), 100, 1500, 100, 100, 1e-3);
}

TEST_F(ReparentLayoutTest, AnElementMovedOutOfEveryCanvasLeavesItsOldRowLaidOut) {
    GameObject* other = Child(n1Cell->Parent(), "Other");
    other->AddComponent<LayoutElement>()->SetPreferredWidth(20);
    Step();
    EXPECT_RECT_NEAR(WorldRect(RectTransformOf(*other)), 50, 0, 20, 100, 1e-3);
    n1Cell->GetTransform().SetParent(nullptr);
    Step();
    EXPECT_RECT_NEAR(WorldRect(RectTransformOf(*other)), 0, 0, 20, 100, 1e-3);
}

class OutsideCanvasTest : public CanvasScene {};

// With A's canvas off, W is a root inside elements that no canvas lays out; they still
// give it its rectangle.
TEST_F(OutsideCanvasTest, AnElementOutsideEveryCanvasResizedRebuildsTheRootCanvasesInIt) {
    RectTransformOf(*holder).GetGameObject().Parent()->GetComponent<Canvas>()->SetEnabled(false);
    Step();
    EXPECT_RECT_NEAR(WorldRect(RectTransformOf(*wChild)), 0, 0, 10, 10, 1e-3);
    RectTransformOf(*holder).SetSizeDelta({-100, -100});
    Step();
    // Every root canvas inside UI elements is rebuilt; the canvases of the screen are not.
    EXPECT_EQ(RebuiltNames().count("W"), 1u);
    EXPECT_EQ(RebuiltNames().count("B"), 0u);
    EXPECT_RECT_NEAR(WorldRect(RectTransformOf(*wChild)), 50, 50, 10, 10, 1e-3);
}

// Random changes on two root canvases with nested canvases, groups, fitters and texts.
// After each frame, a rebuild of every canvas must find nothing left to do.
class RandomChangeLayoutTest : public ui_test::UiFixture, public ::testing::WithParamInterface<unsigned> {
protected:
    struct Placed {
        Vector3 local;
        Vector3 scale;
        Vector2 anchorMin, anchorMax, sizeDelta, pivot;
    };

    void Build() {
        Canvas* a = MakeCanvas("A");
        Canvas* b = MakeCanvas("B");
        b->SetSortingOrder(1);
        _roots = {Ref<RectTransform>(&a->GetRectTransform()), Ref<RectTransform>(&b->GetRectTransform())};
        Keep(&a->GetRectTransform());
        Keep(&b->GetRectTransform());
        // Disabling a root makes the canvases inside it roots; B's units are not pixels.
        Toggle(a);
        Toggle(b);
        auto* scaler = b->GetGameObject().AddComponent<CanvasScaler>();
        scaler->SetScaleMode(CanvasScaleMode::ScaleWithScreenSize);
        scaler->SetReferenceResolution({720, 1280});

        // A: a list sized to its rows by a fitter.
        GameObject* list = Element(&a->GetGameObject(), "List");
        RectTransform& lr = RectTransformOf(*list);
        lr.SetAnchorMin({0, 1});
        lr.SetAnchorMax({1, 1});
        lr.SetPivot({0.5f, 1});
        lr.SetSizeDelta({-40, 0});
        Group(list->AddComponent<VerticalLayoutGroup>());
        Toggle(list->AddComponent<ContentSizeFitter>())->SetVerticalFit(FitMode::PreferredSize);
        for (int i = 0; i < 4; ++i)
            Sized(Element(list, "Row" + std::to_string(i)), 40, 60);
        Label(Element(list, "Caption"), "caption");
        // A nested canvas that is a row inside the list.
        GameObject* strip = Element(list, "Strip");
        Toggle(strip->AddComponent<Canvas>());
        Group(strip->AddComponent<HorizontalLayoutGroup>());
        for (int i = 0; i < 3; ++i)
            Sized(Element(strip, "Chip" + std::to_string(i)), 30 + 10 * i, 20);
        // A free panel with a stretched child and a label sized by its fitter.
        GameObject* panel = Element(&a->GetGameObject(), "Panel");
        Place(panel, {600, 200}, {300, 300});
        GameObject* fill = Element(panel, "Fill");
        RectTransformOf(*fill).SetAnchorMin({0, 0});
        RectTransformOf(*fill).SetAnchorMax({1, 1});
        GameObject* tag = Element(panel, "Tag");
        Label(tag, "tag");
        auto* tagFitter = Toggle(tag->AddComponent<ContentSizeFitter>());
        tagFitter->SetHorizontalFit(FitMode::PreferredSize);
        tagFitter->SetVerticalFit(FitMode::PreferredSize);
        // A plain nested canvas with a grid sized by its fitter.
        GameObject* inner = Element(&a->GetGameObject(), "Inner");
        Place(inner, {0, 0}, {500, 500});
        // World mode: as a root it keeps its own rectangle (nothing drives it to the screen).
        Toggle(inner->AddComponent<Canvas>())->SetMode(RenderMode::World);
        GameObject* grid = Element(inner, "Grid");
        Place(grid, {10, 10}, {50, 50});
        auto* g = Toggle(grid->AddComponent<GridLayoutGroup>());
        g->SetCellSize({40, 30});
        g->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
        g->SetConstraintCount(3);
        auto* gridFitter = Toggle(grid->AddComponent<ContentSizeFitter>());
        gridFitter->SetHorizontalFit(FitMode::PreferredSize);
        gridFitter->SetVerticalFit(FitMode::PreferredSize);
        for (int i = 0; i < 5; ++i)
            Element(grid, "Cell" + std::to_string(i));

        // B: a gauge, and a row of items with a nested column canvas in it.
        GameObject* gauge = Element(&b->GetGameObject(), "Gauge");
        Place(gauge, {20, 20}, {538, 24});
        GameObject* row = Element(&b->GetGameObject(), "Row");
        Place(row, {0, 1600}, {900, 120});
        Group(row->AddComponent<HorizontalLayoutGroup>())->SetChildForceExpandWidth(false);
        for (int i = 0; i < 3; ++i)
            Sized(Element(row, "Item" + std::to_string(i)), 80, 50);
        Label(Element(row, "Score"), "12345");
        GameObject* column = Element(row, "Column");
        Toggle(column->AddComponent<Canvas>())->SetMode(RenderMode::World);
        Group(column->AddComponent<VerticalLayoutGroup>());
        Sized(Element(column, "Top"), 60, 20);
        Sized(Element(column, "Bottom"), 60, 30);
    }

    GameObject* Element(GameObject* parent, const std::string& name) {
        GameObject* g = CreateUIObject(name, &parent->GetTransform());
        Keep(&RectTransformOf(*g));
        return g;
    }
    void Keep(RectTransform* rt) { _all.emplace_back(rt); }
    template <class T> T* Toggle(T* b) {
        _toggles.emplace_back(b);
        return b;
    }
    template <class T> T* Group(T* g) {
        _groups.emplace_back(g);
        return Toggle(g);
    }
    void Sized(GameObject* g, float w, float h) {
        auto* e = Toggle(g->AddComponent<LayoutElement>());
        e->SetPreferredWidth(w);
        e->SetPreferredHeight(h);
        _elements.emplace_back(e);
    }
    void Label(GameObject* g, const std::string& s) {
        auto* t = Toggle(g->AddComponent<Text>());
        t->SetFontSize(20);
        t->SetText(s);
        _texts.emplace_back(t);
    }

    template <class T> T* Pick(std::vector<Ref<T>>& v) {
        std::erase_if(v, [](const Ref<T>& r) { return r.Get() == nullptr; });
        if (v.empty()) return nullptr;
        return v[std::uniform_int_distribution<std::size_t>(0, v.size() - 1)(_rng)].Get();
    }
    float Uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(_rng); }
    int Int(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(_rng); }
    bool IsRoot(const RectTransform* rt) {
        return std::any_of(_roots.begin(), _roots.end(),
                           [&](const Ref<RectTransform>& r) { return r == rt; });
    }

    // One random change; returns what it did, for the failure message.
    std::string Change() {
        RectTransform* rt = Pick(_all);
        const int kind = Int(0, 13);
        switch (kind) {
        case 0:
            rt->SetSizeDelta({Uniform(5, 300), Uniform(5, 300)});
            return "size of " + rt->GetGameObject().Name();
        case 1:
            if (auto* e = Pick(_elements)) {
                e->SetPreferredWidth(Int(0, 4) == 0 ? -1 : Uniform(10, 150));
                e->SetPreferredHeight(Uniform(10, 90));
                return "preferred size of " + e->GetGameObject().Name();
            }
            return "none";
        case 2:
            if (auto* t = Pick(_texts)) {
                std::string s(static_cast<std::size_t>(Int(0, 12)), 'w');
                if (Int(0, 2) == 0) s += "\nline";
                t->SetText(s);
                return "text of " + t->GetGameObject().Name();
            }
            return "none";
        case 3:
            rt->SetAnchoredPosition({Uniform(-200, 200), Uniform(-200, 200)});
            return "position of " + rt->GetGameObject().Name();
        case 4: {
            RectTransform* to = Pick(_all);
            if (to == nullptr || to->IsChildOf(*rt)) return "none";
            // Now and then out of every canvas, and back later.
            Transform* target = Int(0, 9) == 0 ? nullptr : to;
            if (IsRoot(rt) && target != nullptr && Int(0, 3) != 0) return "none";
            rt->SetParent(target, Int(0, 1) == 0);
            return "parent of " + rt->GetGameObject().Name() + " to " +
                   (target != nullptr ? target->GetGameObject().Name() : std::string("none"));
        }
        case 5:
            rt->SetSiblingIndex(Int(0, 6));
            return "sibling index of " + rt->GetGameObject().Name();
        case 6: {
            GameObject& g = rt->GetGameObject();
            g.SetActive(!g.ActiveSelf());
            return "active of " + g.Name();
        }
        case 7:
            if (auto* b = Pick(_toggles)) {
                b->SetEnabled(!b->Enabled());
                return "enabled of a part of " + b->GetGameObject().Name();
            }
            return "none";
        case 8:
            if (auto* g = Pick(_groups)) {
                g->SetSpacing(Uniform(0, 20));
                g->SetPadding(RectOffset{Uniform(0, 10), Uniform(0, 10), Uniform(0, 10), Uniform(0, 10)});
                return "spacing of " + g->GetGameObject().Name();
            }
            return "none";
        case 9: {
            const float lo = static_cast<float>(Int(0, 1)) * 0.5f;
            rt->SetAnchorMin({lo, lo});
            rt->SetAnchorMax({lo + static_cast<float>(Int(0, 1)) * 0.5f, lo + 0.5f});
            return "anchors of " + rt->GetGameObject().Name();
        }
        case 10:
            rt->SetPivot({Uniform(0, 1), Uniform(0, 1)});
            return "pivot of " + rt->GetGameObject().Name();
        case 11:
            if (!IsRoot(rt) && rt->UiParts().canvas == nullptr && rt->ChildCount() == 0) {
                Object::Destroy(&rt->GetGameObject());
                return "destroyed " + rt->GetGameObject().Name();
            }
            return "none";
        case 12: {
            GameObject* g = Element(&rt->GetGameObject(), "New");
            Sized(g, Uniform(10, 90), Uniform(10, 60));
            return "new element under " + rt->GetGameObject().Name();
        }
        default:
            if (auto* e = Pick(_elements)) {
                e->SetIgnoreLayout(!e->IgnoreLayout());
                return "ignore layout of " + e->GetGameObject().Name();
            }
            return "none";
        }
    }

    std::vector<Placed> Snapshot() {
        std::erase_if(_all, [](const Ref<RectTransform>& r) { return r.Get() == nullptr; });
        std::vector<Placed> out;
        for (const auto& r : _all) {
            const RectTransform* rt = r.Get();
            out.push_back(Placed{rt->LocalPosition(), rt->LocalScale(), rt->AnchorMin(), rt->AnchorMax(),
                                 rt->SizeDelta(), rt->Pivot()});
        }
        return out;
    }

    std::mt19937 _rng;
    std::vector<Ref<RectTransform>> _all;
    std::vector<Ref<RectTransform>> _roots;
    std::vector<Ref<Behaviour>> _toggles;
    std::vector<Ref<HorizontalOrVerticalLayoutGroup>> _groups;
    std::vector<Ref<LayoutElement>> _elements;
    std::vector<Ref<Text>> _texts;
};

// The element's place in the tree, canvases (C, or c when disabled) and groups (G) marked.
std::string PathOf(const RectTransform& rt) {
    std::string path;
    for (const GameObject* g = &rt.GetGameObject(); g != nullptr; g = g->Parent()) {
        std::string tags;
        if (const auto* r = AsRectTransform(&g->GetTransform())) {
            if (const Canvas* c = r->UiParts().canvas) tags += c->IsActiveAndEnabled() ? "C" : "c";
            if (r->UiParts().layoutGroup != nullptr) tags += "G";
        }
        path = g->Name() + (tags.empty() ? "" : "[" + tags + "]") + (path.empty() ? "" : "/" + path);
    }
    return path;
}

bool Near(float a, float b) {
    return std::abs(a - b) <= 1e-3f + 1e-5f * std::abs(b);
}
bool Near(Vector2 a, Vector2 b) {
    return Near(a.x, b.x) && Near(a.y, b.y);
}
bool Near(Vector3 a, Vector3 b) {
    return Near(a.x, b.x) && Near(a.y, b.y) && Near(a.z, b.z);
}

TEST_P(RandomChangeLayoutTest, TheLayoutPhaseLeavesWhatARebuildOfEveryCanvasMakes) {
    _rng.seed(GetParam());
    Build();
    Step();
    int rebuiltSome = 0, rebuiltAll = 0;
    std::vector<std::string> history;
    for (int frame = 0; frame < 150; ++frame) {
        const int changes = Int(1, 3);
        for (int i = 0; i < changes; ++i)
            history.push_back(std::to_string(frame) + ": " + Change());
        Step();
        const std::size_t rebuilt = UiModule::Get().RebuiltCanvases().size();
        if (rebuilt > 0) ++rebuiltSome;
        const std::vector<Placed> incremental = Snapshot();
        UiModule::Get().RebuildAllLayouts();
        const std::vector<Placed> full = Snapshot();
        ASSERT_EQ(incremental.size(), full.size());
        for (std::size_t i = 0; i < full.size(); ++i) {
            const Placed& x = incremental[i];
            const Placed& y = full[i];
            const bool same = Near(x.local, y.local) && Near(x.scale, y.scale) &&
                              Near(x.anchorMin, y.anchorMin) && Near(x.anchorMax, y.anchorMax) &&
                              Near(x.sizeDelta, y.sizeDelta) && Near(x.pivot, y.pivot);
            if (!same) {
                std::string last;
                for (std::size_t h = history.size() > 12 ? history.size() - 12 : 0; h < history.size(); ++h)
                    last += "\n  " + history[h];
                FAIL() << "frame " << frame << ": " << PathOf(*_all[i]) << " at (" << x.local.x << ", "
                       << x.local.y << ") size (" << x.sizeDelta.x << ", " << x.sizeDelta.y
                       << "), a full rebuild puts it at (" << y.local.x << ", " << y.local.y << ") size ("
                       << y.sizeDelta.x << ", " << y.sizeDelta.y << "); last changes:" << last;
            }
        }
        // Nothing changed since the full rebuild: the next frame rebuilds nothing.
        if (frame % 10 == 9) {
            Step();
            if (UiModule::Get().RebuiltCanvases().empty()) ++rebuiltAll;
        }
    }
    EXPECT_GE(rebuiltSome, 10); // the sequence did change the layout
    EXPECT_EQ(rebuiltAll, 15);  // and a quiet frame after a rebuild stays quiet
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomChangeLayoutTest, ::testing::Range(1u, 65u));

} // namespace

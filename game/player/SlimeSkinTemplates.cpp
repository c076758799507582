/*
 * Builds the slime's bodies, faces, toppings and colour materials in code and registers each under
 * its address with the asset registry. Four tables pair an address with a size, a draw function or
 * a colour. EnsureRegistered walks them and stores factories, so objects, meshes and materials are
 * made only when a factory is called. For a picture the factory lets the draw function fill a
 * FlatShape, which AddPicture turns into a mesh; for a body, BuildBody makes the object tree and
 * wires it into a SlimeBodyDirector. The address lists come from the same tables.
 */
#include "game/player/SlimeSkinTemplates.h"

#include "engine/anim/SpringBone.h"
#include "engine/assets/AssetRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Bounds.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderProperties.h"
#include "game/base/HiddenText.h"
#include "game/player/SlimeBody.h"
#include "game/player/SlimeShapes.h"

#include <cmath>
#include <functional>
#include <memory>

namespace game {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;

constexpr Color kInk{0.12f, 0.1f, 0.14f, 1};
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kMouth{0.55f, 0.12f, 0.18f, 1};
constexpr Color kTongue{0.95f, 0.45f, 0.5f, 1};
// The one colour of this set that is not fully opaque, so the cheeks let some of what lies behind
// them through.
constexpr Color kBlush{1.0f, 0.55f, 0.65f, 0.85f};
constexpr Color kTear{0.45f, 0.75f, 1.0f, 1};
constexpr Color kGold{1.0f, 0.82f, 0.2f, 1};
constexpr Color kPink{1.0f, 0.5f, 0.72f, 1};
constexpr Color kLeaf{0.3f, 0.72f, 0.3f, 1};
constexpr Color kStem{0.4f, 0.3f, 0.15f, 1};
constexpr Color kCap{0.25f, 0.45f, 0.9f, 1};
constexpr Color kPaleEar{0.97f, 0.95f, 0.97f, 1};

// The addresses are kept masked like every fixed asset name.
using AddressText = std::string (*)();

constexpr auto kLitShader = Hide("Engine/Lit");
constexpr auto kMeshName = Hide("Mesh");
constexpr auto kPlaneName = Hide("Plane");

// A part's own picture, upright on the part's object.
// A one-sided picture is seen only from the slime's front (a face must not show through the back).
void AddPicture(GameObject& part, const FlatShape& shape, int sortingOrder, bool oneSided = false) {
    GameObject* plane = GameObject::Create(kPlaneName.Reveal(), &part.GetTransform());
    // The rotation sits on this child, not on the part itself, so the owner can move, scale and
    // reparent the part without disturbing how the picture stands.
    plane->GetTransform().SetLocalRotation(FlatShape::FacePlaneRotation());
    plane->AddComponent<engine::MeshFilter>()->SetSharedMesh(shape.Build(part.Name()));
    auto* renderer = plane->AddComponent<engine::MeshRenderer>();
    renderer->SetSortingOrder(sortingOrder);
    if (oneSided) renderer->SetFrontDirection(FlatShape::PictureFront());
}

// ---- bodies ----

struct BodyShape {
    AddressText address;
    Vector3 size;
    // Ears drawn on the head point, if any.
    std::function<void(FlatShape&, Vector3)> ears;
};

void BunnyEars(FlatShape& s, Vector3 size) {
    for (float side : {-1.0f, 1.0f}) {
        // Placed by body width: at 1.1 wide the ears stand at x -0.242 and 0.242. The pale disc
        // goes in before its smaller pink inside; the draw functions add a covering shape after
        // the one it covers.
        s.Disc(side * size.x * 0.22f, 0.3f, 0.12f, 0.34f, kPaleEar);
        s.Disc(side * size.x * 0.22f, 0.3f, 0.06f, 0.24f, kPink);
    }
}

void CatEars(FlatShape& s, Vector3 size) {
    for (float side : {-1.0f, 1.0f}) {
        const float x = side * size.x * 0.3f;
        // The tip is shifted by side * 0.04, so both ears lean outwards. At a width of 1.15 the
        // right ear is centred on x 0.345 and its tip is at 0.385.
        s.Triangle({x - 0.16f, -0.1f}, {x + 0.16f, -0.1f}, {x + side * 0.04f, 0.26f}, kPaleEar);
        s.Triangle({x - 0.08f, -0.04f}, {x + 0.08f, -0.04f}, {x + side * 0.03f, 0.16f}, kPink);
    }
}

void StarPoints(FlatShape& s, Vector3) {
    // A single point in the middle of the head, the same for any body size.
    s.Triangle({-0.14f, -0.05f}, {0.14f, -0.05f}, {0.0f, 0.3f}, kGold);
}

// The tree is root, then mesh and spine; head and tail hang on the spine, head parts and ears on
// the head. The origin is at the foot of the body, and heights are measured up from there.
GameObject* BuildBody(const BodyShape& shape, Transform* parent) {
    GameObject* body = GameObject::Create(shape.address(), parent);
    Transform& root = body->GetTransform();
    GameObject* meshObject = GameObject::Create(kMeshName.Reveal(), &root);
    auto* renderer = meshObject->AddComponent<engine::SkinnedMeshRenderer>();
    // The centre lies at half the height, as the origin is at the foot: a body 1.25 high has its
    // centre at y 0.625. Only the bounds are set here, not a mesh.
    renderer->SetLocalBounds(engine::Bounds(Vector3(0, shape.size.y * 0.5f, 0), shape.size));
    auto* bones = body->AddComponent<engine::SpringBone>();
    GameObject* spine = GameObject::Create(SlimeBodyDirector::SpineName(), &root);
    GameObject* head = GameObject::Create(SlimeBodyDirector::HeadName(), &spine->GetTransform());
    head->GetTransform().SetLocalPosition(Vector3(0, shape.size.y, 0));
    GameObject* headParts = GameObject::Create(SlimeBodyDirector::HeadPartsName(), &head->GetTransform());
    GameObject* tail = GameObject::Create(SlimeBodyDirector::TailName(), &spine->GetTransform());
    // Low at the back: with a height of 1.0 and a depth of 1.1 the tail point is at (0, 0.3,
    // -0.55).
    tail->GetTransform().SetLocalPosition(Vector3(0, shape.size.y * 0.3f, -shape.size.z * 0.5f));
    if (shape.ears) {
        FlatShape ears;
        shape.ears(ears, shape.size);
        GameObject* earObject = GameObject::Create(kPlaneName.Reveal(), &head->GetTransform());
        earObject->GetTransform().SetLocalPosition(Vector3(0, -0.05f, 0));
        // Behind the body's outline, drawn before it.
        AddPicture(*earObject, ears, 0);
        // Pushes the ears back by three tenths of the depth, so a body 1.05 deep has them at z
        // -0.315.
        earObject->GetTransform().SetLocalPosition(Vector3(0, -0.05f, -shape.size.z * 0.3f));
    }
    // Added last, when every object it refers to exists. SlimeSkinController looks for this
    // component on the root and rejects a body that has none.
    auto* director = body->AddComponent<SlimeBodyDirector>();
    director->SetReferences(renderer, bones, &spine->GetTransform(), &tail->GetTransform(),
                            &head->GetTransform(), &headParts->GetTransform());
    return body;
}

const std::vector<BodyShape>& Bodies() {
    // The unary plus turns each lambda into a plain function pointer, so all entries fit
    // AddressText although every text goes through its own Hide call. An empty last field means no
    // ears, which BuildBody tests for.
    static const std::vector<BodyShape> bodies = {
        {+[] { return Hide("Skins/Body_Round").Reveal(); }, {1.2f, 1.0f, 1.1f}, {}},
        {+[] { return Hide("Skins/Body_Drop").Reveal(); }, {1.0f, 1.25f, 1.0f}, {}},
        {+[] { return Hide("Skins/Body_Tall").Reveal(); }, {0.9f, 1.5f, 0.9f}, {}},
        {+[] { return Hide("Skins/Body_Flat").Reveal(); }, {1.6f, 0.9f, 1.4f}, {}},
        {+[] { return Hide("Skins/Body_Bunny").Reveal(); }, {1.1f, 1.0f, 1.0f}, BunnyEars},
        {+[] { return Hide("Skins/Body_Cat").Reveal(); }, {1.15f, 1.0f, 1.05f}, CatEars},
        {+[] { return Hide("Skins/Body_Ghost").Reveal(); }, {1.0f, 1.35f, 1.0f}, {}},
        {+[] { return Hide("Skins/Body_Star").Reveal(); }, {1.2f, 1.1f, 1.0f}, StarPoints},
    };
    return bodies;
}

// ---- faces ----

void DiscEyes(FlatShape& s, float r = 0.075f) {
    for (float x : {-0.2f, 0.2f}) {
        // With the default r of 0.075 the eye is 0.06375 by 0.075 in radius, slightly taller than
        // wide. The glint is shifted to the same side in both eyes, not mirrored.
        s.Disc(x, 0.04f, r * 0.85f, r, kInk);
        s.Disc(x + r * 0.3f, 0.04f + r * 0.35f, r * 0.3f, r * 0.3f, kWhite, 10);
    }
}

void SmallSmile(FlatShape& s) {
    s.Band(FlatShape::Curve(0.09f, 0.05f, 0, -0.1f), 0.018f, kInk);
}

void ClosedEye(FlatShape& s, float x) {
    // The negative second value bends the line the opposite way to the mouth in SmallSmile, which
    // passes a positive one.
    s.Band(FlatShape::Curve(0.07f, -0.05f, x, 0.06f, 8), 0.018f, kInk);
}

void FaceSmile(FlatShape& s) {
    DiscEyes(s);
    SmallSmile(s);
}
void FaceWink(FlatShape& s) {
    // The open eye repeats by hand the rounded sizes DiscEyes gives for its default radius; a
    // change to that default has to be copied here.
    s.Disc(-0.2f, 0.04f, 0.064f, 0.075f, kInk);
    s.Disc(-0.18f, 0.07f, 0.022f, 0.022f, kWhite, 10);
    ClosedEye(s, 0.2f);
    SmallSmile(s);
}
void FaceCat(FlatShape& s) {
    DiscEyes(s);
    s.Band(FlatShape::Curve(0.045f, 0.035f, -0.045f, -0.08f, 6), 0.016f, kInk);
    s.Band(FlatShape::Curve(0.045f, 0.035f, 0.045f, -0.08f, 6), 0.016f, kInk);
    // Two whiskers on each side that spread outwards: the factor 1.6 widens their gap from 0.05 at
    // the cheek to 0.08 at the tips.
    for (float side : {-1.0f, 1.0f})
        for (float dy : {-0.02f, 0.03f})
            s.Band({{side * 0.3f, -0.05f + dy}, {side * 0.45f, -0.03f + dy * 1.6f}}, 0.008f, kInk);
}
void FaceSleepy(FlatShape& s) {
    for (float x : {-0.2f, 0.2f})
        s.Band({{x - 0.07f, 0.03f}, {x + 0.07f, 0.03f}}, 0.016f, kInk);
    s.Disc(0, -0.1f, 0.035f, 0.03f, kMouth, 12);
}
void FaceStar(FlatShape& s) {
    for (float x : {-0.2f, 0.2f}) {
        // The centre comes first as the hub of the fan, followed by the outline.
        std::vector<Vector2> star{{x, 0.04f}};
        for (int i = 0; i <= 10; ++i) {
            // Starts straight up and turns a tenth of a circle per step, with even steps making
            // tips and odd ones notches. For the left eye, step 0 gives (-0.2, 0.14). Step 10
            // comes back to the angle of step 0 and closes the outline.
            const float a = 1.5708f + static_cast<float>(i) * 0.6283f;
            const float r = (i % 2 == 0) ? 0.1f : 0.045f;
            star.emplace_back(x + r * std::cos(a), 0.04f + r * std::sin(a));
        }
        s.Fan(star, kGold);
    }
    SmallSmile(s);
}
void FaceHeart(FlatShape& s) {
    for (float x : {-0.2f, 0.2f}) {
        s.Disc(x - 0.035f, 0.07f, 0.045f, 0.045f, kPink, 12);
        s.Disc(x + 0.035f, 0.07f, 0.045f, 0.045f, kPink, 12);
        // The two discs overlap in the middle, and the triangle, almost as wide as both together,
        // forms the lower point of the heart.
        s.Triangle({x - 0.078f, 0.055f}, {x + 0.078f, 0.055f}, {x, -0.04f}, kPink);
    }
    SmallSmile(s);
}
void FaceCool(FlatShape& s) {
    for (float x : {-0.19f, 0.19f})
        s.Fan({{x - 0.11f, 0.1f}, {x + 0.11f, 0.1f}, {x + 0.09f, -0.01f}, {x - 0.09f, -0.01f}}, kInk);
    // The bridge ends at x -0.08 and 0.08, level with the inner top corners of the lenses (0.19 -
    // 0.11).
    s.Band({{-0.08f, 0.08f}, {0.08f, 0.08f}}, 0.015f, kInk);
    s.Band({{-0.06f, -0.12f}, {0.05f, -0.11f}, {0.1f, -0.08f}}, 0.016f, kInk);
}
void FaceSurprised(FlatShape& s) {
    DiscEyes(s, 0.09f);
    s.Disc(0, -0.12f, 0.055f, 0.065f, kMouth, 16);
}

// Slot 1: laughing eyes, an open mouth and blush.
void FaceExpressionSmile(FlatShape& s) {
    ClosedEye(s, -0.2f);
    ClosedEye(s, 0.2f);
    std::vector<Vector2> mouth{{0, -0.06f}};
    for (int i = 0; i <= 12; ++i) {
        // Runs through the lower half circle in 12 steps: step 0 is (-0.13, -0.06), step 6 the
        // lowest point (0, -0.17), step 12 (0.13, -0.06). With the hub on the same height as both
        // ends, the mouth gets a flat upper edge.
        const float a = 3.1416f + static_cast<float>(i) * 0.2618f;
        mouth.emplace_back(0.13f * std::cos(a), -0.06f + 0.11f * std::sin(a));
    }
    s.Fan(mouth, kMouth);
    // Its lowest point is y -0.165, just inside the mouth, which ends at -0.17.
    s.Disc(0, -0.14f, 0.06f, 0.025f, kTongue, 12);
    s.Disc(-0.32f, -0.06f, 0.06f, 0.035f, kBlush, 12);
    s.Disc(0.32f, -0.06f, 0.06f, 0.035f, kBlush, 12);
}

// Slot 2: drooping brows, a frown and a tear.
void FaceExpressionSad(FlatShape& s) {
    DiscEyes(s, 0.065f);
    // The outer end is lower than the inner one (0.13 against 0.17), and the other brow mirrors
    // it.
    s.Band({{-0.28f, 0.13f}, {-0.14f, 0.17f}}, 0.014f, kInk);
    s.Band({{0.14f, 0.17f}, {0.28f, 0.13f}}, 0.014f, kInk);
    s.Band(FlatShape::Curve(0.1f, -0.06f, 0, -0.08f), 0.02f, kInk);
    s.Disc(0.26f, -0.06f, 0.03f, 0.05f, kTear, 12);
}

struct PictureShape {
    AddressText address;
    void (*draw)(FlatShape&);
};

const std::vector<PictureShape>& Faces() {
    // The last two entries are not face skins but the shared expression faces; SlimeSkinController
    // asks for them by these same addresses.
    static const std::vector<PictureShape> faces = {
        {+[] { return Hide("Skins/Face_Smile").Reveal(); }, FaceSmile},
        {+[] { return Hide("Skins/Face_Wink").Reveal(); }, FaceWink},
        {+[] { return Hide("Skins/Face_Cat").Reveal(); }, FaceCat},
        {+[] { return Hide("Skins/Face_Sleepy").Reveal(); }, FaceSleepy},
        {+[] { return Hide("Skins/Face_Star").Reveal(); }, FaceStar},
        {+[] { return Hide("Skins/Face_Heart").Reveal(); }, FaceHeart},
        {+[] { return Hide("Skins/Face_Cool").Reveal(); }, FaceCool},
        {+[] { return Hide("Skins/Face_Surprised").Reveal(); }, FaceSurprised},
        {+[] { return Hide("Skins/Face_Expression_Smile").Reveal(); }, FaceExpressionSmile},
        {+[] { return Hide("Skins/Face_Expression_Sad").Reveal(); }, FaceExpressionSad},
    };
    return faces;
}

// ---- toppings ----

void ToppingLeaf(FlatShape& s) {
    s.Band({{0, 0}, {0.02f, 0.12f}}, 0.02f, kStem);
    s.Disc(0.1f, 0.16f, 0.13f, 0.06f, kLeaf, 16);
}
void ToppingCrown(FlatShape& s) {
    s.Fan({{-0.2f, 0}, {0.2f, 0}, {0.2f, 0.08f}, {-0.2f, 0.08f}}, kGold);
    // The points start at y 0.07, a little below the top of the band at 0.08, so no gap opens
    // between them.
    for (float x : {-0.2f, 0.0f, 0.2f})
        s.Triangle({x - 0.08f, 0.07f}, {x + 0.08f, 0.07f}, {x, 0.24f}, kGold);
    s.Disc(0, 0.045f, 0.03f, 0.03f, kPink, 10);
}
void ToppingRibbon(FlatShape& s) {
    s.Triangle({0, 0.08f}, {-0.2f, 0.18f}, {-0.2f, -0.02f}, kPink);
    s.Triangle({0, 0.08f}, {0.2f, 0.18f}, {0.2f, -0.02f}, kPink);
    // Covers the spot where the two loops meet, so it has to come after them.
    s.Disc(0, 0.08f, 0.045f, 0.045f, Color(0.9f, 0.3f, 0.55f, 1), 12);
}
void ToppingTail(FlatShape& s) {
    s.Disc(0, 0, 0.14f, 0.14f, kPaleEar, 16);
}
void ToppingWings(FlatShape& s) {
    for (float side : {-1.0f, 1.0f}) {
        // Both wing discs begin 0.48 from the centre (0.72 - 0.24 and 0.66 - 0.18), which leaves
        // the middle free for the body. The distance is fixed, as a topping's draw function is not
        // told the body's size.
        s.Disc(side * 0.72f, 0.6f, 0.24f, 0.14f, kWhite, 16);
        s.Disc(side * 0.66f, 0.48f, 0.18f, 0.1f, kWhite, 16);
    }
}
void ToppingCap(FlatShape& s) {
    std::vector<Vector2> dome{{0, 0}};
    for (int i = 0; i <= 12; ++i) {
        // Goes from right to left over the top in 12 steps: (0.26, 0), then (0, 0.2) at step 6,
        // then (-0.26, 0).
        const float a = static_cast<float>(i) * 0.2618f;
        dome.emplace_back(0.26f * std::cos(a), 0.2f * std::sin(a));
    }
    s.Fan(dome, kCap);
    s.Band({{0.1f, 0.0f}, {0.42f, -0.02f}}, 0.03f, kCap);
}
void ToppingHalo(FlatShape& s) {
    std::vector<Vector2> ring;
    for (int i = 0; i <= 24; ++i) {
        // 24 steps of 15 degrees make a full turn, so the last point falls on the first and the
        // ring closes. It spans y 0.25 to 0.39 and so floats above the attach point.
        const float a = static_cast<float>(i) * 0.2618f;
        ring.emplace_back(0.24f * std::cos(a), 0.32f + 0.07f * std::sin(a));
    }
    s.Band(ring, 0.025f, kGold);
}

const std::vector<PictureShape>& Toppings() {
    static const std::vector<PictureShape> toppings = {
        {+[] { return Hide("Skins/Topping_Leaf").Reveal(); }, ToppingLeaf},
        {+[] { return Hide("Skins/Topping_Crown").Reveal(); }, ToppingCrown},
        {+[] { return Hide("Skins/Topping_Ribbon").Reveal(); }, ToppingRibbon},
        {+[] { return Hide("Skins/Topping_Tail").Reveal(); }, ToppingTail},
        {+[] { return Hide("Skins/Topping_Wings").Reveal(); }, ToppingWings},
        {+[] { return Hide("Skins/Topping_Cap").Reveal(); }, ToppingCap},
        {+[] { return Hide("Skins/Topping_Halo").Reveal(); }, ToppingHalo},
    };
    return toppings;
}

// ---- colours ----

struct SkinColor {
    AddressText address;
    // Becomes the end of the material's name, after the marker and an underscore.
    const char* name;
    Color color;
};

const std::vector<SkinColor>& Colors() {
    static const std::vector<SkinColor> colors = {
        {+[] { return Hide("Materials/SlimeColor_Aqua").Reveal(); }, "Aqua", {0.3f, 0.85f, 0.9f, 1}},
        {+[] { return Hide("Materials/SlimeColor_Pink").Reveal(); }, "Pink", {1.0f, 0.58f, 0.76f, 1}},
        {+[] { return Hide("Materials/SlimeColor_Lime").Reveal(); }, "Lime", {0.62f, 0.9f, 0.32f, 1}},
        {+[] { return Hide("Materials/SlimeColor_Lemon").Reveal(); }, "Lemon", {1.0f, 0.92f, 0.38f, 1}},
        {+[] { return Hide("Materials/SlimeColor_Orange").Reveal(); }, "Orange", {1.0f, 0.62f, 0.28f, 1}},
        {+[] { return Hide("Materials/SlimeColor_Grape").Reveal(); }, "Grape", {0.62f, 0.42f, 0.86f, 1}},
        {+[] { return Hide("Materials/SlimeColor_Mint").Reveal(); }, "Mint", {0.58f, 0.95f, 0.78f, 1}},
        {+[] { return Hide("Materials/SlimeColor_Sky").Reveal(); }, "Sky", {0.46f, 0.7f, 1.0f, 1}},
        {+[] { return Hide("Materials/SlimeColor_Peach").Reveal(); }, "Peach", {1.0f, 0.76f, 0.62f, 1}},
        {+[] { return Hide("Materials/SlimeColor_Night").Reveal(); }, "Night", {0.3f, 0.3f, 0.5f, 1}},
    };
    return colors;
}

void RegisterPicture(const PictureShape& picture, int sortingOrder, bool oneSided) {
    const std::string address = picture.address();
    // An address that is already taken keeps its registration, which makes repeated calls
    // harmless.
    if (engine::AssetRegistry::IsRegistered(address)) return;
    auto draw = picture.draw;
    // Meshes are made per instance: the registration outlives every engine, a mesh must not.
    engine::AssetRegistry::RegisterPrefab(address,
                                          [address, draw, sortingOrder, oneSided](Transform* parent) {
                                              GameObject* part = GameObject::Create(address, parent);
                                              FlatShape shape;
                                              draw(shape);
                                              AddPicture(*part, shape, sortingOrder, oneSided);
                                              return part;
                                          });
}

} // namespace

// May be called again at any time, as every address is checked before it is registered. Faces are
// one-sided; toppings can be seen from behind as well.
void SlimeSkinTemplates::EnsureRegistered() {
    for (const BodyShape& body : Bodies()) {
        if (engine::AssetRegistry::IsRegistered(body.address())) continue;
        // The factory captures its own copy, so it does not depend on the loop's reference when it
        // runs later.
        const BodyShape shape = body;
        engine::AssetRegistry::RegisterPrefab(
            body.address(), [shape](Transform* parent) { return BuildBody(shape, parent); });
    }
    for (const PictureShape& face : Faces())
        RegisterPicture(face, kFaceSortingOrder, true);
    for (const PictureShape& topping : Toppings())
        RegisterPicture(topping, kToppingSortingOrder, false);
    for (const SkinColor& color : Colors()) {
        if (engine::AssetRegistry::IsRegistered(color.address())) continue;
        const SkinColor entry = color;
        // Every call makes a new material and returns it as const, so users share it unchanged;
        // SlimeSkinController takes a copy for its own use.
        engine::AssetRegistry::RegisterDataAssetFactory<engine::Material>(entry.address(), [entry] {
            auto material = std::make_shared<engine::Material>(engine::Shader::Find(kLitShader.Reveal()));
            // The marker makes it the material the body's colour slot takes.
            material->SetName(SlimeBodyDirector::ColorMaterialMarker() + "_" + entry.name);
            material->SetColor(engine::ShaderProperties::Color(), entry.color);
            return std::shared_ptr<const engine::Material>(material);
        });
    }
}

// Reads the tables and not the registry, so it also works before EnsureRegistered. The order is
// bodies, faces, toppings, and the colour materials are left to MaterialAddresses.
std::vector<std::string> SlimeSkinTemplates::TemplateAddresses() {
    std::vector<std::string> addresses;
    for (const BodyShape& body : Bodies())
        addresses.push_back(body.address());
    for (const PictureShape& face : Faces())
        addresses.push_back(face.address());
    for (const PictureShape& topping : Toppings())
        addresses.push_back(topping.address());
    return addresses;
}

std::vector<std::string> SlimeSkinTemplates::MaterialAddresses() {
    std::vector<std::string> addresses;
    for (const SkinColor& color : Colors())
        addresses.push_back(color.address());
    return addresses;
}

} // namespace game

/*
 * Loads a slime's skin parts by id and keeps them attached to whichever body is current. Each load
 * looks up its master row, copies the address, awaits the asset and then swaps it in for the one
 * it replaces. A body load sets the attach points, face offset and head scale that the other loads
 * read, so those wait for its flag to drop before they attach. Scope guards give back counts,
 * flags and spring bone pauses when a load throws or is cancelled.
 */
#include "game/player/SlimeSkinController.h"

#include "engine/async/Waits.h"
#include "engine/core/Errors.h"
#include "engine/core/ScopeExit.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "game/base/HiddenText.h"
#include "game/data/MasterManager.h"
#include "game/data/MasterManagerAccess.h"
#include "game/data/MasterQueries.h"
#include "game/player/SlimeBody.h"
#include "game/services/AssetLoader.h"

namespace game {

namespace {

// SlimeSkinTemplates registers the same two addresses; change them together, or LoadFaceAsync
// fails when it fetches the shared faces.
constexpr auto kSmileFace = Hide("Skins/Face_Expression_Smile");
constexpr auto kSadFace = Hide("Skins/Face_Expression_Sad");
constexpr auto kNegativeIdText = Hide("Skin id is negative");
constexpr auto kNoDirectorText = Hide("The body has no SlimeBodyDirector");
constexpr int32_t kDefaultColorId = 1;

const MasterManager& Masters() {
    return MasterManagerAccess::Require();
}

// The part's row; fails for a negative id (none) and for an id without a row.
const SkinMasterRow& SkinRow(SkinCategoryKind category, int32_t id) {
    const SkinMasterRow* row = MasterQueries::GetSkinRow(Masters().Skin(), category, id);
    if (row == nullptr) throw engine::ArgumentOutOfRangeError(kNegativeIdText.Reveal());
    return *row;
}

const SkinBodyMasterRow& BodyRow(int32_t id) {
    const SkinBodyMasterRow* row = MasterQueries::GetBodyRow(Masters().SkinBody(), id);
    if (row == nullptr) throw engine::ArgumentOutOfRangeError(kNegativeIdText.Reveal());
    return *row;
}

const SkinToppingMasterRow& ToppingRow(int32_t id) {
    const SkinToppingMasterRow* row = MasterQueries::GetToppingRow(Masters().SkinTopping(), id);
    if (row == nullptr) throw engine::ArgumentOutOfRangeError(kNegativeIdText.Reveal());
    return *row;
}

// The part is unparented and hidden first, so it stops following and showing on the body however
// soon the release takes effect. Callers check for null.
void Detach(engine::GameObject* part) {
    part->GetTransform().SetParent(nullptr);
    part->SetActive(false);
    AssetLoader::ReleaseInstance(part);
}

} // namespace

const std::array<std::string, SlimeSkinController::kExpressionCount>&
SlimeSkinController::ExpressionFaceAddresses() {
    // Built once, on the first call. The index is the slot, which is also the integer value of a
    // SlimeExpression, so the order must stay.
    static const std::array<std::string, kExpressionCount> addresses{std::string(), kSmileFace.Reveal(),
                                                                     kSadFace.Reveal()};
    return addresses;
}

SlimeSkinController::~SlimeSkinController() = default;

void SlimeSkinController::SetBodyRoot(engine::Transform* bodyRoot) {
    _bodyRoot = bodyRoot;
}

void SlimeSkinController::Awake() {
    for (auto& face : _expressionFaces)
        face = nullptr;
    _currentExpression = 0;
}

void SlimeSkinController::OnDestroy() {
    _colorMaterial.reset();
    _retiredMaterials.clear();
}

engine::Task<> SlimeSkinController::InitializeAsync(MaterialChangedCallback onMaterialChanged,
                                                    BodyChangedCallback onBodyChanged,
                                                    engine::CancellationToken ct) {
    // Stored before the load starts, because LoadColorMaterialAsync reports the default copy
    // through _onMaterialChanged.
    _onMaterialChanged = std::move(onMaterialChanged);
    _onBodyChanged = std::move(onBodyChanged);
    const std::string address = SkinRow(SkinCategoryKind::Color, kDefaultColorId).ResourceAddressablsName;
    engine::Task<> load = LoadColorMaterialAsync(address, ct);
    co_await load;
    // Nothing else holds the replaced default at this point.
    ReleaseRetiredMaterials();
}

engine::Task<> SlimeSkinController::SetupAsync(int32_t bodyId, int32_t faceId, int32_t toppingId,
                                               int32_t colorId, MaterialChangedCallback onMaterialChanged,
                                               BodyChangedCallback onBodyChanged,
                                               engine::CancellationToken ct) {
    // The token covers this stage only; the part loads below are cancelled by the destruction of
    // the component instead.
    engine::Task<> init = InitializeAsync(std::move(onMaterialChanged), std::move(onBodyChanged), ct);
    co_await init;
    // The body load raises its flag before its first wait, so the other three wait for it.
    std::vector<engine::Task<>> loads;
    loads.push_back(LoadBodyAsync(bodyId));
    loads.push_back(LoadFaceAsync(faceId));
    loads.push_back(LoadToppingAsync(toppingId));
    loads.push_back(LoadColorAsync(colorId));
    engine::Task<> all = engine::WhenAll(std::move(loads));
    co_await all;
}

engine::Task<> SlimeSkinController::ChangeSkinAsync(int32_t bodyId, int32_t toppingId,
                                                    engine::CancellationToken) {
    std::vector<engine::Task<>> loads;
    // The body must be started first: its flag is then already up when the topping load checks it,
    // so the topping attaches to the new body.
    loads.push_back(LoadBodyAsync(bodyId));
    loads.push_back(LoadToppingAsync(toppingId));
    engine::Task<> all = engine::WhenAll(std::move(loads));
    co_await all;
}

// A failed body load lowers the flag too. The waiting loads then carry on with the body that was
// there before, or with the controller's own transform if there is none.
engine::Task<> SlimeSkinController::WaitForBodyAsync() {
    engine::Task<> wait =
        engine::WaitUntil([this] { return !_isBodyLoading; }, GetCancellationTokenOnDestroy());
    co_await wait;
}

void SlimeSkinController::PauseSpringBones() {
    if (SlimeBodyDirector* director = _bodyDirector.Get()) director->PauseSpringBones();
}

void SlimeSkinController::ResumeSpringBones() {
    if (SlimeBodyDirector* director = _bodyDirector.Get()) director->ResumeSpringBones();
}

engine::Task<> SlimeSkinController::LoadBodyAsync(int32_t id) {
    _isBodyLoading = true;
    ++_skinChangingCount;
    // A failed or cancelled load must not hold the other loads and the waiting callers back.
    engine::ScopeExit done([this] {
        _isBodyLoading = false;
        --_skinChangingCount;
    });
    const SkinMasterRow& row = SkinRow(SkinCategoryKind::Body, id);
    const SkinBodyMasterRow& bodyRow = BodyRow(id);
    // Positions and sizes further down come from these two fields. An OffsetY of 0.5 and an
    // OffsetZ of 0.6 put every face at (0, 0.5, 0.6) from its parent.
    _faceOffset = engine::Vector3(0, bodyRow.OffsetY, bodyRow.OffsetZ);
    _toppingHeadScale = bodyRow.ScaleToppingOnHead;
    const std::string address = row.ResourceAddressablsName;
    engine::Transform* parent = _bodyRoot ? _bodyRoot.Get() : &GetTransform();
    engine::Task<engine::GameObject*> bodyLoad =
        AssetLoader::InstantiateAsync(address, GetCancellationTokenOnDestroy(), parent);
    engine::GameObject* body = co_await bodyLoad;
    SlimeBodyDirector* director = body->GetComponent<SlimeBodyDirector>();
    if (director == nullptr) {
        // No field refers to the new instance yet, so it has to be given back here, before the
        // throw ends the load.
        AssetLoader::ReleaseInstance(body);
        throw engine::NullReferenceError(kNoDirectorText.Reveal());
    }
    // Read after the wait, so it is the body in place now, not the one from when the load began.
    engine::Ref<engine::GameObject> previous = _currentBody;
    // FaceParent() and ToppingParent() read this field, so it must hold the new director before
    // any part is moved.
    _bodyDirector = director;
    director->PauseSpringBones();
    {
        // Nothing suspends inside this block, so a plain pointer is enough here, unlike in the
        // face and topping loads.
        engine::ScopeExit resume([director] { director->ResumeSpringBones(); });
        engine::Transform* spine = FaceParent();
        for (auto& face : _expressionFaces) {
            if (!face) continue;
            face->GetTransform().SetParent(spine, false);
            face->GetTransform().SetLocalPosition(_faceOffset);
        }
        ApplyExpression();
        if (engine::GameObject* topping = _currentTopping.Get()) {
            topping->GetTransform().SetParent(ToppingParent(), false);
            const float scale = ToppingScale();
            topping->GetTransform().SetLocalScale(engine::Vector3(scale, scale, scale));
        }
        if (_colorMaterial) director->SetColorMaterial(_colorMaterial.get());
    }
    // The faces and the topping have moved to the new body by now, so the old one goes without
    // them.
    if (engine::GameObject* old = previous.Get(); old != nullptr && old != body)
        AssetLoader::ReleaseInstance(old);
    _currentBody = body;
    // Called last, so the receiver finds the new body in CurrentBody() with its parts on.
    // IsBodyLoading() is still true during the call, as the guard runs when the coroutine ends.
    if (_onBodyChanged) _onBodyChanged(&body->GetTransform(), director);
}

// Fills slot 0 with the face skin and any empty shared slots on the way. The count goes up before
// the wait, so IsSkinChanging() covers the waiting time too.
engine::Task<> SlimeSkinController::LoadFaceAsync(int32_t id) {
    ++_skinChangingCount;
    engine::ScopeExit done([this] { --_skinChangingCount; });
    engine::Task<> wait = WaitForBodyAsync();
    co_await wait;
    const SkinMasterRow& row = SkinRow(SkinCategoryKind::Face, id);
    const std::string address = row.ResourceAddressablsName;
    PauseSpringBones();
    // A body load can replace the director while this load is suspended, so the pause is undone on
    // the director that was paused, not on the current one.
    engine::Ref<SlimeBodyDirector> pausedDirector = _bodyDirector;
    engine::ScopeExit resume([pausedDirector] {
        if (SlimeBodyDirector* director = pausedDirector.Get()) director->ResumeSpringBones();
    });
    engine::Task<engine::GameObject*> faceLoad =
        AssetLoader::InstantiateAsync(address, GetCancellationTokenOnDestroy(), FaceParent());
    engine::GameObject* face = co_await faceLoad;
    face->GetTransform().SetLocalPosition(_faceOffset);
    // A shared face that fails to load must not leave the new face lying about.
    bool placed = false;
    // Declared after the resume guard, so it runs before it: an unplaced face is released first,
    // then the bones resume.
    engine::Ref<engine::GameObject> loadedFace = face;
    engine::ScopeExit dropFace([&placed, loadedFace] {
        if (!placed && loadedFace) AssetLoader::ReleaseInstance(loadedFace.Get());
    });
    const auto& addresses = ExpressionFaceAddresses();
    for (int slot = 0; slot < kExpressionCount; ++slot) {
        const std::string& expressionAddress = engine::At(addresses, slot);
        // Filled slots are kept, so a later face change loads only the face skin. Slot 0 is filled
        // after the loop.
        if (engine::At(_expressionFaces, slot) || expressionAddress.empty()) continue;
        engine::Task<engine::GameObject*> sharedLoad =
            AssetLoader::InstantiateAsync(expressionAddress, GetCancellationTokenOnDestroy(), FaceParent());
        engine::GameObject* shared = co_await sharedLoad;
        // Another face load may have filled the slot meanwhile.
        if (engine::At(_expressionFaces, slot)) {
            AssetLoader::ReleaseInstance(shared);
            continue;
        }
        shared->GetTransform().SetLocalPosition(_faceOffset);
        // Hidden until ApplyExpression chooses, or several faces could show at once while the loop
        // still waits.
        shared->SetActive(false);
        engine::At(_expressionFaces, slot) = shared;
    }
    if (engine::GameObject* previous = _expressionFaces[0].Get(); previous != nullptr && previous != face)
        Detach(previous);
    _expressionFaces[0] = face;
    placed = true;
    ApplyExpression();
}

engine::Task<> SlimeSkinController::LoadToppingAsync(int32_t id) {
    ++_skinChangingCount;
    engine::ScopeExit done([this] { --_skinChangingCount; });
    const SkinMasterRow& row = SkinRow(SkinCategoryKind::Topping, id);
    const std::string address = row.ResourceAddressablsName;
    engine::Task<> wait = WaitForBodyAsync();
    co_await wait;
    PauseSpringBones();
    engine::Ref<SlimeBodyDirector> pausedDirector = _bodyDirector;
    engine::ScopeExit resume([pausedDirector] {
        if (SlimeBodyDirector* director = pausedDirector.Get()) director->ResumeSpringBones();
    });
    // Stays null when the row has no address, which means no topping: the previous one is detached
    // below and nothing replaces it.
    engine::GameObject* topping = nullptr;
    if (!address.empty()) {
        // Set before the instance is requested, because ToppingParent() picks the attach point
        // from it and ToppingScale() the size.
        _toppingTarget = ToppingRow(id).Target;
        engine::Task<engine::GameObject*> toppingLoad =
            AssetLoader::InstantiateAsync(address, GetCancellationTokenOnDestroy(), ToppingParent());
        topping = co_await toppingLoad;
        const float scale = ToppingScale();
        topping->GetTransform().SetLocalScale(engine::Vector3(scale, scale, scale));
    }
    if (engine::GameObject* previous = _currentTopping.Get(); previous != nullptr && previous != topping)
        Detach(previous);
    _currentTopping = topping;
}

// The material loads before the wait, so it runs alongside a body load; only handing it over needs
// the body.
engine::Task<> SlimeSkinController::LoadColorAsync(int32_t id) {
    ++_skinChangingCount;
    engine::ScopeExit done([this] { --_skinChangingCount; });
    const std::string address = SkinRow(SkinCategoryKind::Color, id).ResourceAddressablsName;
    engine::Task<> load = LoadColorMaterialAsync(address, GetCancellationTokenOnDestroy());
    co_await load;
    engine::Task<> wait = WaitForBodyAsync();
    co_await wait;
    // Reads the field after the wait: if another colour load finished meanwhile, the body gets the
    // newest copy.
    if (_colorMaterial) SetColorMaterial(_colorMaterial.get());
    // Only now that the body wears the new copy may the old one go.
    ReleaseRetiredMaterials();
}

engine::Task<> SlimeSkinController::LoadColorMaterialAsync(std::string address,
                                                           engine::CancellationToken ct) {
    engine::Task<std::shared_ptr<const engine::Material>> load =
        AssetLoader::LoadAssetAsync<engine::Material>(address, ct, true);
    std::shared_ptr<const engine::Material> loaded = co_await load;
    // Working on a copy keeps colour changes away from the shared asset. It is made before any
    // field changes, so a failed load leaves the current colour as it was.
    auto copy = std::make_unique<engine::Material>(engine::Deref(loaded.get(), address));
    if (_colorMaterial) _retiredMaterials.push_back(std::move(_colorMaterial));
    _colorMaterial = std::move(copy);
    // Ownership stays here; the receiver's pointer is valid until this copy has been replaced and
    // released.
    if (_onMaterialChanged) _onMaterialChanged(_colorMaterial.get());
}

void SlimeSkinController::ReleaseRetiredMaterials() {
    _retiredMaterials.clear();
}

void SlimeSkinController::SetExpression(SlimeExpression expression) {
    _currentExpression = static_cast<int>(expression);
    ApplyExpression();
}

// With expression 1 chosen, slot 1 is shown and slots 0 and 2 are hidden. Empty slots are skipped,
// so no face shows while the chosen slot is still empty.
void SlimeSkinController::ApplyExpression() {
    for (int slot = 0; slot < kExpressionCount; ++slot) {
        if (engine::GameObject* face = _expressionFaces[static_cast<std::size_t>(slot)].Get())
            face->SetActive(slot == _currentExpression);
    }
}

void SlimeSkinController::SetExpressionFace(int slot, engine::GameObject* face) {
    engine::At(_expressionFaces, slot) = face;
    // A null face only empties the slot. Without a body the face is just stored, and the next
    // LoadBodyAsync attaches it.
    if (face == nullptr || !_bodyDirector) return;
    if (engine::Transform* spine = _bodyDirector->FaceAttachTransform()) {
        face->GetTransform().SetParent(spine, false);
        face->GetTransform().SetLocalPosition(_faceOffset);
    }
}

void SlimeSkinController::SetColorMaterial(engine::Material* material) {
    if (SlimeBodyDirector* director = _bodyDirector.Get()) director->SetColorMaterial(material);
}

engine::GameObject* SlimeSkinController::ExpressionFace(int slot) const {
    return engine::At(_expressionFaces, slot).Get();
}

engine::Transform* SlimeSkinController::FaceParent() const {
    if (SlimeBodyDirector* director = _bodyDirector.Get()) {
        if (engine::Transform* spine = director->FaceAttachTransform()) return spine;
    }
    return &GetTransform();
}

// Falls back to the controller's own transform when there is no body or the body lacks that point,
// so the result is never null.
engine::Transform* SlimeSkinController::ToppingParent() const {
    SlimeBodyDirector* director = _bodyDirector.Get();
    engine::Transform* parent = nullptr;
    if (director != nullptr) {
        switch (_toppingTarget) {
        case ToppingTarget::Body:
            parent = director->BodyAttachTransform();
            break;
        case ToppingTarget::Head:
            parent = director->HeadAttachTransform();
            break;
        case ToppingTarget::Tail:
            parent = director->TailAttachTransform();
            break;
        }
    }
    return parent != nullptr ? parent : &GetTransform();
}

// With a head scale of 0.8, a topping on the head gets 0.8 while one on the body or tail stays at
// 1.
float SlimeSkinController::ToppingScale() const {
    return _toppingTarget == ToppingTarget::Head ? _toppingHeadScale : 1.0f;
}

} // namespace game

#pragma once
// Puts a slime's look together from four skin parts, each chosen by a skin id and loaded by
// the address of its master row: a body (with its attach points), a face, a topping worn on
// the body, head or tail, and a colour material. Any part can be swapped later; the other
// parts move onto a new body. The three expression faces (the face skin, and the shared
// smile and sad faces) sit on the body and one is shown at a time. The owner hears when the
// body or the colour material has changed.
//
// Every part load counts while it runs (IsSkinChanging). A body load holds the others back:
// face, topping and colour wait for it to end before they attach. A load that fails or is
// cancelled still gives its count back and, for a body, clears the body-loading flag, so
// the other loads and the callers waiting on IsSkinChanging go on; the failed part counts
// as no part, and the failure reaches whoever awaits the load.

#include "engine/async/Task.h"
#include "engine/core/Cancellation.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/render/Material.h"
#include "game/data/MasterEnums.h"
#include "game/save/SkinData.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace game {

class SlimeBodyDirector;

class SlimeSkinController : public engine::Behaviour {
public:
    using MaterialChangedCallback = std::function<void(engine::Material*)>;
    using BodyChangedCallback = std::function<void(engine::Transform*, SlimeBodyDirector*)>;
    static constexpr int kExpressionCount = 3;

    // The addresses of the expression faces by slot; slot 0 (the face skin) has none.
    static const std::array<std::string, kExpressionCount>& ExpressionFaceAddresses();

    ~SlimeSkinController() override;

    // Object-template data: where bodies are created (the controller's own transform when none).
    void SetBodyRoot(engine::Transform* bodyRoot);

    // Keeps the callbacks, then loads the default colour (colour skin 1) and reports its copy.
    engine::Task<> InitializeAsync(MaterialChangedCallback onMaterialChanged,
                                   BodyChangedCallback onBodyChanged, engine::CancellationToken ct);
    // InitializeAsync, then the four part loads at once; ends when all four have.
    engine::Task<> SetupAsync(int32_t bodyId, int32_t faceId, int32_t toppingId, int32_t colorId,
                              MaterialChangedCallback onMaterialChanged, BodyChangedCallback onBodyChanged,
                              engine::CancellationToken ct);
    // The body and topping loads at once; the token is not used.
    engine::Task<> ChangeSkinAsync(int32_t bodyId, int32_t toppingId, engine::CancellationToken ct);

    // Each fails for an id without its master rows or a negative one, and ends cancelled when
    // the component is destroyed.
    engine::Task<> LoadBodyAsync(int32_t id);
    virtual engine::Task<> LoadFaceAsync(int32_t id);
    engine::Task<> LoadToppingAsync(int32_t id);
    virtual engine::Task<> LoadColorAsync(int32_t id);

    void SetExpression(SlimeExpression expression);
    // Stores the face in the slot and puts it on the body's face point at the face offset.
    void SetExpressionFace(int slot, engine::GameObject* face);
    // Hands the material to the body, if there is one.
    void SetColorMaterial(engine::Material* material);

    bool IsSkinChanging() const { return _skinChangingCount > 0; }
    int SkinChangingCount() const { return _skinChangingCount; }
    bool IsBodyLoading() const { return _isBodyLoading; }
    engine::GameObject* CurrentBody() const { return _currentBody.Get(); }
    SlimeBodyDirector* BodyDirector() const { return _bodyDirector.Get(); }
    engine::GameObject* ExpressionFace(int slot) const;
    int CurrentExpression() const { return _currentExpression; }
    engine::GameObject* CurrentTopping() const { return _currentTopping.Get(); }
    ToppingTarget CurrentToppingTarget() const { return _toppingTarget; }
    engine::Material* ColorMaterial() const { return _colorMaterial.get(); }
    engine::Vector3 FaceOffset() const { return _faceOffset; }
    float ToppingHeadScale() const { return _toppingHeadScale; }

protected:
    void Awake() override;
    // Destroys the colour material.
    void OnDestroy() override;

    // Shows the face of the current expression and hides the others.
    void ApplyExpression();
    // The transform a topping of the current target is attached to.
    engine::Transform* ToppingParent() const;
    float ToppingScale() const;
    // Where faces are attached: the body's spine, else the controller itself.
    engine::Transform* FaceParent() const;
    // Loads the material at address, keeps a copy of it as the colour material and reports it.
    engine::Task<> LoadColorMaterialAsync(std::string address, engine::CancellationToken ct);
    engine::Task<> WaitForBodyAsync();
    void PauseSpringBones();
    void ResumeSpringBones();
    // Destroys colour copies that have been replaced.
    void ReleaseRetiredMaterials();

    MaterialChangedCallback _onMaterialChanged;
    BodyChangedCallback _onBodyChanged;

private:
    engine::Ref<engine::Transform> _bodyRoot;
    int _skinChangingCount = 0;
    bool _isBodyLoading = false;
    engine::Ref<engine::GameObject> _currentBody;
    engine::Ref<SlimeBodyDirector> _bodyDirector;
    std::array<engine::Ref<engine::GameObject>, kExpressionCount> _expressionFaces;
    int _currentExpression = 0;
    engine::Vector3 _faceOffset;
    float _toppingHeadScale = 1;
    engine::Ref<engine::GameObject> _currentTopping;
    ToppingTarget _toppingTarget = ToppingTarget::Body;
    std::unique_ptr<engine::Material> _colorMaterial;
    // Replaced copies, kept until the body has been handed the new one.
    std::vector<std::unique_ptr<engine::Material>> _retiredMaterials;
};

} // namespace game

#pragma once
// The privacy-agreement scene's two button actions: record the agreement in the save store
// (saved at once, so a quit right after keeps it), and close the scene that holds this object.

#include "engine/async/Task.h"
#include "engine/core/Component.h"

#include <string>
#include <string_view>

namespace framework {

class UserAgreementController final : public engine::Behaviour {
public:
    static constexpr std::string_view PrivacyPolicyAgreedKey = "PrivacyPolicyAgreed";

    void PrivacyPolicyAgree();
    // Not awaited by its caller.
    void RemoveSelfScene();
};

// Closes the named scene through the scene manager once the context is there.
engine::Task<> RemoveSceneWhenContextReady(std::string sceneName);

} // namespace framework

#pragma once
// Switches its object off, and optionally destroys it, at the first physics step at which
// the scene that holds it is not the active scene (scenes compare by name). Objects of an
// additive scene use it to drop out when another scene becomes the active one.

#include "engine/core/Component.h"

namespace framework {

class AutoInactive final : public engine::Behaviour {
public:
    bool _destroy = false;

protected:
    void FixedUpdate() override;
};

} // namespace framework

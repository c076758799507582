#pragma once
// The blocking update dialog: a title, one button that leads to the store page, and no way
// to go on. It hides itself when created and shows when the forced-update check opens it;
// once open it stays open for the rest of the run.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace game {

class AppVersionForceUpdateView final : public engine::Behaviour {
public:
    void SetFields(engine::Button* updateButton, engine::Text* titleText, engine::Text* buttonText);

    // The update button's click event; throws NullReferenceError without a button.
    engine::Event<engine::Button>& OnUpdate();
    // Fills the labels that are set with the localised title and caption, then shows the dialog.
    void Open();

protected:
    void Awake() override;

private:
    engine::Ref<engine::Button> _updateButton;
    engine::Ref<engine::Text> _titleText;  // may be unset
    engine::Ref<engine::Text> _buttonText; // may be unset
};

} // namespace game

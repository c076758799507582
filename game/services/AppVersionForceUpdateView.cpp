/*
 * Keeps the dialog's object inactive from Awake until Open, and lends out the button's own click
 * event so that a caller can subscribe before anything is shown.
 */
#include "game/services/AppVersionForceUpdateView.h"

#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/services/LocalizedText.h"

namespace game {

void AppVersionForceUpdateView::SetFields(engine::Button* updateButton, engine::Text* titleText,
                                          engine::Text* buttonText) {
    _updateButton = updateButton;
    _titleText = titleText;
    _buttonText = buttonText;
}

void AppVersionForceUpdateView::Awake() {
    GetGameObject().SetActive(false);
}

engine::Event<engine::Button>& AppVersionForceUpdateView::OnUpdate() {
    return engine::Deref(_updateButton.Get(), "AppVersionForceUpdateView._updateButton").OnClick;
}

void AppVersionForceUpdateView::Open() {
    // An unset label is skipped. Both texts are written before activation, so the dialog first
    // appears with its localised wording.
    if (_titleText) _titleText->SetText(LocalizedText::Get(TextKey::NewVersionAvailable));
    if (_buttonText) _buttonText->SetText(LocalizedText::Get(TextKey::Update));
    GetGameObject().SetActive(true);
}

} // namespace game

#pragma once
// The no-network dialog on a screen canvas of its own, above the fade overlay and the start-up
// logo (so it shows during a scene change and at boot) and below the forced-update dialog: a
// dimmed screen that takes every touch, and a panel with a title and a message. The view sits
// on the canvas, which stays active while the dialog is hidden.

namespace engine {
class Transform;
}

namespace game {

class NoNetworkConnectionView;

NoNetworkConnectionView& BuildNoNetworkConnectionView(engine::Transform& parent);

} // namespace game

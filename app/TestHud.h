#pragma once
// The engine test scene's HUD, built from the engine's UI widgets on one overlay
// canvas: the cleaned-share gauge at the top, the reset button and the speed toggle
// under it, and the stick at the bottom. It reports what the widgets do in the log.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"

#include <memory>
#include <vector>

namespace engine {
class Image;
class Text;
} // namespace engine

namespace app {

class TestCharacter;
class TestFloor;

class TestHud final : public engine::Behaviour {
public:
    void Build(TestFloor& floor, TestCharacter& character);
    int ResetCount() const { return _resets; }

protected:
    void Update() override;
    void OnApplicationQuit() override;

private:
    std::shared_ptr<engine::Sprite> Sprite(std::shared_ptr<engine::PixelImage> image);

    engine::Ref<TestFloor> _floor;
    engine::Ref<TestCharacter> _character;
    engine::Ref<engine::Image> _gaugeFill;
    engine::Ref<engine::Text> _gaugeLabel;
    engine::Ref<engine::Text> _buttonLabel;
    std::vector<std::shared_ptr<engine::Sprite>> _sprites; // the images hold plain references
    int _shownPercent = -1;
    int _resets = 0;
};

} // namespace app

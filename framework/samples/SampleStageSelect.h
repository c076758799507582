#pragma once
// The sample stage select: a group page with one stage group (a title, a progress slider
// with its "current / maximum" label and a button that slides to the stage list), and a stage
// list page of thirty numbered stage icons in rows of four, the last row filled up with
// spacers. Choosing any tab shows the group page at once.

#include "engine/core/Component.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "framework/widgets/ItemDisplayView.h"
#include "framework/widgets/TabViewController.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {
class GameObject;
}

namespace framework {

class StageGroup final : public engine::Behaviour {
public:
    static constexpr std::string_view Separator = " / ";

    engine::Ref<engine::Text> _stageGroupText;
    engine::Ref<engine::Slider> _slider;
    engine::Ref<engine::Text> _sliderText;
    engine::Ref<engine::Button> _button;

    const std::string& StageGroupText() const;
    void SetStageGroupText(std::string text);
    engine::Button* Button() const { return _button.Get(); }
    void SetGroupInfo(int32_t maximum, int32_t current);
};

class StageIcon final : public engine::Behaviour {
public:
    engine::Ref<engine::Text> _stageId;
    engine::Ref<engine::Image> _icon;
    engine::Ref<engine::Button> _playButton;

    const std::string& StageId() const;
    void SetStageId(std::string text);
};

class SampleStageSelectPresenter final : public engine::Behaviour {
public:
    static constexpr std::string_view RowName = "StageRow";
    static constexpr std::string_view SpacerName = "Spacer";
    static constexpr std::string_view GroupTitle = "World 1";
    static constexpr int32_t StageCount = 30;
    static constexpr int32_t IconsPerRow = 4;
    static constexpr int32_t GroupStages = 10;
    static constexpr int32_t GroupClearedStages = 4;

    engine::Ref<TabViewController> _tabViewController;
    engine::Prefab _stageGroupTemplate; // carries a StageGroup
    engine::Prefab _stageIconTemplate;  // carries a StageIcon and a rect transform

    // Bound to the group page's and the stage list page's start-display events.
    void StartStageGroups(ItemDisplayView& page);
    void StartStageList(ItemDisplayView& page);
    void HandleTabChanged(int32_t index, int32_t previous);
    void ShowStageList();
    static engine::GameObject* CreateRow(const std::string& name);

protected:
    void Start() override;
};

} // namespace framework

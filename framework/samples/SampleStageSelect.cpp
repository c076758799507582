/*
 * Fills the two pages of a stage picker and moves between them. Start hooks the tab-change event,
 * so the tab view controller must be assigned before it runs; from then on a tab change leads to
 * view 0 and a click on the stage group's button to view 1. StartStageGroups and StartStageList
 * each add new objects under the content of the page they are given, without looking at what is
 * already there. References are resolved through Deref, so an unset one fails with an error naming
 * the part.
 */
#include "framework/samples/SampleStageSelect.h"

#include "engine/core/Errors.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "framework/samples/SampleShop.h"
#include "framework/toolkit/TransformOrientation.h"

namespace framework {

const std::string& StageGroup::StageGroupText() const {
    return engine::Deref(_stageGroupText.Get(), "StageGroup: title").GetText();
}

void StageGroup::SetStageGroupText(std::string text) {
    engine::Deref(_stageGroupText.Get(), "StageGroup: title").SetText(std::move(text));
}

// The maximum goes in before the current value, so the value is set against the new range. With
// maximum 10 and current 4 the label reads "4 / 10", the reverse of the parameter order.
void StageGroup::SetGroupInfo(int32_t maximum, int32_t current) {
    auto& slider = engine::Deref(_slider.Get(), "StageGroup: slider");
    slider.SetMaxValue(static_cast<float>(maximum));
    slider.SetValue(static_cast<float>(current));
    engine::Deref(_sliderText.Get(), "StageGroup: slider text")
        .SetText(std::to_string(current) + std::string(Separator) + std::to_string(maximum));
}

const std::string& StageIcon::StageId() const {
    return engine::Deref(_stageId.Get(), "StageIcon: number").GetText();
}

void StageIcon::SetStageId(std::string text) {
    engine::Deref(_stageId.Get(), "StageIcon: number").SetText(std::move(text));
}

engine::GameObject* SampleStageSelectPresenter::CreateRow(const std::string& name) {
    return CreateSampleRow(name);
}

void SampleStageSelectPresenter::Start() {
    engine::Deref(_tabViewController.Get(), "SampleStageSelectPresenter: tab view controller")
        .OnTabChanged.Add(*this,
                          [this](int32_t index, int32_t previous) { HandleTabChanged(index, previous); });
}

// Both indices are ignored: whichever tab was chosen, view 0 comes up, so a player who was on the
// stage list lands on the groups again.
void SampleStageSelectPresenter::HandleTabChanged(int32_t, int32_t) {
    engine::Deref(_tabViewController.Get(), "SampleStageSelectPresenter: tab view controller")
        .SelectView(0, true);
}

void SampleStageSelectPresenter::ShowStageList() {
    engine::Deref(_tabViewController.Get(), "SampleStageSelectPresenter: tab view controller")
        .SelectView(1, false);
}

void SampleStageSelectPresenter::StartStageGroups(ItemDisplayView& page) {
    auto& content = engine::Deref(page.Content(), "SampleStageSelectPresenter: page content");
    auto* copy = engine::Object::Instantiate(_stageGroupTemplate, &content.GetTransform());
    auto& entry = engine::Deref(copy, "SampleStageSelectPresenter: stage group template");
    TransformExtensions::ResetLocal(&entry.GetTransform());
    auto& group = engine::Deref(entry.GetComponent<StageGroup>(), "SampleStageSelectPresenter: stage group");
    group.SetStageGroupText(std::string(GroupTitle));
    group.SetGroupInfo(GroupStages, GroupClearedStages);
    // The click handler captures this presenter, not the group, because the presenter holds the
    // controller that switches views.
    engine::Deref(group.Button(), "SampleStageSelectPresenter: stage group button")
        .OnClick.Add(*this, [this] { ShowStageList(); });
}

void SampleStageSelectPresenter::StartStageList(ItemDisplayView& page) {
    auto& content = engine::Deref(page.Content(), "SampleStageSelectPresenter: page content");
    // The template's size, read from a copy that never wakes.
    auto* probe = engine::Object::InstantiateInactive(_stageIconTemplate);
    // Copied by value because the probe is destroyed on the next line, while the size is needed
    // only after the loop.
    const engine::Vector2 iconSize =
        engine::RectTransformOf(engine::Deref(probe, "SampleStageSelectPresenter: stage icon template"))
            .SizeDelta();
    engine::Object::Destroy(probe);

    engine::GameObject* row = nullptr;
    for (int32_t i = 0; i < StageCount; ++i) {
        // A new row starts at i = 0, 4, 8 and so on up to 28, which makes eight rows for 30 icons.
        if (row == nullptr || i % IconsPerRow == 0) {
            row = CreateRow(std::string(RowName));
            row->GetTransform().SetParent(&content.GetTransform(), false);
            TransformExtensions::ResetLocal(&row->GetTransform());
        }
        auto& entry = engine::Deref(engine::Object::Instantiate(_stageIconTemplate, &row->GetTransform()),
                                    "SampleStageSelectPresenter: stage icon template");
        TransformExtensions::ResetLocal(&entry.GetTransform());
        // Numbers shown to the player start at 1, so index 0 reads "1" and index 29 reads "30".
        engine::Deref(entry.GetComponent<StageIcon>(), "SampleStageSelectPresenter: stage icon")
            .SetStageId(std::to_string(i + 1));
    }
    // The bound of 2 fits 30 icons in rows of 4: seven full rows hold 28, the eighth holds 2 and
    // lacks 2. Changing StageCount or IconsPerRow means changing it too. Here row is the last one
    // made, and it is non-null because StageCount is above zero.
    for (int k = 0; k < 2; ++k) {
        auto* spacer = engine::CreateUIObject(std::string(SpacerName), &row->GetTransform());
        // An icon-sized spacer makes the short row as wide as the full ones, so its icons line up
        // with the columns above.
        engine::RectTransformOf(*spacer).SetSizeDelta(iconSize);
        TransformExtensions::ResetLocal(&spacer->GetTransform());
    }
}

} // namespace framework

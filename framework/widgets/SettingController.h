#pragma once
// The framework's own settings screen: a rate button (the platform's in-app review), a
// vibration switch, a support button that opens a mail link made for this application, a
// master-volume slider and a license text. The switch and the volume go to the save store
// under the keys the context's start-up reads, and are written to the file at once, so a quit
// right after keeps them. The volume is stored as received; the audio manager clamps what it
// uses.

#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "framework/core/Context.h"

#include <string>
#include <string_view>

namespace framework {

class SettingController final : public engine::Behaviour {
public:
    // {0} is the application's name, percent-encoded.
    static constexpr std::string_view SupportLinkFormat = "mailto:support@slime-cleaner.dev?subject={0}";

    std::string _licenseSourceText; // the license text asset's contents
    engine::Ref<engine::Text> _licenseText;
    engine::Ref<engine::Slider> _slider;

    void OnPressedRate();
    void OnPressedVibration(bool on);
    void OnPressedSupport();
    void OnChangedVolume(float value);

    // The support link for an application name.
    static std::string SupportLink(std::string_view applicationName);
    Context* GetContext() const { return _context.Get(); }

protected:
    void Awake() override;

private:
    engine::Task<> TakeContextAsync();

    engine::Ref<Context> _context;
};

} // namespace framework

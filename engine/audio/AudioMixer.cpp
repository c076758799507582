/*
 * Keeps a mixer's groups in one owning list, with the tree held in parent pointers, and rebuilds a
 * depth-first order after each addition. Exposed parameters pair a name with a group, so setting
 * one writes that group's decibels directly. Gains are computed from the decibels on request and
 * not cached. Groups are never removed, which keeps the pointers in the order, the parameters and
 * the child groups valid while the mixer lives.
 */
#include "engine/audio/AudioMixer.h"

#include "engine/core/Errors.h"

#include <cmath>

namespace engine {

// The name is copied into the base, not moved, because the path is built from it afterwards. The
// parent's path is already complete, so adding one name is enough.
AudioMixerGroup::AudioMixerGroup(Key, std::string name, AudioMixer& mixer, AudioMixerGroup* parent)
    : Object(name), _mixer(&mixer), _parent(parent), _path(parent ? parent->Path() + "/" + name : name) {}

// 0 dB gives 1, -20 dB gives 0.1 and +20 dB gives 10.
float AudioMixerGroup::DecibelsToGain(float dB) {
    return std::pow(10.0f, dB / 20.0f);
}

float AudioMixerGroup::ChainGain() const {
    float gain = 1;
    // A group at -20 dB under a master at -20 dB yields 0.1 × 0.1 = 0.01.
    for (const AudioMixerGroup* g = this; g != nullptr; g = g->_parent)
        gain *= DecibelsToGain(g->_volumeDb);
    return gain;
}

AudioMixer::AudioMixer(Key, std::string name) : Object(std::move(name)) {}
AudioMixer::~AudioMixer() = default;

std::shared_ptr<AudioMixer> AudioMixer::Create(std::string name, std::string masterName) {
    auto mixer = std::make_shared<AudioMixer>(Key{}, std::move(name));
    // The master has to be the first entry: Master() returns the front of the list and Reorder
    // starts its walk there.
    mixer->_groups.push_back(
        std::make_unique<AudioMixerGroup>(AudioMixerGroup::Key{}, std::move(masterName), *mixer, nullptr));
    mixer->Reorder();
    return mixer;
}

std::shared_ptr<AudioMixer> AudioMixer::CreateDefault(std::string name) {
    auto mixer = Create(std::move(name));
    mixer->ExposeVolume("MasterVolume", mixer->Master());
    mixer->ExposeVolume("BGMVolume", mixer->AddGroup("BGM"));
    mixer->ExposeVolume("SEVolume", mixer->AddGroup("SE"));
    mixer->ExposeVolume("ENVVolume", mixer->AddGroup("ENV"));
    return mixer;
}

AudioMixerGroup& AudioMixer::AddGroup(std::string name, AudioMixerGroup* parent) {
    if (parent == nullptr) parent = &Master();
    if (&parent->Mixer() != this)
        throw ArgumentError("AudioMixer::AddGroup: the parent belongs to another mixer");
    _groups.push_back(
        std::make_unique<AudioMixerGroup>(AudioMixerGroup::Key{}, std::move(name), *this, parent));
    // Each group is allocated on its own, so this reference stays good when the list grows.
    AudioMixerGroup& added = *_groups.back();
    Reorder();
    return added;
}

void AudioMixer::Reorder() {
    _order.clear();
    // Groups are few; a quadratic walk keeps the tree implicit in the parent links.
    auto visit = [&](auto& self, AudioMixerGroup* g) -> void {
        _order.push_back(g);
        for (auto& child : _groups) {
            if (child->Parent() == g) self(self, child.get());
        }
    };
    // Adding A and B under the master and then C under A gives the order master, A, C, B.
    visit(visit, _groups.front().get());
}

std::vector<AudioMixerGroup*> AudioMixer::FindMatchingGroups(std::string_view path) const {
    auto endsWithByNames = [](std::string_view full, std::string_view tail) {
        // The size test comes first, as the unsigned subtraction would wrap for a longer tail.
        if (tail.size() > full.size() || full.substr(full.size() - tail.size()) != tail) return false;
        return full.size() == tail.size() || full[full.size() - tail.size() - 1] == '/';
    };
    std::vector<AudioMixerGroup*> found;
    for (AudioMixerGroup* g : _order) {
        bool match = path.empty();
        // Climbing the parents is what brings in descendants: "Master/SE/UI" does not end with
        // "SE" itself, but its parent does.
        for (const AudioMixerGroup* a = g; a != nullptr && !match; a = a->Parent())
            match = endsWithByNames(a->Path(), path);
        if (match) found.push_back(g);
    }
    return found;
}

void AudioMixer::ExposeVolume(std::string parameter, AudioMixerGroup& group) {
    if (&group.Mixer() != this)
        throw ArgumentError("AudioMixer::ExposeVolume: the group belongs to another mixer");
    for (auto& e : _exposed) {
        if (e.Name == parameter) {
            e.Group = &group;
            return;
        }
    }
    _exposed.push_back({std::move(parameter), &group});
}

bool AudioMixer::SetFloat(std::string_view parameter, float dB) {
    for (auto& e : _exposed) {
        if (e.Name == parameter) {
            e.Group->SetVolumeDecibels(dB);
            return true;
        }
    }
    return false;
}

bool AudioMixer::GetFloat(std::string_view parameter, float& dB) const {
    for (const auto& e : _exposed) {
        if (e.Name == parameter) {
            dB = e.Group->VolumeDecibels();
            return true;
        }
    }
    return false;
}

bool AudioMixer::ClearFloat(std::string_view parameter) {
    return SetFloat(parameter, 0.0f);
}

} // namespace engine

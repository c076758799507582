#pragma once
// A mixer: a tree of groups, each with a volume in decibels, and exposed parameters that
// name a group's volume for scripts. A source routed to a group is heard at
//   source volume × the product, from its group up to the root, of 10^(dB / 20).
// The default mixer has Master with the children BGM, SE and ENV, and exposes their
// volumes as MasterVolume, BGMVolume, SEVolume and ENVVolume.

#include "engine/core/Object.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AudioMixer;

class AudioMixerGroup final : public Object {
    struct Key {};

public:
    AudioMixerGroup(Key, std::string name, AudioMixer& mixer, AudioMixerGroup* parent);

    AudioMixer& Mixer() const { return *_mixer; }
    AudioMixerGroup* Parent() const { return _parent; }
    // "Master/SE": the names from the root down.
    const std::string& Path() const { return _path; }

    float VolumeDecibels() const { return _volumeDb; }
    void SetVolumeDecibels(float dB) { _volumeDb = dB; }
    // The linear gain of this group and its ancestors.
    float ChainGain() const;

    static float DecibelsToGain(float dB);

private:
    friend class AudioMixer;
    AudioMixer* _mixer;
    AudioMixerGroup* _parent;
    std::string _path;
    float _volumeDb = 0;
};

class AudioMixer final : public Object {
    struct Key {};

public:
    explicit AudioMixer(Key, std::string name);
    ~AudioMixer() override;

    static std::shared_ptr<AudioMixer> Create(std::string name, std::string masterName = "Master");
    // Master with BGM, SE and ENV, and the four exposed volumes.
    static std::shared_ptr<AudioMixer> CreateDefault(std::string name = "Mixer");

    AudioMixerGroup& Master() const { return *_groups.front(); }
    // A child of parent (the master when null). Throws ArgumentError for a group of another mixer.
    AudioMixerGroup& AddGroup(std::string name, AudioMixerGroup* parent = nullptr);
    // Depth-first from the master, children in the order added.
    const std::vector<AudioMixerGroup*>& Groups() const { return _order; }

    // Groups whose path ends with the given path by whole names ("SE" and "Master/SE" both
    // find Master/SE), followed by their descendants, in tree order; empty finds all.
    std::vector<AudioMixerGroup*> FindMatchingGroups(std::string_view path) const;

    // Names a group's volume. Exposing a name again moves it to the new group.
    void ExposeVolume(std::string parameter, AudioMixerGroup& group);
    // False, and nothing changed, when no parameter of that name is exposed.
    bool SetFloat(std::string_view parameter, float dB);
    // False when no parameter of that name is exposed; dB is left alone then.
    bool GetFloat(std::string_view parameter, float& dB) const;
    // Back to 0 dB; false when not exposed.
    bool ClearFloat(std::string_view parameter);

private:
    void Reorder();
    std::vector<std::unique_ptr<AudioMixerGroup>> _groups;
    std::vector<AudioMixerGroup*> _order;
    struct Exposed {
        std::string Name;
        AudioMixerGroup* Group;
    };
    std::vector<Exposed> _exposed;
};

} // namespace engine

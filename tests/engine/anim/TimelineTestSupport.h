/*
 * Gives the timeline tests a clip asset whose behaviours write each enter, update and exit to a
 * record shared with the test. The director asks the clip for a behaviour when a play begins and
 * then drives it; the test reads the record afterwards. Two switches let a test make the build
 * fail or run its own code on entering.
 */
#pragma once
// A clip kind that records what the director calls, for the timeline tests.

#include "engine/anim/PlayableDirector.h"
#include "engine/anim/TimelineAsset.h"
#include "engine/core/Kernel.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace anim_test {

struct ClipRecord {
    std::vector<std::string> calls; // "name:Enter", "name:Exit"
    std::vector<int64_t> enterFrames;
    std::vector<double> enterTimes; // director time at each enter
    std::vector<double> localTimes; // every update
    int built = 0;

    // Compares the whole string, so the name and the suffix must both match, as in "A:Enter".
    int Count(const std::string& call) const {
        int n = 0;
        for (const auto& c : calls)
            n += c == call ? 1 : 0;
        return n;
    }
};

class RecordingClip final : public engine::ClipAsset {
public:
    RecordingClip(std::string name, std::shared_ptr<ClipRecord> record)
        : _name(std::move(name)), _record(record) {}

    std::function<void(engine::PlayableDirector&)> onEnter;
    bool throwOnBuild = false;

    std::unique_ptr<engine::ClipBehaviour> CreateBehaviour(engine::PlayableDirector& director,
                                                           const engine::TrackAsset&) override {
        // Thrown before the counter goes up, so built counts successful builds only.
        if (throwOnBuild) throw engine::InvalidOperationError("clip cannot be built");
        ++_record->built;
        return std::make_unique<Behaviour>(*this, director);
    }

private:
    class Behaviour final : public engine::ClipBehaviour {
    public:
        Behaviour(RecordingClip& clip, engine::PlayableDirector& d) : _clip(clip), _director(&d) {}
        void OnClipEnter() override {
            // The record is written before onEnter runs. If the hook throws, the enter is still
            // noted, and if it stops the director, the exits that follow come after this entry.
            _clip._record->calls.push_back(_clip._name + ":Enter");
            _clip._record->enterFrames.push_back(engine::Engine::Get().FrameCount());
            // -1 marks an enter that came when the director no longer existed.
            _clip._record->enterTimes.push_back(_director ? _director->Time() : -1.0);
            if (_clip.onEnter && _director) _clip.onEnter(*_director);
        }
        void OnClipUpdate(double t) override { _clip._record->localTimes.push_back(t); }
        void OnClipExit() override { _clip._record->calls.push_back(_clip._name + ":Exit"); }

    private:
        // A plain reference, so the clip asset has to outlive the behaviours made from it.
        RecordingClip& _clip;
        engine::Ref<engine::PlayableDirector> _director;
    };

    std::string _name;
    std::shared_ptr<ClipRecord> _record;
};

} // namespace anim_test

#pragma once
// A fresh engine per test with an empty asset registry, an assets root in a temporary
// folder and a file reader that counts reads.

#include "engine/assets/Assets.h"
#include "engine/core/Kernel.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempDir.h"

#include <cstdint>
#include <exception>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace assets_test {

// A master row as the game stores them.
struct StageRow {
    int32_t _id = 0;
    std::string _name;
    std::vector<int32_t> _costs;
    template <class V> void VisitFields(V& v) {
        v.Field("_id", _id);
        v.Field("_name", _name);
        v.Field("_costs", _costs);
    }
};

struct OtherRow {
    int32_t _value = 0;
    template <class V> void VisitFields(V& v) { v.Field("_value", _value); }
};

// Records its lifecycle as "<name>:<Hook>".
class Recorder : public engine::Behaviour {
public:
    Recorder(std::shared_ptr<testing_support::CallLog> calls, std::string name)
        : _calls(std::move(calls)), _label(std::move(name)) {}

protected:
    void Awake() override { _calls->Add(_label + ":Awake"); }
    void OnEnable() override { _calls->Add(_label + ":OnEnable"); }
    void Start() override { _calls->Add(_label + ":Start"); }
    void OnDisable() override { _calls->Add(_label + ":OnDisable"); }
    void OnDestroy() override { _calls->Add(_label + ":OnDestroy"); }

private:
    std::shared_ptr<testing_support::CallLog> _calls;
    std::string _label;
};

class AssetsTest : public testing_support::EngineFixture {
public: // table cases set the fixture up through these
    AssetsTest();
    ~AssetsTest() override;

    // Writes a file under the assets root (folders made as needed).
    void WriteFile(const std::string& relative, const std::string& text);
    // Reads of <root>/<relative> through the asset registry.
    int ReadsOf(const std::string& relative) const;
    // A data asset of StageRow at address, in the file `relative`, with the given name.
    void RegisterStage(const std::string& address, const std::string& relative, const std::string& name);
    // A prefab whose root carries a Recorder named after the address.
    void RegisterRecorderPrefab(const std::string& address);

    testing_support::TempDir root{"assets"};
    std::shared_ptr<std::map<std::string, int>> reads = std::make_shared<std::map<std::string, int>>();
    std::shared_ptr<testing_support::CallLog> calls = std::make_shared<testing_support::CallLog>();
};

template <class E> bool Holds(std::exception_ptr e) {
    if (!e) return false;
    try {
        std::rethrow_exception(e);
    } catch (const E&) {
        return true;
    } catch (...) {
        return false;
    }
}

std::string MessageOf(std::exception_ptr e);

} // namespace assets_test

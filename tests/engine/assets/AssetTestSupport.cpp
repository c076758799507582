/*
 * Gives a test clean global state and helpers that put assets where the registry can find them.
 * The constructor empties both registries, then points the asset root at the test's own folder and
 * wraps file reading in a counter, so a test can register an asset, load it and ask ReadsOf how
 * often its file was read.
 */
#include "tests/engine/assets/AssetTestSupport.h"

#include <fstream>

namespace assets_test {

using namespace engine;

AssetsTest::AssetsTest() {
    AssetRegistry::ResetForTests();
    SceneRegistry::Clear();
    AssetRegistry::SetAssetsRoot(root.Path());
    // The lambda holds its own reference to the counter map, so counting stays valid however long
    // the registry keeps the reader.
    AssetRegistry::SetFileReader([reads = reads](const std::filesystem::path& p) {
        ++(*reads)[p.string()];
        return AssetRegistry::ReadFile(p);
    });
}

AssetsTest::~AssetsTest() {
    AssetRegistry::ResetForTests();
    SceneRegistry::Clear();
}

void AssetsTest::WriteFile(const std::string& relative, const std::string& text) {
    const auto path = root / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    ASSERT_TRUE(out.good()) << path;
}

int AssetsTest::ReadsOf(const std::string& relative) const {
    auto it = reads->find((root / relative).string());
    return it == reads->end() ? 0 : it->second;
}

void AssetsTest::RegisterStage(const std::string& address, const std::string& relative,
                               const std::string& name) {
    // The name is pasted into the JSON unescaped, so it must not contain quotes or backslashes.
    WriteFile(relative, R"({"_id":7,"_name":")" + name + R"(","_costs":[1,2,3]})");
    AssetRegistry::RegisterDataAsset<StageRow>(address, relative);
}

void AssetsTest::RegisterRecorderPrefab(const std::string& address) {
    AssetRegistry::RegisterPrefab(address, [calls = calls, address](Transform* parent) {
        auto* g = GameObject::Create(address, parent);
        g->AddComponent<Recorder>(calls, address);
        return g;
    });
}

std::string MessageOf(std::exception_ptr e) {
    try {
        std::rethrow_exception(e);
    } catch (const std::exception& x) {
        return x.what();
    } catch (...) {
        return "";
    }
}

} // namespace assets_test

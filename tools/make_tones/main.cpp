// Writes the synthesised clips of the tone catalogue as WAV files.
//   make_tones [output folder]      (default: assets/audio)
// Exits non-zero when a file cannot be written.

#include "engine/audio/ToneSynth.h"
#include "engine/audio/WavFile.h"
#include "tools/make_tones/ToneCatalogue.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>

namespace {

// A failed open, write or final flush leaves the stream in a failed state, so the one test after
// close() covers all three. Testing before close() could miss an error that shows only when the
// buffer is flushed.
bool WriteFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.close();
    return static_cast<bool>(out);
}

} // namespace

int main(int argc, char** argv) {
    if (argc > 2) {
        std::fprintf(stderr, "usage: %s [output folder]\n", argv[0]);
        return 2;
    }
    const std::filesystem::path folder = argc == 2 ? argv[1] : "assets/audio";
    try {
        // Creates missing parent folders too and accepts a folder that already exists; a failure
        // throws and ends in the catch below with exit code 1.
        std::filesystem::create_directories(folder);
        std::size_t total = 0;
        for (const tools::CatalogueTone& tone : tools::ToneCatalogue()) {
            engine::PcmData pcm;
            pcm.Channels = 1;
            // Taken from the spec, so the rate in the file is the one the samples were made for.
            pcm.Frequency = tone.Spec.Frequency;
            pcm.Samples = engine::SynthesizeTone(tone.Spec);
            const std::vector<uint8_t> bytes = engine::EncodeWav(pcm);
            const std::filesystem::path path = folder / (tone.Address + ".wav");
            // Stops at the first failure; clips written before it stay on disk.
            if (!WriteFile(path, bytes)) {
                std::fprintf(stderr, "cannot write %s\n", path.string().c_str());
                return 1;
            }
            total += bytes.size();
            std::printf("%s  %.3f s  %zu bytes\n", path.string().c_str(), engine::ToneLength(tone.Spec),
                        bytes.size());
        }
        std::printf("%zu bytes in all\n", total);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "make_tones: %s\n", e.what());
        return 1;
    }
    return 0;
}

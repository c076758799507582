// Expands every stage layout into the record the run time reads.
//   stage_layout [--check] [layouts folder] [records folder]
//       (defaults: assets/stages/layouts and assets/stages)
// Each layout <name>.json gives the record <name>.json. A layout or record that breaks a rule is
// refused with one line per fault, naming the file and what is wrong; nothing is written for it.
// With --check nothing is written at all: every record must equal the expansion of its layout, and
// every record without a layout must itself pass the record checks.
// Exits 0 when all is well, 1 on any fault, 2 on a usage error.

#include "game/stage/StageLayout.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// An empty file gives an empty string, not nullopt: inserting nothing sets failbit on `text`,
// while the test looks at `in`. Binary mode keeps line endings as they are, which the comparison
// under --check relies on.
std::optional<std::string> ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return text.str();
}

// Tested after close(), so that an error in the last flush counts as a failed write.
bool WriteText(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    out.close();
    return static_cast<bool>(out);
}

// Looks only at the folder itself, not below it. That matters with the default paths, where the
// layouts folder lies inside the records folder and its files must not be taken for records. The
// iterator's order is unspecified, so sorting keeps the output the same from run to run. A missing
// folder throws.
std::vector<fs::path> JsonFiles(const fs::path& folder) {
    std::vector<fs::path> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

void Report(const fs::path& file, const std::string& problem) {
    std::fprintf(stderr, "%s: %s\n", file.string().c_str(), problem.c_str());
}

void ReportFaults(const fs::path& file, const std::vector<game::StageLayoutFault>& faults) {
    for (const game::StageLayoutFault& fault : faults)
        Report(file, fault.ToString());
}

} // namespace

// Works in two passes: first the layouts, each expanded and then written or compared, then the
// records that no layout accounts for. Faults in a file are counted and the loop goes on, so one
// run reports the faults of all files; only other exceptions end it early.
int main(int argc, char** argv) {
    bool check = false;
    bool usageError = false;
    std::vector<std::string> folders;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--check")
            check = true;
        else if (!arg.empty() && arg[0] == '-')
            usageError = true;
        else
            folders.push_back(arg);
    }
    if (usageError || folders.size() > 2) {
        std::fprintf(stderr, "usage: %s [--check] [layouts folder] [records folder]\n", argv[0]);
        return 2;
    }
    // Folders go by position: a single one replaces the layouts folder and leaves the records
    // folder at its default.
    const fs::path layouts = folders.size() > 0 ? fs::path(folders[0]) : fs::path("assets/stages/layouts");
    const fs::path records = folders.size() > 1 ? fs::path(folders[1]) : fs::path("assets/stages");
    int faults = 0;
    try {
        std::set<std::string> expanded;
        for (const fs::path& layout : JsonFiles(layouts)) {
            const std::string name = layout.stem().string();
            // Entered before anything can fail, so that the record of a refused layout is not
            // taken for one without a layout in the second pass.
            expanded.insert(name);
            const fs::path target = records / (name + ".json");
            // Declared outside the try because the compare or write step below uses it. Each
            // failure path ends in continue, so that step is reached only with a finished
            // expansion.
            std::string text;
            try {
                const std::optional<std::string> source = ReadText(layout);
                if (!source) {
                    Report(layout, "cannot be read");
                    ++faults;
                    continue;
                }
                const game::StageLayoutSource parsed =
                    game::StageLayout::ParseSource(*source, layout.string());
                // The target is named after the file, so a layout a.json with Stage "b" would
                // otherwise put stage b into the record a.json.
                if (parsed.Stage != name) {
                    Report(layout, "Stage \"" + parsed.Stage + "\" differs from the file name");
                    ++faults;
                    continue;
                }
                const game::StageRecord record = game::StageLayout::Expand(parsed);
                text = game::StageLayout::FormatRecord(record);
                if (!check)
                    std::printf("%s  %d areas, %d tiles\n", target.string().c_str(),
                                static_cast<int>(record.Areas.size()), record.TileCount());
            } catch (const game::StageLayoutError& e) {
                ReportFaults(layout, e.Faults());
                faults += static_cast<int>(e.Faults().size());
                continue;
            }
            if (check) {
                // Compared byte for byte: a difference in white space alone, such as an extra line
                // break at the end, is a fault too.
                const std::optional<std::string> committed = ReadText(target);
                if (!committed || *committed != text) {
                    Report(target, committed ? "differs from the expansion of its layout (run stage_layout)"
                                             : "is missing (run stage_layout)");
                    ++faults;
                }
            } else if (!WriteText(target, text)) {
                Report(target, "cannot be written");
                ++faults;
            }
        }
        // Records without a layout are checked as they stand.
        if (fs::is_directory(records)) {
            for (const fs::path& file : JsonFiles(records)) {
                // Already handled through its layout: s1.json among the layouts means s1.json
                // among the records is skipped here.
                if (expanded.contains(file.stem().string())) continue;
                try {
                    const std::optional<std::string> text = ReadText(file);
                    if (!text) {
                        Report(file, "cannot be read");
                        ++faults;
                        continue;
                    }
                    // Faults arrive in two ways, as this returned list or inside a thrown
                    // StageLayoutError; both are reported and counted one by one.
                    const auto found = game::StageLayout::ValidateRecord(
                        game::StageLayout::ParseRecord(*text, file.string()));
                    ReportFaults(file, found);
                    faults += static_cast<int>(found.size());
                } catch (const game::StageLayoutError& e) {
                    ReportFaults(file, e.Faults());
                    faults += static_cast<int>(e.Faults().size());
                }
            }
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "stage_layout: %s\n", e.what());
        return 1;
    }
    if (faults > 0) std::fprintf(stderr, "stage_layout: %d fault(s)\n", faults);
    // The count itself is not returned, since POSIX keeps only the low 8 bits of an exit status
    // and 256 faults would read as 0.
    return faults > 0 ? 1 : 0;
}

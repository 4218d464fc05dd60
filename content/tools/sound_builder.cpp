// sound_builder: synthesises the clips listed in content/sounds/sounds.tsv into the asset folder, each under
// the address Assets/ZBundles/Audio/<file>.wav.
//   sound_builder --sounds sounds.tsv --out DIR --fragment FILE
#include <cstdio>
#include <filesystem>
#include <string>

#include "content/tools/catalog_fragment.h"
#include "content/tools/parallel.h"
#include "content/tools/synth.h"
#include "content/tools/tsv_table.h"

using namespace content;

int main(int argc, char** argv) {
    std::string sounds, out, fragmentPath;
    // Arguments are read in pairs. An unknown option is skipped with its value, and a last
    // argument without a partner is ignored.
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string k = argv[i];
        if (k == "--sounds")
            sounds = argv[i + 1];
        else if (k == "--out")
            out = argv[i + 1];
        else if (k == "--fragment")
            fragmentPath = argv[i + 1];
    }
    if (sounds.empty() || out.empty() || fragmentPath.empty()) {
        std::fprintf(stderr, "usage: sound_builder --sounds FILE --out DIR --fragment FILE\n");
        return 2;
    }
    TsvTable table;
    std::string error;
    if (!table.Read(sounds, error)) {
        std::fprintf(stderr, "sound_builder: %s\n", error.c_str());
        return 1;
    }
    std::filesystem::create_directories(out + "/audio");
    // One slot per row, sized before the work starts, so each call writes only its own element and
    // needs no lock. An empty string means the row succeeded.
    std::vector<std::string> errors(table.RowCount());
    ParallelFor(table.RowCount(), [&](size_t r) {
        std::string file = table.Cell(r, "file"), why;
        auto samples = Synth::Render(table.Cell(r, "recipe"), std::stof(table.Cell(r, "seconds")),
                                     std::stof(table.Cell(r, "pitch")), table.Int(r, "variant"), why);
        // For a valid length Render returns at least one sample, so an empty result signals an
        // unknown recipe, with the reason in why.
        if (samples.empty())
            errors[r] = file + ": " + why;
        else if (!Synth::WriteWav(out + "/audio/" + file + ".wav", samples))
            errors[r] = file + ": cannot be written";
    });
    // Filled after all the rendering and in table order, so the entries do not depend on which
    // clip finished first.
    CatalogFragment fragment;
    for (size_t r = 0; r < table.RowCount(); ++r) {
        // The first failing row in table order is reported and ends the run before the fragment is
        // written, though other clips may already be on disk.
        if (!errors[r].empty()) {
            std::fprintf(stderr, "sound_builder: %s\n", errors[r].c_str());
            return 1;
        }
        std::string file = table.Cell(r, "file");
        fragment.Add("Assets/ZBundles/Audio/" + file + ".wav", "audio/" + file + ".wav", "audioclip");
    }
    return fragment.Write(fragmentPath) ? 0 : 1;
}

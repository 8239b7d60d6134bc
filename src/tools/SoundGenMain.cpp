// whiskerfall-soundgen: makes the game's sound clips from the recipes in assets/Audio/recipes.json.
//
//   whiskerfall-soundgen [--recipes FILE] [--out DIR] [--list] [NAME...]
//
// With names, only those clips are made. Writes mono 16-bit WAV files named after the clips.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/SoundSynth.h"
#include "engine/audio/WavFile.h"
#include "engine/core/Resources.h"

namespace fs = std::filesystem;

// Reads the options, loads the recipe book, then renders and writes one clip at a time. A clip
// that fails is counted and the run goes on, so one bad recipe does not stop the others. The exit
// code is 0 on success, 1 for a bad recipe file or a failed clip, and 2 for an unknown option.
int main(int argc, char** argv) {
    fs::path recipesFile = wf::Resources::Root() / "Audio" / "recipes.json";
    fs::path outDir;
    bool list = false;
    std::set<std::string> only;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // An option that needs a value but comes last fails the i + 1 test and falls through to
        // the unknown-option branch, ending with code 2.
        if (arg == "--recipes" && i + 1 < argc) {
            recipesFile = argv[++i];
        } else if (arg == "--out" && i + 1 < argc) {
            outDir = argv[++i];
        } else if (arg == "--list") {
            list = true;
        } else if (arg == "--help" || arg == "-h") {
            std::cout << "usage: whiskerfall-soundgen [--recipes FILE] [--out DIR] [--list] [NAME...]\n";
            return 0;
        } else if (!arg.empty() && arg[0] == '-') {
            std::cerr << "whiskerfall-soundgen: unknown option " << arg << "\n";
            return 2;
        } else {
            only.insert(arg);
        }
    }
    // Worked out after the loop, so --recipes and --out may come in either order. Without --out
    // the clips land beside the recipe file.
    if (outDir.empty()) outDir = recipesFile.parent_path();

    std::ifstream in(recipesFile);
    if (!in) {
        std::cerr << "whiskerfall-soundgen: cannot open " << recipesFile << "\n";
        return 1;
    }
    nlohmann::json book;
    try {
        book = nlohmann::json::parse(in);
    } catch (const nlohmann::json::exception& e) {
        std::cerr << recipesFile.string() << ": " << e.what() << "\n";
        return 1;
    }
    // The tests run left to right: book["clips"] is looked up only once the book is known to be an
    // object that has that key.
    if (!book.is_object() || !book.contains("clips") || !book["clips"].is_object()) {
        std::cerr << recipesFile.string() << ": expected an object with \"clips\"\n";
        return 1;
    }
    const nlohmann::json instruments = book.value("instruments", nlohmann::json::object());
    const wf::SoundSynth synth(book.value("sampleRate", 22050));

    int failures = 0;
    size_t bytes = 0;
    std::set<std::string> made;
    for (auto& [name, recipe] : book["clips"].items()) {
        // An empty set of names means no filter.
        if (!only.empty() && !only.count(name)) continue;
        if (list) {
            std::cout << name << "\n";
            continue;
        }
        std::vector<std::string> errors;
        const std::vector<float> samples = synth.Render(recipe, instruments, errors);
        for (auto& e : errors) std::cerr << recipesFile.string() << ": /clips/" << name << e << "\n";
        // A recipe with errors is not written even if some samples were rendered, so a file from
        // an earlier run stays as it is.
        if (!errors.empty() || samples.empty()) {
            ++failures;
            continue;
        }
        std::string error;
        const fs::path file = outDir / (name + ".wav");
        if (!wf::WavFile::WriteMono16(file, samples, synth.sampleRate(), &error)) {
            std::cerr << "whiskerfall-soundgen: " << error << "\n";
            ++failures;
            continue;
        }
        // Counts a 44-byte WAV header plus two bytes per 16-bit mono sample: 22050 samples make
        // 44144 bytes.
        bytes += 44 + samples.size() * 2;
        made.insert(name);
        std::printf("%-22s %6.2f s  rms %.3f\n", name.c_str(),
                    static_cast<double>(samples.size()) / synth.sampleRate(), wf::WavFile::Rms(samples));
    }
    // Names without a recipe were never met in the loop above, so they are looked for here; each
    // one counts as a failure, with --list too.
    for (auto& name : only)
        if (!book["clips"].contains(name)) {
            std::cerr << "whiskerfall-soundgen: no recipe named " << name << "\n";
            ++failures;
        }
    if (!list)
        std::printf("%zu clips, %.2f MB, %d failed\n", made.size(), static_cast<double>(bytes) / 1e6,
                    failures);
    return failures ? 1 : 0;
}

#pragma once
// Makes sounds from recipes: layers of oscillators and noise shaped by envelopes and filters,
// played once, repeated, scattered or as a melody. The sound generator tool and its tests use it.
//
// A recipe (one JSON object):
//   length (s) or bars + bpm; loop (tails wrap to the start so the clip loops without a seam);
//   peak (normalised peak, default 0.8); echo {delay, feedback, mix}; lowpass (Hz); fadeOut (s);
//   layers: [ { use (an instrument's name: its fields are the defaults), wave (sine, triangle,
//     square, saw, pulse, noise, pink, brown), duty, freq (Hz | [from, to] over the note |
//     [[t, Hz], ...]), gain, env [attack, decay, sustain, release], at (s), dur (gate, s),
//     vibrato [Hz, semitones], fm [ratio, index, decay s], harmonics [...], voices, detune (cents),
//     filter {type: lowpass|highpass|bandpass, cutoff (as freq), q}, seed,
//     repeat [count, every s], pitchStep (semitones per repeat), jitter (semitones),
//     scatter (hits per second), notes ("C4 E4+G4 - . x X"), step (beats), atBeat, legato } ]

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace wf {

class SoundSynth {
  public:
    explicit SoundSynth(int sampleRate = 22050) : sampleRate_(sampleRate) {}
    int sampleRate() const { return sampleRate_; }

    // Renders one recipe. Each problem is appended to errors as "<place>: <text>" and the part at
    // fault is left out; the rest still renders.
    std::vector<float> Render(const nlohmann::json& recipe, const nlohmann::json& instruments,
                              std::vector<std::string>& errors) const;

  private:
    int sampleRate_;
};

}  // namespace wf

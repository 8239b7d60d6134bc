/*
 * Renders a JSON recipe into float samples. Run works out the length and the beat, then turns each
 * layer into a Voice and a list of Notes and adds the notes into one mix; wrapping or cutting the
 * tails, echo, low-pass, fade and peak scaling follow in that order. Many mistakes are only added
 * to the shared error list while rendering goes on with a fallback, so samples can come back
 * together with errors. Random values come from seeded generators, so the number and order of
 * draws are part of how a recipe sounds.
 */
#include "engine/audio/SoundSynth.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <optional>
#include <set>
#include <sstream>

#include "engine/core/Log.h"

namespace wf {
namespace {
using nlohmann::json;
constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Our own generator, so that a recipe renders the same on every run and machine.
class Rng {
  public:
    explicit Rng(uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {}
    // Steps the state by a fixed amount and scrambles a copy of it. Changing a constant here
    // changes every recipe that uses noise, jitter, scatter or random phases.
    uint64_t Next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // The shift leaves 53 bits, which a double holds exactly, and dividing by 2 to the 53rd keeps
    // the result below 1.
    double Unit() { return static_cast<double>(Next() >> 11) / 9007199254740992.0; }  // [0, 1)
    double Signed() { return Unit() * 2.0 - 1.0; }

  private:
    uint64_t state_;
};

enum class Wave { Sine, Triangle, Square, Saw, Pulse, Noise, Pink, Brown };
enum class FilterType { None, Lowpass, Highpass, Bandpass };

// A value over a note's life: constant, a sweep from one value to another, or breakpoints.
struct Curve {
    std::vector<std::pair<double, double>> points;  // (time s, value); a time < 0 means "end of note"
    // Holds the first value before the first point and the last value after the last one. The
    // points must be in order of time, as the search stops at the first segment that ends at or
    // after t.
    double At(double t, double life) const {
        if (points.empty()) return 0;
        if (points.size() == 1) return points[0].second;
        // The end of the note includes its release, since RenderNote passes gate plus release as
        // life.
        auto time = [&](size_t i) { return points[i].first < 0 ? life : points[i].first; };
        if (t <= time(0)) return points[0].second;
        for (size_t i = 1; i < points.size(); ++i) {
            const double t0 = time(i - 1), t1 = time(i);
            if (t <= t1) {
                // Two points at the same time make a jump; x is then 1, which also avoids dividing
                // by zero.
                const double x = t1 > t0 ? (t - t0) / (t1 - t0) : 1.0;
                const double a = points[i - 1].second, b = points[i].second;
                // Pitches and cutoffs move evenly on a log scale, as the ear hears them.
                if (a > 0 && b > 0) return a * std::pow(b / a, x);
                return a + (b - a) * x;
            }
        }
        return points.back().second;
    }
    double First() const { return points.empty() ? 0 : points.front().second; }
};

// Attack, decay and release are in seconds; sustain is a level from the peak of 1.
struct Env {
    double attack = 0.005, decay = 0.1, sustain = 0.0, release = 0.05;
    // Decay and release fall along a squared curve. With the defaults, t = 0.055 is halfway
    // through the decay, x is 0.5 and the level 0.25.
    double Level(double t, double gate) const {
        auto adsr = [&](double u) {
            if (u < attack) return attack > 0 ? u / attack : 1.0;
            const double x = decay > 0 ? std::min((u - attack) / decay, 1.0) : 1.0;
            return sustain + (1.0 - sustain) * (1.0 - x) * (1.0 - x);
        };
        if (t < gate) return adsr(t);
        const double x = release > 0 ? (t - gate) / release : 1.0;
        if (x >= 1) return 0;
        // The release starts from the level reached at the gate, even in mid-attack, so the sound
        // does not jump when a note ends early.
        return adsr(gate) * (1.0 - x) * (1.0 - x);
    }
};

// How a layer sounds, shared by its notes; a Note adds only its time, pitch ratio and velocity.
struct Voice {
    Wave wave = Wave::Sine;
    double duty = 0.5;
    Curve freq{{{0, 440}}};
    // Run scales the finished mix to its peak, so gain sets the balance between layers rather than
    // the final loudness.
    double gain = 0.5;
    Env env;
    // Vibrato rate in Hz and depth in semitones; a depth of 0 turns it off.
    double vibRate = 0, vibDepth = 0;
    // Modulator frequency as a multiple of the note's, modulation index, and the seconds in which
    // the index falls to 1/e; a decay of 0 keeps the index constant.
    double fmRatio = 0, fmIndex = 0, fmDecay = 0;
    std::vector<double> harmonics;
    int voices = 1;
    // In cents, the distance of the outermost voices from the note's pitch.
    double detune = 0;
    FilterType filter = FilterType::None;
    Curve cutoff{{{0, 2000}}};
    double q = 0.707;
    uint64_t seed = 1;
};

// Start and gate are in seconds; ratio multiplies the voice's whole frequency curve.
struct Note {
    double start = 0, gate = 0, ratio = 1, velocity = 1;
};

// Zavalishin's topology-preserving state-variable filter: stable under fast cutoff sweeps.
class Svf {
  public:
    void Set(double cutoff, double q, double rate) {
        // The tangent grows without bound towards half the sample rate, so the cutoff stops at
        // 0.45 of it: 19845 Hz at a rate of 44100.
        const double fc = std::clamp(cutoff, 10.0, rate * 0.45);
        g_ = std::tan(std::numbers::pi * fc / rate);
        k_ = 1.0 / std::max(q, 0.05);
        a1_ = 1.0 / (1.0 + g_ * (g_ + k_));
    }
    // Advances the two integrator states by one sample, so it must be called once per sample, in
    // order. Set changes only the coefficients and leaves the states alone, which lets the cutoff
    // move during a note.
    double Run(double x, FilterType type) {
        const double v3 = x - ic2_;
        const double v1 = a1_ * ic1_ + g_ * a1_ * v3;
        const double v2 = ic2_ + g_ * v1;
        ic1_ = 2 * v1 - ic1_;
        ic2_ = 2 * v2 - ic2_;
        switch (type) {
            case FilterType::Lowpass:
                return v2;
            case FilterType::Highpass:
                return x - k_ * v1 - v2;
            case FilterType::Bandpass:
                return v1;
            default:
                return x;
        }
    }

  private:
    double g_ = 0, k_ = 1, a1_ = 1, ic1_ = 0, ic2_ = 0;
};

// Correction that rounds off a jump of a waveform over one sample on each side, which reduces
// aliasing. t is the phase in [0, 1) and dt its step per sample. The result runs from 0 up to 1
// just before the wrap and from -1 back to 0 after it: a saw at phase 0 becomes -1 - (-1) = 0, the
// middle of its jump.
double PolyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

std::optional<Wave> WaveNamed(const std::string& n) {
    static const std::pair<const char*, Wave> names[] = {
        {"sine", Wave::Sine}, {"triangle", Wave::Triangle}, {"square", Wave::Square},
        {"saw", Wave::Saw},   {"pulse", Wave::Pulse},       {"noise", Wave::Noise},
        {"pink", Wave::Pink}, {"brown", Wave::Brown}};
    for (auto& [name, w] : names)
        if (n == name) return w;
    return std::nullopt;
}

// "C4", "F#3", "Bb2" as a frequency; nullopt when the text is no note.
std::optional<double> NoteFrequency(std::string_view text) {
    if (text.size() < 2) return std::nullopt;
    static const int offsets[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
    const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    if (letter < 'A' || letter > 'G') return std::nullopt;
    int semitone = offsets[letter - 'A'];
    size_t i = 1;
    if (text[i] == '#')
        ++semitone, ++i;
    else if (text[i] == 'b')
        --semitone, ++i;
    if (i >= text.size()) return std::nullopt;
    int octave = 0;
    bool negative = false;
    if (text[i] == '-') negative = true, ++i;
    if (i >= text.size()) return std::nullopt;
    for (; i < text.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) return std::nullopt;
        octave = octave * 10 + (text[i] - '0');
    }
    if (negative) octave = -octave;
    // C4 is number 60 and A4 is 69, the 440 Hz reference. "Bb2" gives 11 - 1 = 10 semitones, then
    // 3 * 12 + 10 = 46, about 116.5 Hz.
    const int midi = (octave + 1) * 12 + semitone;
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

// Holds references to the instruments and the error list, so both must outlive it.
class Renderer {
  public:
    Renderer(int rate, const json& instruments, std::vector<std::string>& errors)
        : rate_(rate), instruments_(instruments), errors_(errors) {}

    std::vector<float> Run(const json& recipe);

  private:
    // The place is a path such as "/layers/0/freq", and empty for the recipe itself, which makes
    // those messages begin with a colon.
    void Error(const std::string& place, const std::string& text) { errors_.push_back(place + ": " + text); }
    Curve ReadCurve(const json& j, const std::string& place);
    Voice ReadVoice(const json& layer, const std::string& place);
    std::vector<Note> ReadNotes(const json& layer, const Voice& voice, const std::string& place);
    void RenderNote(const Voice& v, const Note& n, std::vector<double>& out, uint64_t noteSeed) const;

    int rate_;
    const json& instruments_;
    std::vector<std::string>& errors_;
    // Run sets these three before it reads the layers; ReadNotes relies on the length and the
    // beat.
    double length_ = 1;
    double beat_ = 0.5;  // seconds per beat
    bool loop_ = false;
};

Curve Renderer::ReadCurve(const json& j, const std::string& place) {
    Curve c;
    if (j.is_number()) {
        c.points.push_back({0, j.get<double>()});
    } else if (j.is_array() && j.size() == 2 && j[0].is_number() && j[1].is_number()) {
        c.points = {{0, j[0].get<double>()}, {-1, j[1].get<double>()}};
    } else if (j.is_array() && !j.empty()) {
        for (auto& p : j) {
            if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number()) {
                Error(place, "expected [time, value] pairs");
                // The fallback of 440 keeps the voice usable, so the remaining fields are still
                // read and their errors reported too. It serves cutoffs as well as pitches.
                return Curve{{{0, 440}}};
            }
            c.points.push_back({p[0].get<double>(), p[1].get<double>()});
        }
    } else {
        Error(place, "expected a number, [from, to] or [[time, value], ...]");
        c.points.push_back({0, 440});
    }
    return c;
}

Voice Renderer::ReadVoice(const json& given, const std::string& place) {
    json layer = json::object();
    if (given.contains("use")) {
        const std::string name = given["use"].is_string() ? given["use"].get<std::string>() : "";
        if (instruments_.is_object() && instruments_.contains(name) && instruments_[name].is_object())
            layer = instruments_[name];
        else
            Error(place + "/use", "no instrument named '" + name + "'");
    }
    // The layer's fields go over the instrument's, so a layer can take an instrument and change
    // single values. Each field is replaced whole: a new "filter" does not inherit the old cutoff.
    for (auto& [k, v] : given.items()) layer[k] = v;
    // A field outside this set is reported but does not stop the layer, so a new field has to be
    // added here as well.
    static const std::set<std::string> known = {
        "use",       "wave",   "duty",      "freq",   "gain",   "env",    "at",     "dur",
        "vibrato",   "fm",     "harmonics", "voices", "detune", "filter", "seed",   "repeat",
        "pitchStep", "jitter", "scatter",   "notes",  "step",   "atBeat", "legato", "repeatNotes"};
    for (auto& [k, value] : layer.items())
        if (!known.count(k)) Error(place, "unknown field '" + k + "'");

    Voice v;
    if (layer.contains("wave")) {
        const std::string w = layer["wave"].is_string() ? layer["wave"].get<std::string>() : "";
        if (auto wave = WaveNamed(w))
            v.wave = *wave;
        else
            Error(place + "/wave", "unknown wave '" + w + "'");
    }
    // A value of the wrong type throws here and in the similar reads below; Run catches that,
    // reports it and leaves out this layer only.
    v.duty = layer.value("duty", 0.5);
    if (layer.contains("freq")) v.freq = ReadCurve(layer["freq"], place + "/freq");
    v.gain = layer.value("gain", 0.5);
    if (layer.contains("env")) {
        const json& e = layer["env"];
        if (e.is_array() && e.size() == 4)
            v.env = {e[0].get<double>(), e[1].get<double>(), e[2].get<double>(), e[3].get<double>()};
        else
            Error(place + "/env", "expected [attack, decay, sustain, release]");
    }
    if (layer.contains("vibrato") && layer["vibrato"].is_array() && layer["vibrato"].size() == 2) {
        v.vibRate = layer["vibrato"][0].get<double>();
        v.vibDepth = layer["vibrato"][1].get<double>();
    }
    if (layer.contains("fm") && layer["fm"].is_array() && layer["fm"].size() >= 2) {
        v.fmRatio = layer["fm"][0].get<double>();
        v.fmIndex = layer["fm"][1].get<double>();
        v.fmDecay = layer["fm"].size() > 2 ? layer["fm"][2].get<double>() : 0.0;
    }
    if (layer.contains("harmonics")) v.harmonics = layer["harmonics"].get<std::vector<double>>();
    // At least one voice is needed, because RenderNote averages over their number.
    v.voices = std::clamp(layer.value("voices", 1), 1, 8);
    v.detune = layer.value("detune", 0.0);
    v.seed = layer.value("seed", static_cast<uint64_t>(1));
    if (layer.contains("filter")) {
        const json& f = layer["filter"];
        const std::string type = f.value("type", std::string("lowpass"));
        v.filter = type == "lowpass"    ? FilterType::Lowpass
                   : type == "highpass" ? FilterType::Highpass
                   : type == "bandpass" ? FilterType::Bandpass
                                        : FilterType::None;
        if (v.filter == FilterType::None) Error(place + "/filter/type", "unknown filter '" + type + "'");
        if (f.contains("cutoff")) v.cutoff = ReadCurve(f["cutoff"], place + "/filter/cutoff");
        v.q = f.value("q", 0.707);
    }
    return v;
}

std::vector<Note> Renderer::ReadNotes(const json& layer, const Voice& voice, const std::string& place) {
    std::vector<Note> notes;
    // Notes are stored as ratios to the curve's first value, so a sweep keeps its shape at each
    // pitch. With freq [440, 220], the note A5 has the ratio 2 and sweeps from 880 to 440.
    const double base = voice.freq.First() > 0 ? voice.freq.First() : 440.0;
    // Unless given, the gate lasts until the decay has ended, 0.105 s with the default envelope.
    const double dur = layer.value("dur", voice.env.attack + voice.env.decay);
    Rng rng(voice.seed * 7919 + 17);

    if (layer.contains("notes")) {
        if (!layer["notes"].is_string()) {
            Error(place + "/notes", "expected a text of notes");
            return notes;
        }
        // Steps are counted in beats: the default 0.5 at 120 bpm is 0.25 s, and a legato of 0.85
        // then holds the note for 0.2125 s.
        const double step = layer.value("step", 0.5) * beat_;
        const double legato = layer.value("legato", 0.85);
        const double offset = layer.value("atBeat", 0.0) * beat_ + layer.value("at", 0.0);
        const bool repeat = layer.value("repeatNotes", true);
        std::vector<std::string> tokens;
        std::istringstream in(layer["notes"].get<std::string>());
        for (std::string t; in >> t;)
            if (t != "|") tokens.push_back(t);
        if (tokens.empty()) return notes;
        const double span = step * static_cast<double>(tokens.size());
        // Repeats the text until the length is filled. The small margin absorbs rounding, so four
        // steps of 0.25 s in a length of 1 s do not start a second pass at its very end.
        for (double origin = offset; origin < length_ - 1e-9; origin += span) {
            // It starts empty in each pass, so a '-' at the beginning of the text lengthens
            // nothing.
            std::vector<size_t> last;  // the notes of the previous token, which '-' lengthens
            for (size_t i = 0; i < tokens.size(); ++i) {
                const std::string& t = tokens[i];
                const double at = origin + step * static_cast<double>(i);
                if (at >= length_ - 1e-9) break;
                if (t == ".") {
                    last.clear();
                    continue;
                }
                if (t == "-") {
                    // Adds a full step to each note of a chord: 0.2125 s becomes 0.4625 s. A rest
                    // clears the list, so a '-' after a '.' has no effect.
                    for (size_t k : last) notes[k].gate += step;
                    continue;
                }
                last.clear();
                std::istringstream parts(t);
                // "C4+E4+G4" gives three notes with the same start.
                for (std::string p; std::getline(parts, p, '+');) {
                    Note n{at, step * legato, 1.0, 1.0};
                    if (p == "x" || p == "X") {
                        // An x plays at the voice's own pitch, softly in lower case and at full
                        // strength in upper case.
                        n.velocity = p == "X" ? 1.0 : 0.7;
                    } else if (auto f = NoteFrequency(p)) {
                        n.ratio = *f / base;
                    } else {
                        Error(place + "/notes", "'" + p + "' is not a note");
                        continue;
                    }
                    last.push_back(notes.size());
                    notes.push_back(n);
                }
            }
            // A span of zero or less would never reach the end of the length, so one pass is made
            // and the loop left.
            if (!repeat || span <= 0) break;
        }
        return notes;
    }

    const double at = layer.value("at", 0.0);
    const double jitter = layer.value("jitter", 0.0);
    if (layer.contains("scatter")) {
        const double rate = layer["scatter"].get<double>();
        // Scatter is a density in notes per second: 20 over a length of 2 s, starting at 0.5 s,
        // gives 30 notes.
        const int count = static_cast<int>(std::lround(rate * std::max(length_ - at, 0.0)));
        for (int i = 0; i < count; ++i) {
            const double semis = jitter * rng.Signed();
            notes.push_back(
                {at + rng.Unit() * (length_ - at), dur, std::pow(2.0, semis / 12.0), 0.4 + 0.6 * rng.Unit()});
        }
        return notes;
    }
    int count = 1;
    double every = 0;
    if (layer.contains("repeat")) {
        const json& r = layer["repeat"];
        if (r.is_array() && r.size() == 2) {
            count = std::max(1, r[0].get<int>());
            every = r[1].get<double>();
        } else {
            Error(place + "/repeat", "expected [count, every seconds]");
        }
    }
    const double pitchStep = layer.value("pitchStep", 0.0);
    for (int i = 0; i < count; ++i) {
        // Both are in semitones: with a pitchStep of 12 and no jitter, the third note has the
        // ratio 4. A random value is drawn even when jitter is 0.
        const double semis = pitchStep * i + jitter * rng.Signed();
        notes.push_back({at + every * i, dur, std::pow(2.0, semis / 12.0), 1.0});
    }
    return notes;
}

// Adds one note to the mix and does not clear what is there. Oscillator, noise and filter states
// are local, so overlapping notes do not disturb each other.
void Renderer::RenderNote(const Voice& v, const Note& n, std::vector<double>& out, uint64_t noteSeed) const {
    const double life = n.gate + v.env.release;
    const size_t first = static_cast<size_t>(std::max(0.0, std::round(n.start * rate_)));
    const size_t count = static_cast<size_t>(life * rate_);
    // A note may ring past the recipe's end. The mix grows to hold it, and Run later wraps or cuts
    // the excess.
    if (first + count > out.size()) out.resize(first + count, 0.0);

    Rng rng(noteSeed);
    std::vector<double> phase(static_cast<size_t>(v.voices));
    for (auto& p : phase) p = rng.Unit();  // free-running phases keep repeated notes from sounding identical
    double fmPhase = 0, pinkB0 = 0, pinkB1 = 0, pinkB2 = 0, brown = 0;
    Svf svf;
    double harmonicSum = 0;
    for (double h : v.harmonics) harmonicSum += std::abs(h);
    const double dt = 1.0 / rate_;

    for (size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) * dt;
        const double level = v.env.Level(t, n.gate);
        double f = v.freq.At(t, life) * n.ratio;
        if (v.vibDepth != 0) f *= std::pow(2.0, v.vibDepth * std::sin(kTwoPi * v.vibRate * t) / 12.0);
        double s = 0;
        switch (v.wave) {
            // The noise waves ignore the pitch; the filter, envelope and gain below still shape
            // them.
            case Wave::Noise:
                s = rng.Signed();
                break;
            case Wave::Pink: {
                const double w = rng.Signed();
                // Three smoothed copies of the same white noise, each with its own speed, add up
                // to a spectrum that falls towards high frequencies.
                pinkB0 = 0.99765 * pinkB0 + w * 0.0990460;
                pinkB1 = 0.96300 * pinkB1 + w * 0.2965164;
                pinkB2 = 0.57000 * pinkB2 + w * 1.0526913;
                s = (pinkB0 + pinkB1 + pinkB2 + w * 0.1848) * 0.22;
                break;
            }
            case Wave::Brown:
                // Sums up white noise; dividing by 1.02 makes the sum leak, so it cannot drift
                // away.
                brown = (brown + 0.02 * rng.Signed()) / 1.02;
                s = brown * 3.5;
                break;
            default: {
                double fmOffset = 0;
                if (v.fmIndex != 0) {
                    const double index = v.fmDecay > 0 ? v.fmIndex * std::exp(-t / v.fmDecay) : v.fmIndex;
                    // Phases are counted in cycles, so the index, which is in radians, is divided
                    // by two pi.
                    fmOffset = index * std::sin(kTwoPi * fmPhase) / kTwoPi;
                    fmPhase += f * v.fmRatio * dt;
                    fmPhase -= std::floor(fmPhase);
                }
                for (size_t k = 0; k < phase.size(); ++k) {
                    // Spreads the voices evenly from -1 to 1: three voices with a detune of 10 lie
                    // at -10, 0 and +10 cents. A single voice stays on pitch, and the division by
                    // zero is avoided.
                    const double spread =
                        phase.size() > 1 ? (static_cast<double>(k) / (phase.size() - 1) - 0.5) * 2 : 0;
                    const double fk = f * std::pow(2.0, spread * v.detune / 1200.0);
                    // Keeps the step below half a cycle per sample, the highest frequency the rate
                    // can carry.
                    const double inc = std::min(fk * dt, 0.49);
                    double p = phase[k] + fmOffset;
                    p -= std::floor(p);
                    double o = 0;
                    switch (v.wave) {
                        case Wave::Sine:
                            if (v.harmonics.empty()) {
                                o = std::sin(kTwoPi * p);
                            } else {
                                for (size_t h = 0; h < v.harmonics.size(); ++h)
                                    if ((h + 1) * fk < rate_ * 0.45)
                                        o += v.harmonics[h] * std::sin(kTwoPi * p * (h + 1));
                                // Dividing by the sum of the absolute strengths keeps the wave
                                // within -1 to 1; the small minimum covers a list of zeros.
                                o /= std::max(harmonicSum, 1e-9);
                            }
                            break;
                        case Wave::Triangle:
                            // A triangle has corners but no jumps, so it goes without the
                            // correction.
                            o = 4.0 * std::abs(p - 0.5) - 1.0;
                            break;
                        case Wave::Saw:
                            o = 2.0 * p - 1.0 - PolyBlep(p, inc);
                            break;
                        case Wave::Square:
                        case Wave::Pulse: {
                            const double duty = v.wave == Wave::Square ? 0.5 : std::clamp(v.duty, 0.05, 0.95);
                            // q is the phase counted from the falling edge: with a duty of 0.25 it
                            // is 0 when p reaches 0.25. The rising edge at p = 0 and the falling
                            // one are thus corrected with opposite signs.
                            double q = p + 1.0 - duty;
                            q -= std::floor(q);
                            o = (p < duty ? 1.0 : -1.0) + PolyBlep(p, inc) - PolyBlep(q, inc);
                            break;
                        }
                        default:
                            break;
                    }
                    s += o;
                    phase[k] += inc;
                    phase[k] -= std::floor(phase[k]);
                }
                // The average keeps the level from growing with the number of voices.
                s /= static_cast<double>(phase.size());
            }
        }
        if (v.filter != FilterType::None) {
            // The cutoff is followed every eighth sample only, which saves the power and tangent
            // in between. The first sample is always among them, so the filter never runs unset.
            if (i % 8 == 0) svf.Set(v.cutoff.At(t, life), v.q, rate_);
            s = svf.Run(s, v.filter);
        }
        out[first + i] += s * level * v.gain * n.velocity;
    }
}

std::vector<float> Renderer::Run(const json& recipe) {
    if (!recipe.is_object()) {
        Error("", "a recipe is a JSON object");
        return {};
    }
    static const std::set<std::string> known = {"length", "bars", "bpm",     "beatsPerBar", "loop",
                                                "peak",   "echo", "lowpass", "fadeOut",     "layers"};
    for (auto& [k, value] : recipe.items())
        if (!known.count(k)) Error("", "unknown field '" + k + "'");
    const double bpm = recipe.value("bpm", 120.0);
    beat_ = 60.0 / std::max(bpm, 1.0);
    if (recipe.contains("bars"))
        length_ = recipe["bars"].get<double>() * recipe.value("beatsPerBar", 4.0) * beat_;
    else
        length_ = recipe.value("length", 1.0);
    length_ = std::clamp(length_, 0.01, 120.0);
    loop_ = recipe.value("loop", false);
    const size_t total = static_cast<size_t>(length_ * rate_);

    std::vector<double> mix(total, 0.0);
    if (!recipe.contains("layers") || !recipe["layers"].is_array() || recipe["layers"].empty())
        Error("/layers", "a recipe needs at least one layer");
    else
        for (size_t li = 0; li < recipe["layers"].size(); ++li) {
            const std::string place = "/layers/" + std::to_string(li);
            // A malformed value costs only its own layer. Voice and notes are read before the
            // first note is rendered, so nothing of a failed layer is in the mix.
            try {
                const json& layer = recipe["layers"][li];
                if (!layer.is_object()) {
                    Error(place, "a layer is a JSON object");
                    continue;
                }
                Voice v = ReadVoice(layer, place);
                // A layer without a seed takes its position plus one, the third layer 3, so equal
                // layers still differ. This must come before ReadNotes, which seeds its jitter and
                // scatter from it.
                if (!layer.contains("seed")) v.seed = li + 1;
                const auto notes = ReadNotes(layer, v, place);
                for (size_t ni = 0; ni < notes.size(); ++ni)
                    RenderNote(v, notes[ni], mix, v.seed * 1000003 + ni);
            } catch (const json::exception& e) {
                Error(place, std::string("malformed value: ") + e.what());
            }
        }

    // Tails past the end wrap to the start for a loop, so the seam cannot be heard.
    if (loop_) {
        // The remainder also covers tails longer than the loop: with a total of 100, sample 230 is
        // added to sample 30.
        for (size_t i = total; i < mix.size(); ++i) mix[i % total] += mix[i];
    }
    // For a sound that does not loop this cuts the tails at the length; for a loop it drops the
    // part just wrapped.
    mix.resize(total);

    auto overLoop = [&](auto&& process) {
        // A loop runs its effects twice and keeps the second pass: their state then carries over the seam.
        if (loop_) {
            std::vector<double> copy = mix;
            // The first pass only fills the state of the process, so its output is discarded with
            // the copy.
            for (double& s : copy) s = process(s);
            for (double& s : mix) s = process(s);
        } else {
            for (double& s : mix) s = process(s);
        }
    };
    if (recipe.contains("echo")) {
        const json& e = recipe["echo"];
        // At least one sample, because the position below is taken modulo the delay.
        const size_t delay = std::max<size_t>(1, static_cast<size_t>(e.value("delay", 0.2) * rate_));
        // Below 1, so the echoes always die away.
        const double feedback = std::clamp(e.value("feedback", 0.3), 0.0, 0.9);
        const double wet = std::clamp(e.value("mix", 0.3), 0.0, 1.0);
        std::vector<double> line(delay, 0.0);
        size_t at = 0;
        if (!loop_) mix.resize(mix.size() + delay * 3, 0.0);  // room for the echoes to ring out
        overLoop([&](double s) {
            // The slot about to be overwritten holds the value from one delay ago. With feedback
            // and mix at 0.3, a single click of 1 is followed by echoes of 0.3, 0.09 and 0.027.
            const double d = line[at];
            line[at] = s + d * feedback;
            at = (at + 1) % delay;
            return s + d * wet;
        });
    }
    if (recipe.contains("lowpass")) {
        Svf svf;
        svf.Set(recipe["lowpass"].get<double>(), 0.707, rate_);
        overLoop([&](double s) { return svf.Run(s, FilterType::Lowpass); });
    }

    if (!loop_) {
        // Fades the last samples down to exactly 0, so the end does not click. It comes after the
        // echo has lengthened the mix; a loop goes without, as a fade would be heard at its seam.
        const size_t fade = std::min(mix.size(), static_cast<size_t>(recipe.value("fadeOut", 0.01) * rate_));
        for (size_t i = 0; i < fade; ++i)
            mix[mix.size() - 1 - i] *= static_cast<double>(i) / static_cast<double>(fade);
    }
    double peak = 0;
    for (double s : mix) peak = std::max(peak, std::abs(s));
    const double target = std::clamp(recipe.value("peak", 0.8), 0.0, 1.0);
    // A mix that peaks at 1.6 with a target of 0.8 is halved, and a quiet one is raised. A silent
    // mix stays silent instead of dividing by zero.
    const double scale = peak > 1e-9 ? target / peak : 0.0;
    std::vector<float> out(mix.size());
    for (size_t i = 0; i < mix.size(); ++i) out[i] = static_cast<float>(mix[i] * scale);
    return out;
}

}  // namespace

// Malformed layers are handled inside Run; what arrives here comes from the recipe's own fields,
// such as text given for "bpm". The result is then empty, and the errors gathered before are kept.
std::vector<float> SoundSynth::Render(const json& recipe, const json& instruments,
                                      std::vector<std::string>& errors) const {
    Renderer r(sampleRate_, instruments, errors);
    try {
        return r.Run(recipe);
    } catch (const json::exception& e) {
        errors.push_back(std::string(": malformed recipe: ") + e.what());
        return {};
    }
}

}  // namespace wf

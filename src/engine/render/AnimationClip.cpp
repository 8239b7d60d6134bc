/*
 * Turns clip JSON into immutable, shared clip sets and keeps them cached by resource path. Load
 * consults the cache first and, on a miss, reads the text and hands it to Parse, which builds the
 * states and passes each track to ReadTrack. Errors are contained at the smallest level: a bad
 * track is dropped, a bad state becomes blank, and a root that is not an object yields nullptr.
 * The cache is emptied when the resource root generation changes or Forget is called.
 */
#include "engine/render/AnimationClip.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace wf {
namespace {
using nlohmann::json;

// The transparent std::less<> lets Load search with a string_view without building a std::string
// first.
std::map<std::string, std::shared_ptr<const AnimationClipSet>, std::less<>>& Cache() {
    static std::map<std::string, std::shared_ptr<const AnimationClipSet>, std::less<>> cache;
    return cache;
}

// The match is exact and case-sensitive; out is left untouched when nothing matches.
bool ReadProperty(const std::string& s, AnimationTrack::Property& out) {
    static const std::pair<const char*, AnimationTrack::Property> names[] = {
        {"sprite", AnimationTrack::Property::Sprite},
        {"position", AnimationTrack::Property::Position},
        {"rotation", AnimationTrack::Property::Rotation},
        {"scale", AnimationTrack::Property::Scale},
        {"color", AnimationTrack::Property::Color}};
    for (auto& [n, p] : names)
        if (s == n) {
            out = p;
            return true;
        }
    return false;
}

// Reads one track; false (after an error line) when it cannot be used. The place of the track
// ("/states/Idle/tracks/2") is only spelled out for an error line.
bool ReadTrack(const json& j, AnimationTrack& t, std::string_view file, const std::string& statePlace,
               size_t index) {
    // Returns false so that each check can log and leave in one statement. The track may be half
    // filled by then, so the caller must discard it.
    auto fail = [&](std::string_view why) {
        Log::Error(Str("Animation clips ", file, " at ", statePlace, "/tracks/", index, ": ", why,
                       "; the track is skipped"));
        return false;
    };
    if (!j.is_object()) return fail("a track must be an object");
    if (auto path = j.find("path"); path != j.end()) {
        if (!path->is_string()) return fail("\"path\" must be text");
        t.path = path->get<std::string>();
    }
    auto property = j.find("property");
    // ReadProperty stores into t.property as part of this test, and the key parsing below depends
    // on that value.
    if (property == j.end() || !property->is_string() || !ReadProperty(property->get_ref<const std::string&>(), t.property))
        return fail("\"property\" must be one of sprite, position, rotation, scale, color");
    auto keysIt = j.find("keys");
    if (keysIt == j.end() || !keysIt->is_array() || keysIt->empty()) return fail("\"keys\" must be a non-empty array");
    const json& keys = *keysIt;
    // times runs parallel to either sprites or values, so index i in both describes the same key.
    t.times.reserve(keys.size());
    if (t.property == AnimationTrack::Property::Sprite)
        t.sprites.reserve(keys.size());
    else
        t.values.reserve(keys.size());
    float last = -1;
    for (size_t i = 0; i < keys.size(); ++i) {
        const json& k = keys[i];
        if (!k.is_array() || k.size() < 2 || !k[0].is_number())
            return fail(Str("key ", i, " must be [time, value...]"));
        float time = k[0].get<float>();
        // Equal times pass, which allows a jump: with keys at 0, 0.5, 0.5 and 1, the value
        // switches at 0.5 to the third key.
        if (time < last) return fail(Str("key ", i, " goes back in time"));
        last = time;
        t.times.push_back(time);
        if (t.property == AnimationTrack::Property::Sprite) {
            if (!k[1].is_string()) return fail(Str("key ", i, " must name a sprite"));
            t.sprites.push_back(k[1].get<std::string>());
            continue;
        }
        // Channels a key leaves out keep these defaults: z is 0 and alpha is 1, so a colour key
        // [0, 1, 0.5, 0] becomes (1, 0.5, 0, 1).
        float v[4] = {0, 0, 0, 1};
        size_t n = k.size() - 1;
        size_t need = t.property == AnimationTrack::Property::Rotation ? 1
                      : t.property == AnimationTrack::Property::Color  ? 3
                                                                       : 2;
        if (n < need || n > 4) return fail(Str("key ", i, " has ", n, " values"));
        for (size_t c = 0; c < n; ++c) {
            if (!k[c + 1].is_number()) return fail(Str("key ", i, " value ", c, " is not a number"));
            v[c] = k[c + 1].get<float>();
        }
        // A two-number scale must leave z at 1, not at the 0 preset above, which would flatten the
        // object.
        if (t.property == AnimationTrack::Property::Scale && n == 2) v[2] = 1;
        t.values.push_back(Color{v[0], v[1], v[2], v[3]});
    }
    return true;
}
}  // namespace

// The pointer refers into states, so it is valid only while the set lives and the vector is
// unchanged; a caller has to hold the shared_ptr alongside it.
const AnimationState* AnimationClipSet::Find(std::string_view name) const {
    for (auto& s : states)
        if (s.name == name) return &s;
    return nullptr;
}

std::shared_ptr<const AnimationClipSet> AnimationClips::Parse(std::string_view text, std::string_view file) {
    // With exceptions turned off, bad syntax comes back as a discarded value, tested next.
    json root = json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        Log::Error(Str("Animation clips ", file, ": not a JSON object; the animator plays nothing"));
        return nullptr;
    }
    auto set = std::make_shared<AnimationClipSet>();
    set->file = std::string(file);
    if (root.contains("default") && root["default"].is_string())
        set->defaultState = root["default"].get<std::string>();
    // Unlike a bad root, this gives a non-null set without states, in which every Find returns
    // nullptr.
    if (!root.contains("states") || !root["states"].is_object()) {
        Log::Error(Str("Animation clips ", file, ": \"states\" must be an object of named states"));
        return set;
    }
    const json& states = root["states"];
    set->states.reserve(states.size());
    for (auto& [name, sj] : states.items()) {
        std::string place = "/states/" + name;
        AnimationState st;
        st.name = name;
        if (!sj.is_object()) {
            Log::Error(
                Str("Animation clips ", file, " at ", place, ": a state must be an object; it is blank"));
            // The blank state is still stored so that its name can be found and played; it has
            // length 0 and loops by default.
            set->states.push_back(std::move(st));
            continue;
        }
        // A "loop" or "next" of the wrong type is ignored without an error line, leaving the
        // default.
        if (auto loop = sj.find("loop"); loop != sj.end() && loop->is_boolean()) st.loop = loop->get<bool>();
        if (auto next = sj.find("next"); next != sj.end() && next->is_string()) st.next = next->get<std::string>();
        if (auto tracks = sj.find("tracks"); tracks != sj.end()) {
            if (!tracks->is_array()) {
                Log::Error(Str("Animation clips ", file, " at ", place, "/tracks: must be an array"));
            } else {
                st.tracks.reserve(tracks->size());
                for (size_t i = 0; i < tracks->size(); ++i) {
                    AnimationTrack t;
                    if (ReadTrack((*tracks)[i], t, file, place, i)) st.tracks.push_back(std::move(t));
                }
            }
        }
        float lastKey = 0;
        // back() relies on ReadTrack having refused empty key lists. Tracks ending at 0.5 and 1.0
        // give a length of 1.0; no usable tracks give 0.
        for (auto& t : st.tracks) lastKey = std::max(lastKey, t.times.back());
        st.length = lastKey;
        // An explicit length replaces the last key's time, whether shorter or longer, and 0 is
        // accepted. A negative or non-numeric one is logged and the derived length stays.
        if (auto length = sj.find("length"); length != sj.end()) {
            if (length->is_number() && length->get<float>() >= 0)
                st.length = length->get<float>();
            else
                Log::Error(
                    Str("Animation clips ", file, " at ", place, "/length: must be a number of seconds"));
        }
        set->states.push_back(std::move(st));
    }
    // Checked after all states are read, since the default may name any of them. A miss is only
    // reported; the set is still returned.
    if (!set->defaultState.empty() && !set->Find(set->defaultState))
        Log::Error(Str("Animation clips ", file, " at /default: no state \"", set->defaultState, "\""));
    return set;
}

std::shared_ptr<const AnimationClipSet> AnimationClips::Load(std::string_view resourcePath) {
    auto& cache = Cache();
    // Starts at the largest value, so an ordinary generation number differs on the first call and
    // gets recorded.
    static uint64_t rootGeneration = ~uint64_t{0};
    if (rootGeneration != Resources::RootGeneration()) {
        cache.clear();
        rootGeneration = Resources::RootGeneration();
    }
    // The hit may be a stored nullptr: a failed load is remembered too, and is not retried or
    // logged again by Parse until the cache is cleared.
    if (auto it = cache.find(resourcePath); it != cache.end()) return it->second;
    std::shared_ptr<const AnimationClipSet> set;
    if (auto text = Resources::ReadText(resourcePath)) set = Parse(*text, resourcePath);
    cache.emplace(std::string(resourcePath), set);
    return set;
}

// Drops only the cache's references. Sets still held elsewhere stay alive, along with pointers to
// their states; the next Load reads the file anew.
void AnimationClips::Forget() {
    Cache().clear();
}

}  // namespace wf

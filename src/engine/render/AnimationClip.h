#pragma once
// Authored animation clips: JSON files under assets/Anim/, one per animated kind, holding named
// states. Each state has tracks: sprite swaps (a step per key) and keyed channels of local
// position, rotation, scale and colour (linear between keys), on the animator's object or on a
// child named by path.
//
//   { "default": "Idle",
//     "states": {
//       "Idle": { "loop": true, "length": 1.0,
//                 "tracks": [ { "property": "sprite", "keys": [[0, "Sprites/Cats/a.svg"], [0.5,
//                 "Sprites/Cats/b.svg"]] },
//                             { "path": "Tail", "property": "rotation", "keys": [[0, -10], [0.5, 10], [1,
//                             -10]] } ] },
//       "Lay":  { "loop": false, "next": "Sleep", "tracks": [ ... ] },
//       "Sleep": {} } }
//
// Keys are [time, value...]: one number for rotation (degrees about z), two or three for position
// and scale, three or four (0..1) for colour, a resource path for sprite. "length" defaults to the
// last key's time; "loop" defaults to true; "next" is played when a once-clip ends; a state with
// no tracks is blank (holds the pose).

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace wf {

struct AnimationTrack {
    enum class Property { Sprite, Position, Rotation, Scale, Color };
    std::string path;  // child path from the animator's object; empty: the object itself
    Property property = Property::Sprite;
    std::vector<float> times;          // ascending
    std::vector<std::string> sprites;  // Sprite
    std::vector<Color> values;         // others: x, y, z (position, scale), r (rotation), rgba (colour)
};

struct AnimationState {
    std::string name;
    float length = 0;
    bool loop = true;
    std::string next;
    std::vector<AnimationTrack> tracks;
};

struct AnimationClipSet {
    std::string file;  // resource path it came from
    std::string defaultState;
    std::vector<AnimationState> states;
    const AnimationState* Find(std::string_view name) const;
};

class AnimationClips {
  public:
    // The parsed clip file, cached per resource path; nullptr (after an error line naming the file
    // and the place) when it is missing or malformed. A malformed track is skipped, not the file.
    static std::shared_ptr<const AnimationClipSet> Load(std::string_view resourcePath);
    // Parses clip JSON text; `file` names it in error lines.
    static std::shared_ptr<const AnimationClipSet> Parse(std::string_view text, std::string_view file);
    static void Forget();
};

}  // namespace wf

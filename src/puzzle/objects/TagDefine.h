/*
 * Collects the tag strings as compile-time constants, so rules share one spelling. They are plain
 * character pointers: compare them as text, because == between two pointers compares addresses.
 */
#pragma once
// The tag strings that the meeting rules compare against.

namespace wf {

struct TagDefine {
    static constexpr const char* Hook = "Hook";
    static constexpr const char* Link = "Link";
    static constexpr const char* Cat = "Cat";
    static constexpr const char* Dog = "Dog";
    static constexpr const char* Ground = "Ground";
    static constexpr const char* Wall = "Wall";
    static constexpr const char* LinkMetal = "LinkMetal";
    static constexpr const char* Trap = "Trap";
    static constexpr const char* BoardName = "BoardName";
    static constexpr const char* Cage = "Cage";
    static constexpr const char* DeadArea = "DeadArea";
    static constexpr const char* Neckless = "Neckless";
    // The constant has an underscore but its text does not; the tag on the object must read
    // "BatFly".
    static constexpr const char* Bat_Fly = "BatFly";
    static constexpr const char* Obstacle = "Obstacle";
    static constexpr const char* Bone = "Bone";
    static constexpr const char* Water = "Water";
    static constexpr const char* Drain = "Drain";
    static constexpr const char* Parrot = "Parrot";
    static constexpr const char* SpiderWeb = "SpiderWeb";
    static constexpr const char* Silk = "Silk";
    static constexpr const char* Viewport = "Viewport";
};

}  // namespace wf

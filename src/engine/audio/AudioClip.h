#pragma once
// A sound the game can play, known by its name ("Cut", "bgm_Park"), and the file that holds it.

#include <filesystem>
#include <string>

namespace wf {

struct AudioClip {
    std::string name;
    std::filesystem::path file;
};

}  // namespace wf

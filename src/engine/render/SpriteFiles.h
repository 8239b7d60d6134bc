#pragma once
// Finding picture files and reading their natural size without decoding them (works headless).

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace wf {

class SpriteFiles {
  public:
    enum class Format { Svg, Png };
    struct Info {
        std::filesystem::path file;
        Format format = Format::Svg;
        Vec2 size{};  // natural size in pixels
    };
    // The picture for a resource path: as given, else with ".svg", else with ".png". nullopt, with
    // one error line per path for the whole run, when it is missing, unsafe or unreadable.
    static const Info* Find(std::string_view sprite);
    // Like Find but silent: for "does this picture exist" questions.
    static const Info* Peek(std::string_view sprite);
    // Reports a picture that exists but failed to decode; one error line per path.
    static void ReportUnreadable(std::string_view sprite, std::string_view why);
    // Natural size read from SVG text (width/height, else viewBox); nullopt when it has none.
    static std::optional<Vec2> SvgSize(std::string_view svgText);
    // Natural size from a PNG's header bytes; nullopt when it is not a PNG.
    static std::optional<Vec2> PngSize(std::string_view bytes);
    // Forgets cached answers (assets changed on disk, or a new assets folder).
    static void Forget();
};

}  // namespace wf

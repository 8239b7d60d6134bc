#pragma once
// A sprite on a canvas: stretched over the rectangle (Simple), as a nine-slice panel whose borders
// keep their size (Sliced), or partly shown by fillAmount (Filled, horizontal or vertical).
// Without a sprite it is a plain coloured rectangle.

#include <string>

#include "engine/core/FieldCodec.h"
#include "engine/ui/Graphic.h"

namespace wf {

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical };

class Image : public Graphic {
  public:
    static void Register();

    std::string sprite;  // resource path; empty draws a plain rectangle
    ImageType type = ImageType::Simple;
    UiBorder border;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;  // 0 left/bottom, 1 right/top
    float fillAmount = 1;

    void Paint(UiPainter& painter, float alpha) override;
};

template <>
struct FieldCodec<UiBorder> {
    static bool Read(const nlohmann::json& j, UiBorder& out, FieldContext& ctx);
};

}  // namespace wf

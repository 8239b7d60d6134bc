/*
 * Paints a sprite or plain rectangle and reads its border from JSON. Paint takes the colour and
 * placement from Graphic, picks the target rectangle and picture part by image type, and hands
 * both to the local emit, which chooses between DrawSprite and DrawRect.
 */
#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/core/TypeRegistry.h"
#include "engine/ui/UiPainter.h"

namespace wf {

template <>
struct EnumNames<ImageType> {
    static constexpr bool defined = true;
    static constexpr std::pair<const char*, ImageType> values[] = {
        {"Simple", ImageType::Simple}, {"Sliced", ImageType::Sliced}, {"Filled", ImageType::Filled}};
};
template <>
struct EnumNames<FillMethod> {
    static constexpr bool defined = true;
    static constexpr std::pair<const char*, FillMethod> values[] = {{"Horizontal", FillMethod::Horizontal},
                                                                    {"Vertical", FillMethod::Vertical}};
};

bool FieldCodec<UiBorder>::Read(const nlohmann::json& j, UiBorder& out, FieldContext& ctx) {
    // The size and types are checked before anything is written, so a bad value reports an error
    // and leaves out unchanged.
    if (!j.is_array() || j.size() != 4 ||
        !std::all_of(j.begin(), j.end(), [](auto& v) { return v.is_number(); })) {
        ctx.Error("expected four numbers [left, bottom, right, top]");
        return false;
    }
    out = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j[3].get<float>()};
    return true;
}

void Image::Register() {
    TypeRegistry::Global()
        .Register<Image>("Image")
        .Field("color", &Image::color)
        .Field("raycastTarget", &Image::raycastTarget)
        .Field("sprite", &Image::sprite)
        .Field("type", &Image::type)
        // A template entry's "type" names the component, so templates set the image's own type here.
        .Field("imageType", &Image::type)
        .Field("border", &Image::border)
        .Field("fillMethod", &Image::fillMethod)
        .Field("fillOrigin", &Image::fillOrigin)
        .Field("fillAmount", &Image::fillAmount);
}

void Image::Paint(UiPainter& painter, float alpha) {
    Color c = FinalColor(alpha);
    // A fully transparent image or one with no area issues no draw call.
    if (c.a <= 0) return;
    UiPlacement p = Placement();
    if (p.rect.width <= 0 || p.rect.height <= 0) return;
    SpriteDraw d;
    d.sprite = sprite;
    // The pivot stays the centre of the whole rectangle even when a fill cuts it down, so a
    // rotated, partly filled image keeps its place.
    d.pivot = p.pivot;
    d.rotation = p.rotation;
    d.color = c;

    auto emit = [&](UiRect dst, UiRect uv) {
        if (dst.width <= 0 || dst.height <= 0) return;
        if (sprite.empty()) {
            painter.DrawRect(dst, c);
            return;
        }
        d.rect = dst;
        d.uv = uv;
        painter.DrawSprite(d);
    };

    if (type == ImageType::Filled) {
        float f = std::clamp(fillAmount, 0.0f, 1.0f);
        if (f <= 0) return;
        UiRect dst = p.rect, uv{0, 0, 1, 1};
        // The rectangle and uv shrink together, so the picture is revealed rather than squeezed.
        // For a 200 wide image at x 0 filled to 0.25 from the right, dst starts at 150 with width
        // 50, and uv starts at 0.75 with width 0.25.
        if (fillMethod == FillMethod::Horizontal) {
            dst.width *= f;
            uv.width = f;
            if (fillOrigin == 1) {
                dst.x = p.rect.xMax() - dst.width;
                uv.x = 1 - f;
            }
        } else {
            // Canvas y runs upwards and v downwards, so the origins swap: filling 0.25 from the
            // bottom keeps dst.y but starts uv at 0.75.
            dst.height *= f;
            uv.height = f;
            if (fillOrigin == 1)
                dst.y = p.rect.yMax() - dst.height;  // filled from the top: uv starts at the top too
            else
                uv.y = 1 - f;  // from the bottom: the lower part of the picture (v runs downwards)
        }
        emit(dst, uv);
        return;
    }

    // Nine-slice panels keep their borders; the renderer cuts the picture.
    if (type == ImageType::Sliced && !border.empty()) d.slice = border;
    // Simple images and sliced ones without a border both end up stretched over the full
    // rectangle.
    emit(p.rect, {0, 0, 1, 1});
}

}  // namespace wf

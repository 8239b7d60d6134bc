/*
 * Draws a frame: the world through the main camera, then the pictures, fills and texts queued on
 * the design canvas, fitted into the output. DrawImage, FillRect and DrawText only queue an item
 * together with the clip in force; Draw clears, draws the world, runs the painters, which may
 * queue more, then sends the queue by layer, takes screenshots and presents. Both passes share one
 * QuadBatch, which has to be flushed before a clip change or a direct SDL fill to keep the drawing
 * order. Without a target nothing is queued or drawn, and measuring uses a scale of 1.
 */
#include "engine/render/Renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/QuadBatch.h"
#include "engine/render/SpriteFiles.h"
#include "engine/render/TextCache.h"
#include "engine/render/TextureCache.h"
#include "engine/render/WorldDrawList.h"

namespace wf {
namespace {
// Does not own the renderer. The constructor sets it, and the destructor clears it only if it
// still points at the one being destroyed.
Renderer* g_renderer = nullptr;

Uint8 Byte(float v) {
    // Clamping makes values above 1 saturate instead of wrapping round. Rounding takes 0.5 to
    // 127.5 and so to 128.
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}
SDL_Color ToSdl(Color c) {
    return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)};
}
}  // namespace

Rect Rect::Intersect(const Rect& o) const {
    float x0 = std::max(x, o.x), y0 = std::max(y, o.y);
    float x1 = std::min(x + w, o.x + o.w), y1 = std::min(y + h, o.y + o.h);
    // Rectangles that merely touch do not overlap. Any further intersection with the empty result
    // is empty too, so nested clips stay closed.
    if (x1 <= x0 || y1 <= y0) return {x0, y0, 0, 0};
    return {x0, y0, x1 - x0, y1 - y0};
}

Letterbox Letterbox::Fit(float outputWidth, float outputHeight) {
    Letterbox l;
    if (outputWidth <= 0 || outputHeight <= 0) return l;
    // The smaller ratio lets the whole canvas fit. A 1920 × 1080 output gives 0.5625, so the
    // canvas is 607.5 pixels wide with 656.25 left on either side.
    l.scale = std::min(outputWidth / kDesignWidth, outputHeight / kDesignHeight);
    l.offsetX = (outputWidth - kDesignWidth * l.scale) / 2;
    l.offsetY = (outputHeight - kDesignHeight * l.scale) / 2;
    return l;
}

// One queued draw. The kind decides which of str, image and text count; slots are reused, so the
// others may still hold an earlier item's values, and clip means something only when clipped is
// set.
struct Renderer::ScreenItem {
    enum class Kind { Image, Fill, Text } kind;
    int layer;
    Rect dest;
    Rect clip;
    bool clipped;
    Color color;
    std::string str;  // sprite or text
    ImageOptions image;
    TextStyle text;
};

// Hands out the next slot and adds one only when all are taken, so the strings in old slots can
// reuse their storage from frame to frame. The caller fills in what its kind needs.
Renderer::ScreenItem& Renderer::QueueScreenItem(int kind, int layer, const Rect& dest, Color color) {
    if (screenCount_ == screen_.size()) screen_.emplace_back();
    ScreenItem& item = screen_[screenCount_++];
    item.kind = static_cast<ScreenItem::Kind>(kind);
    item.layer = layer;
    item.dest = dest;
    item.color = color;
    item.clipped = !clips_.empty();
    // The clip is copied now because the stack will have changed, and Draw will have cleared it,
    // by the time the item is drawn.
    if (item.clipped) item.clip = clips_.back();
    return item;
}

Renderer::Renderer()
    : textures_(std::make_unique<TextureCache>(nullptr)),
      texts_(std::make_unique<TextCache>()),
      world_(std::make_unique<WorldDrawList>()),
      batch_(std::make_unique<QuadBatch>()) {
    if (g_renderer) Log::Warning("A second renderer was created; the newest one draws");
    g_renderer = this;
}

Renderer::~Renderer() {
    AttachTarget(nullptr);
    // Requests still waiting are answered with a failure, so their callers do not wait for ever.
    for (auto& s : shots_)
        if (s.onDone) s.onDone(false);
    if (g_renderer == this) g_renderer = nullptr;
}

Renderer* Renderer::Current() {
    return g_renderer;
}

Renderer& Renderer::Install(Engine& engine) {
    // Asking again returns the module already there, so repeated calls do not add a second
    // renderer.
    if (auto* r = engine.GetModule<Renderer>()) return *r;
    return *engine.AddModule(std::make_unique<Renderer>());
}

void Renderer::AttachTarget(SDL_Renderer* target) {
    if (target == target_) return;
    // Textures belong to the SDL renderer that made them.
    textures_ = std::make_unique<TextureCache>(target);
    texts_->SetRenderer(target);
    batch_->SetTarget(target);
    target_ = target;
    // Fitting at once gives MeasureText the real scale even before the first Draw.
    if (target_) {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(target_, &w, &h);
        letterbox_ = Letterbox::Fit(static_cast<float>(w), static_cast<float>(h));
    }
}

void Renderer::DrawImage(std::string_view sprite, const Rect& dest, const ImageOptions& options, int layer) {
    if (!target_) return;
    ScreenItem& item = QueueScreenItem(static_cast<int>(ScreenItem::Kind::Image), layer, dest, options.tint);
    item.str.assign(sprite);
    item.image = options;
}

void Renderer::FillRect(const Rect& dest, Color color, int layer) {
    if (!target_) return;
    QueueScreenItem(static_cast<int>(ScreenItem::Kind::Fill), layer, dest, color);
}

void Renderer::DrawText(std::string_view text, const Rect& box, const TextStyle& style, int layer) {
    if (!target_ || text.empty()) return;
    ScreenItem& item = QueueScreenItem(static_cast<int>(ScreenItem::Kind::Text), layer, box, style.color);
    item.str.assign(text);
    item.text = style;
}

void Renderer::PushClip(const Rect& r) {
    if (!target_) return;
    // The stack holds intersections, so a nested clip can only narrow the outer one and the top
    // entry alone describes the clip in force.
    clips_.push_back(clips_.empty() ? r : clips_.back().Intersect(r));
}

void Renderer::PopClip() {
    // PushClip adds nothing without a target, so its matching pop can find the stack empty.
    if (!clips_.empty()) clips_.pop_back();
}

Vec2 Renderer::MeasureText(std::string_view text, const TextStyle& style, float wrapWidth) {
    // Measured at the output's pixel size when drawing, so measures match what is drawn.
    float scale = target_ ? letterbox_.scale : 1.0f;
    // A wrap of 0 means no wrapping, so a narrow positive width is held at 1 or more rather than
    // truncated to 0.
    int wrap = wrapWidth > 0 ? std::max(1, static_cast<int>(wrapWidth * scale)) : 0;
    Vec2 px = texts_->Measure(text, style, style.size * scale, wrap);
    return px / scale;
}

Vec2 Renderer::NaturalSize(std::string_view sprite) {
    const SpriteFiles::Info* info = SpriteFiles::Find(sprite);
    return info ? info->size : Vec2{};
}

int Renderer::AddPainter(int order, Painter painter) {
    int id = nextPainterId_++;
    PainterEntry e{id, order, std::move(painter)};
    // upper_bound places the new entry behind those of equal order, so painters with the same
    // order run in the order they were added.
    auto at = std::upper_bound(painters_.begin(), painters_.end(), order,
                               [](int o, const PainterEntry& p) { return o < p.order; });
    painters_.insert(at, std::move(e));
    return id;
}

void Renderer::RemovePainter(int id) {
    // The entry itself stays so that positions hold while Draw walks the list; Draw skips empty
    // functions and BeginFrame erases them.
    for (auto& p : painters_)
        if (p.id == id) p.fn = nullptr;  // removed at the next safe point
}

void Renderer::RequestScreenshot(std::string path, int afterFrames, std::function<void(bool)> onDone) {
    // The failure is reported at once, before this call returns.
    if (!target_) {
        Log::Error(Str("Screenshot \"", path, "\" not taken: there is no window"));
        if (onDone) onDone(false);
        return;
    }
    shots_.push_back({std::move(path), std::max(afterFrames, 0), std::move(onDone)});
}

void Renderer::BeginFrame() {
    // Items and clips left from a detached target must not appear on the next one. With a target
    // the queue stays, since Draw empties it.
    if (!target_) {
        screenCount_ = 0;
        clips_.clear();
    }
    painters_.erase(std::remove_if(painters_.begin(), painters_.end(), [](auto& p) { return !p.fn; }),
                    painters_.end());
}

void Renderer::OnSceneUnloading() {}

void Renderer::Draw() {
    if (!target_) return;
    // This number goes along with the frame's text lookups and to Trim at the end.
    ++frame_;
    stats_ = {};
    int ow = 0, oh = 0;
    // The size is asked for each frame, so a resized window is fitted at the next Draw.
    SDL_GetRendererOutputSize(target_, &ow, &oh);
    letterbox_ = Letterbox::Fit(static_cast<float>(ow), static_cast<float>(oh));

    SDL_RenderSetClipRect(target_, nullptr);
    Camera* camera = Camera::main();
    SDL_Rect canvas{static_cast<int>(std::lround(letterbox_.offsetX)),
                    static_cast<int>(std::lround(letterbox_.offsetY)),
                    static_cast<int>(std::lround(kDesignWidth * letterbox_.scale)),
                    static_cast<int>(std::lround(kDesignHeight * letterbox_.scale))};
    SDL_Color bg = ToSdl(camera ? camera->backgroundColor : Color{0.18f, 0.22f, 0.30f, 1});
    if (canvas.x <= 0 && canvas.y <= 0 && canvas.w >= ow && canvas.h >= oh) {
        // No bars: one clear in the background colour fills the canvas.
        SDL_SetRenderDrawColor(target_, bg.r, bg.g, bg.b, 255);
        SDL_RenderClear(target_);
    } else {
        SDL_SetRenderDrawColor(target_, 0, 0, 0, 255);
        SDL_RenderClear(target_);
        SDL_SetRenderDrawColor(target_, bg.r, bg.g, bg.b, 255);
        SDL_RenderFillRect(target_, &canvas);
        // With bars, the clip keeps world quads that reach over the canvas edge out of them.
        SDL_RenderSetClipRect(target_, &canvas);
    }

    if (camera) DrawWorld(camera);
    // Painters run after the world and before the queue is sent, so what they queue lands in this
    // same frame.
    for (size_t i = 0; i < painters_.size(); ++i)
        if (painters_[i].fn) painters_[i].fn(*this);
    // A clip that was pushed and not popped ends here instead of reaching into the next frame.
    // Queued items hold their own copy.
    clips_.clear();
    DrawScreenItems();
    SDL_RenderSetClipRect(target_, nullptr);
    // The pixels are read before presenting, because SDL does not promise the back buffer's
    // content afterwards.
    TakeScreenshots();
    SDL_RenderPresent(target_);
    texts_->Trim(frame_);
}

void Renderer::DrawWorld(const Camera* camera) {
    world_->Build();
    auto& quads = world_->quads();
    stats_.worldItems = static_cast<int>(quads.size());
    const Vec3 cam = camera->transform().position();
    const float sx = kDesignWidth / (2 * camera->HalfWidth()) * letterbox_.scale;
    // Output pixels per world unit: a half height of 5 at a letterbox scale of 0.5 gives 1920 / 10
    // * 0.5 = 96. The two axes scale separately, so a camera aspect unlike the canvas's stretches
    // the view to fill it.
    const float sy = kDesignHeight / (2 * camera->HalfHeight()) * letterbox_.scale;
    const float cx = letterbox_.offsetX + kDesignWidth * letterbox_.scale / 2;
    const float cy = letterbox_.offsetY + kDesignHeight * letterbox_.scale / 2;
    const float viewHalfW = kDesignWidth * letterbox_.scale / 2,
                viewHalfH = kDesignHeight * letterbox_.scale / 2;

    batch_->ResetCount();
    for (const WorldQuad& q : quads) {
        if (q.tint.a <= 0 || !q.sprite || q.sprite->empty()) continue;
        // Screen y runs down, so world vectors flip their y on the way out.
        const Vec2 r{q.right.x * sx, -q.right.y * sy}, u{q.up.x * sx, -q.up.y * sy};
        // r and u reach from the centre to the edges, so the full size is twice their length. It
        // also tells the texture cache how large the picture will appear.
        const float pw = 2 * r.Length(), ph = 2 * u.Length();
        if (pw < 0.01f || ph < 0.01f) continue;
        const float px = cx + (q.center.x - cam.x) * sx, py = cy - (q.center.y - cam.y) * sy;
        // Half the size of the upright box around the turned quad. The quad is skipped only when
        // that whole box is outside the canvas, and this comes before the texture lookup to spare
        // it for pictures out of view.
        const float extX = std::abs(r.x) + std::abs(u.x), extY = std::abs(r.y) + std::abs(u.y);
        if (px + extX < cx - viewHalfW || px - extX > cx + viewHalfW || py + extY < cy - viewHalfH ||
            py - extY > cy + viewHalfH)
            continue;
        TextureCache::Texture tex = textures_->Get(*q.sprite, pw, ph);
        if (!tex.texture) continue;
        // Left-bottom, right-bottom, right-top, left-top of the picture; texture v runs down.
        const float a0 = tex.U(0), a1 = tex.U(static_cast<float>(tex.width)), b0 = tex.V(0),
                    b1 = tex.V(static_cast<float>(tex.height));
        const QuadBatch::Quad quad{{{px - r.x - u.x, py - r.y - u.y},
                                    {px + r.x - u.x, py + r.y - u.y},
                                    {px + r.x + u.x, py + r.y + u.y},
                                    {px - r.x + u.x, py - r.y + u.y}},
                                   {{a0, b1}, {a1, b1}, {a1, b0}, {a0, b0}}};
        // Quads go out in list order, so only neighbours with the same texture share a call.
        batch_->Add(tex.texture, quad, ToSdl(q.tint));
    }
    batch_->Flush();
    stats_.batches = batch_->calls();
}

void Renderer::DrawScreenItems() {
    // Stably by layer, through an order list: the items stay in their slots.
    screenOrder_.resize(screenCount_);
    for (uint32_t i = 0; i < screenCount_; ++i) screenOrder_[i] = i;
    auto layerOf = [this](uint32_t i) { return screen_[i].layer; };
    // Almost always in order already (the interface queues on one layer), so insertion sort.
    for (size_t i = 1; i < screenOrder_.size(); ++i) {
        uint32_t v = screenOrder_[i];
        size_t j = i;
        // The strict comparison keeps items of one layer in the order they were queued. Items 0,
        // 1, 2 on layers 0, 5, 0 come out as 0, 2, 1.
        while (j > 0 && layerOf(screenOrder_[j - 1]) > layerOf(v)) {
            screenOrder_[j] = screenOrder_[j - 1];
            --j;
        }
        screenOrder_[j] = v;
    }
    stats_.screenItems = static_cast<int>(screenCount_);
    batch_->ResetCount();
    // clipNow_ may still describe the last frame while Draw has since set the SDL clip itself, so
    // the first item must set its own.
    clipKnown_ = false;
    for (uint32_t i : screenOrder_) DrawScreenItem(screen_[i]);
    batch_->Flush();
    stats_.screenBatches = batch_->calls();
    // Only the count drops; the slots stay for the next frame.
    screenCount_ = 0;
}

void Renderer::DrawScreenItem(const ScreenItem& item) {
    const Letterbox& L = letterbox_;
    auto toOut = [&](const Rect& r) {
        return SDL_FRect{r.x * L.scale + L.offsetX, r.y * L.scale + L.offsetY, r.w * L.scale, r.h * L.scale};
    };
    SDL_Rect clip{static_cast<int>(std::lround(L.offsetX)), static_cast<int>(std::lround(L.offsetY)),
                  static_cast<int>(std::lround(kDesignWidth * L.scale)),
                  static_cast<int>(std::lround(kDesignHeight * L.scale))};
    if (item.clipped) {
        SDL_FRect c = toOut(item.clip);
        SDL_Rect ci{static_cast<int>(std::floor(c.x)), static_cast<int>(std::floor(c.y)),
                    static_cast<int>(std::ceil(c.w)), static_cast<int>(std::ceil(c.h))};
        // Cutting with the canvas keeps a clip that reaches past it from opening up the bars.
        SDL_IntersectRect(&clip, &ci, &clip);
        if (clip.w <= 0 || clip.h <= 0) return;
    }
    const SDL_Color col = ToSdl(item.color);
    // This alpha also scales a text's outline, so at 0 no part of the item could show.
    if (col.a == 0) return;
    // Quads gathered so far belong to the clip they were queued under.
    const ClipBox box{clip.x, clip.y, clip.w, clip.h};
    // Items in a row with the same clip leave the batch running and can share a call.
    if (!clipKnown_ || !(box == clipNow_)) {
        batch_->Flush();
        SDL_RenderSetClipRect(target_, &clip);
        clipNow_ = box;
        clipKnown_ = true;
    }
    SDL_FRect dst = toOut(item.dest);

    if (item.kind == ScreenItem::Kind::Fill) {
        // The fill goes straight to SDL, so quads queued before it must be sent first or they
        // would land on top of it.
        batch_->Flush();
        SDL_SetRenderDrawBlendMode(target_, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(target_, col.r, col.g, col.b, col.a);
        SDL_RenderFillRectF(target_, &dst);
        return;
    }

    if (item.kind == ScreenItem::Kind::Text) {
        const TextStyle& st = item.text;
        float size = st.size;
        int wrap = st.wrap ? std::max(1, static_cast<int>(dst.w)) : 0;
        if (st.shrinkToFit) {
            // The size falls in steps of 2. From 15 with a minSize of 10, the sizes 15, 13 and 11
            // are measured and 10 is then taken unmeasured, so text may still overflow at the
            // minimum. The half pixel of slack absorbs rounding.
            while (size > st.minSize) {
                Vec2 m = texts_->Measure(item.str, st, size * L.scale, wrap);
                if (m.x <= dst.w + 0.5f && m.y <= dst.h + 0.5f) break;
                size = std::max(st.minSize, size - 2);
            }
        }
        int outline = static_cast<int>(std::lround(st.outline * L.scale));
        // grow is how far the outline picture reaches past the text on each side, and alignment
        // follows the text itself. Right-aligned in a box from 0 to 100, a text 40 wide covers 60
        // to 100, and its outline picture, 44 wide with grow 2, covers 58 to 102.
        auto place = [&](const TextCache::Rendered& r, float grow) {
            float x = dst.x, y = dst.y;
            if (st.align == TextAlign::Center) x += (dst.w - r.width) / 2 + grow;
            if (st.align == TextAlign::Right) x += dst.w - r.width + 2 * grow;
            if (st.valign == TextVAlign::Middle) y += (dst.h - r.height) / 2 + grow;
            if (st.valign == TextVAlign::Bottom) y += dst.h - r.height + 2 * grow;
            return SDL_FRect{x - grow, y - grow, static_cast<float>(r.width), static_cast<float>(r.height)};
        };
        auto add = [&](const TextCache::Rendered& r, float grow, SDL_Color c) {
            batch_->AddRect(r.texture, place(r, grow), r.u0, r.v0, r.u1, r.v1, c);
        };
        if (outline > 0) {
            // Both parts share a texture, so they go out together.
            TextCache::Outlined o = texts_->GetOutlined(item.str, st, size * L.scale, wrap, outline, frame_);
            // Without a fill texture the code falls through and draws the text plain.
            if (o.fill.texture) {
                SDL_Color oc = ToSdl(st.outlineColor);
                // The outline fades with the text: an outline alpha of 200 under a text alpha of
                // 128 becomes 100.
                oc.a = static_cast<Uint8>(oc.a * col.a / 255);
                add(o.outline, static_cast<float>(outline), oc);
                add(o.fill, 0, col);
                return;
            }
        }
        TextCache::Rendered r = texts_->Get(item.str, st, size * L.scale, wrap, 0, frame_);
        if (!r.texture) return;
        add(r, 0, col);
        return;
    }

    // Image.
    const ImageOptions& o = item.image;
    const SpriteFiles::Info* info = SpriteFiles::Find(item.str);
    if (!info) return;
    TextureCache::Texture tex;
    // The rectangle shows only the uv part, so the whole picture is asked for larger: uv.w 0.5
    // across 100 pixels asks for a width of 200. The lower bound prevents a division by zero. A
    // sliced picture is asked for at its natural size times the output scale, whatever the
    // rectangle's size.
    if (o.slice.empty())
        tex = textures_->Get(*info, item.str, dst.w / std::max(o.uv.w, 1e-3f), dst.h / std::max(o.uv.h, 1e-3f));
    else
        tex = textures_->Get(*info, item.str, info->size.x * L.scale, info->size.y * L.scale);
    if (!tex.texture) return;
    const float tw = static_cast<float>(tex.width), th = static_cast<float>(tex.height);

    if (o.slice.empty()) {
        // The part of the picture in whole texture pixels, as a source rectangle would take it.
        const float sx = static_cast<float>(static_cast<int>(o.uv.x * tw)),
                    sy = static_cast<float>(static_cast<int>(o.uv.y * th));
        // At least one texture pixel is taken, so a nearly empty fill bar still has something to
        // show.
        const float sw = static_cast<float>(std::max(1, static_cast<int>(std::lround(o.uv.w * tw)))),
                    sh = static_cast<float>(std::max(1, static_cast<int>(std::lround(o.uv.h * th))));
        float u0 = tex.U(sx), v0 = tex.V(sy), u1 = tex.U(sx + sw), v1 = tex.V(sy + sh);
        // Flipping swaps the texture coordinates and leaves the rectangle's corners in place.
        if (o.flipX) std::swap(u0, u1);
        if (o.flipY) std::swap(v0, v1);
        if (o.rotation == 0) {
            batch_->AddRect(tex.texture, dst, u0, v0, u1, v1, col);
            return;
        }
        // Turned clockwise on screen about the rectangle's centre.
        const float a = o.rotation * kDeg2Rad, c = std::cos(a), sn = std::sin(a);
        const float cx = dst.x + dst.w / 2, cy = dst.y + dst.h / 2, hw = dst.w / 2, hh = dst.h / 2;
        // With y running down, this turns clockwise: at 90 degrees (x, 0) goes to (0, x), from the
        // right of the centre to below it.
        auto turn = [&](float x, float y) { return SDL_FPoint{cx + x * c - y * sn, cy + x * sn + y * c}; };
        const QuadBatch::Quad quad{{turn(-hw, -hh), turn(hw, -hh), turn(hw, hh), turn(-hw, hh)},
                                   {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}}};
        batch_->Add(tex.texture, quad, col);
        return;
    }

    // Nine-slice: borders in the picture's pixels map to texture pixels by the rasterised scale and
    // to design pixels one to one, shrunk together when the rectangle is smaller than the borders.
    const float toTex = tw / info->size.x;
    float l = o.slice.left * L.scale, r = o.slice.right * L.scale, t = o.slice.top * L.scale,
          b = o.slice.bottom * L.scale;
    // Borders of 40 and 40 in a rectangle 60 wide give 0.75, so each side takes 30 and the middle
    // column has no width left. One factor for all four borders keeps the corners' proportions.
    float fit = std::min({1.0f, l + r > 0 ? dst.w / (l + r) : 1.0f, t + b > 0 ? dst.h / (t + b) : 1.0f});
    l *= fit, r *= fit, t *= fit, b *= fit;
    // These cuts in the texture are not shrunk by fit, so a reduced corner still shows the whole
    // corner of the picture.
    const float sl = o.slice.left * toTex, sr = o.slice.right * toTex, stp = o.slice.top * toTex,
                sb = o.slice.bottom * toTex;
    const float sxs[4] = {0, sl, tw - sr, tw}, sys[4] = {0, stp, th - sb, th};
    const float dxs[4] = {dst.x, dst.x + l, dst.x + dst.w - r, dst.x + dst.w};
    const float dys[4] = {dst.y, dst.y + t, dst.y + dst.h - b, dst.y + dst.h};
    for (int row = 0; row < 3; ++row)
        for (int colI = 0; colI < 3; ++colI) {
            const float x0 = std::lround(sxs[colI]), y0 = std::lround(sys[row]);
            const float sw = std::lround(sxs[colI + 1] - sxs[colI]),
                        sh = std::lround(sys[row + 1] - sys[row]);
            SDL_FRect d{dxs[colI], dys[row], dxs[colI + 1] - dxs[colI], dys[row + 1] - dys[row]};
            // Pieces without area are left out, such as the side columns when only the top and
            // bottom borders are set.
            if (sw <= 0 || sh <= 0 || d.w <= 0 || d.h <= 0) continue;
            batch_->AddRect(tex.texture, d, tex.U(x0), tex.V(y0), tex.U(x0 + sw), tex.V(y0 + sh), col);
        }
}

void Renderer::TakeScreenshots() {
    // Callbacks wait until the loop is over, since one may request another screenshot and so
    // change shots_ during the walk.
    std::vector<std::pair<std::function<void(bool)>, bool>> done;
    for (auto it = shots_.begin(); it != shots_.end();) {
        // A count of 2 is seen as 2, 1 and 0, so two frames pass and the third is captured.
        if (it->framesLeft-- > 0) {
            ++it;
            continue;
        }
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(target_, &w, &h);
        bool ok = false;
        SDL_Surface* surf = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (surf &&
            SDL_RenderReadPixels(target_, nullptr, SDL_PIXELFORMAT_ARGB8888, surf->pixels, surf->pitch) == 0)
            ok = IMG_SavePNG(surf, it->path.c_str()) == 0;
        if (!ok)
            Log::Error(Str("Screenshot \"", it->path, "\" failed: ", SDL_GetError()));
        else
            Log::Info(Str("Screenshot written to ", it->path));
        if (surf) SDL_FreeSurface(surf);
        // A failed shot leaves the list as well, so it is reported once and not tried again.
        done.emplace_back(std::move(it->onDone), ok);
        it = shots_.erase(it);
    }
    for (auto& [fn, ok] : done)
        if (fn) fn(ok);
}

}  // namespace wf

/*
 * Turns a scroll offset in canvas pixels into the range of row indices in view, asks the provider
 * for rows that enter and pools those that leave. Initialising, jumps, drags and coasting set
 * scroll_ and then run UpdateRows, which places the content and keeps shown_ in step with the
 * range. Rows share one stride, so an index alone gives a row's place. InitListView has to come
 * first, since without a provider no row is made.
 */
#include "engine/ui/LoopListView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace wf {

template <>
struct EnumNames<ListArrange> {
    static constexpr bool defined = true;
    static constexpr std::pair<const char*, ListArrange> values[] = {
        {"TopToBottom", ListArrange::TopToBottom}, {"BottomToTop", ListArrange::BottomToTop}};
};

bool FieldCodec<LoopListItemTemplate>::Read(const nlohmann::json& j, LoopListItemTemplate& out,
                                            FieldContext& ctx) {
    if (!j.is_object() || !j.contains("name") || !j["name"].is_string()) {
        ctx.Error("a row template needs a \"name\" and a \"prefab\" (template path) or an \"object\" (path)");
        return false;
    }
    out.name = j["name"].get<std::string>();
    bool ok = true;
    if (j.contains("prefab")) {
        FieldPlace at(ctx, "prefab");
        ok = FieldCodec<TemplateRef>::Read(j["prefab"], out.prefab, ctx) && ok;
    }
    if (j.contains("object")) {
        FieldPlace at(ctx, "object");
        // Read stands before "&& ok", so this part is still read, and can report its own error,
        // after the prefab has failed.
        ok = FieldCodec<Handle<GameObject>>::Read(j["object"], out.object, ctx) && ok;
    }
    return ok;
}

void LoopListViewItem::Register() {
    TypeRegistry::Global().Register<LoopListViewItem>("LoopListViewItem");
}

void LoopListView::Register() {
    TypeRegistry::Global()
        .Register<LoopListView>("LoopListView")
        .Field("itemTemplates", &LoopListView::itemTemplates)
        .Field("content", &LoopListView::content)
        .Field("arrangeType", &LoopListView::arrangeType)
        .Field("itemPadding", &LoopListView::itemPadding)
        .Field("itemSize", &LoopListView::itemSize)
        .Field("inertia", &LoopListView::inertia)
        .Field("decelerationRate", &LoopListView::decelerationRate);
}

// Distance between the starts of neighbouring rows: itemSize 80 with itemPadding 10 gives 90. The
// minimum of 1 keeps UpdateRows from dividing by zero before a height is known.
float LoopListView::stride() const {
    float h = itemSize > 0 ? itemSize : measured_;
    return std::max(1.0f, h + itemPadding);
}

float LoopListView::viewportHeight() const {
    auto* rt = GetComponent<RectTransform>();
    return rt ? rt->size().y : 0;
}

// The last row has no gap after it: 10 rows at stride 90 with padding 10 are 890 long, so a
// viewport of 300 leaves 590. The minimum of 0 keeps the bounds of the scroll clamps in order.
float LoopListView::maxScrollPosition() const {
    float length = static_cast<float>(count_) * stride() - itemPadding;
    return std::max(0.0f, length - viewportHeight());
}

LoopListViewItem* LoopListView::NewListViewItem(const std::string& name) {
    auto& pool = pool_[name];
    // The row returned last is tried first; handles whose row is gone or being destroyed are
    // dropped on the way.
    while (!pool.empty()) {
        Handle<LoopListViewItem> h = pool.back();
        pool.pop_back();
        if (LoopListViewItem* row = h.Get(); row && !row->gameObject().IsDestroying()) {
            row->gameObject().SetActive(true);
            return row;
        }
    }
    auto it = std::find_if(itemTemplates.begin(), itemTemplates.end(),
                           [&](const LoopListItemTemplate& t) { return t.name == name; });
    if (it == itemTemplates.end()) {
        Log::Error(Str("LoopListView \"", this->name(), "\": no row template named \"", name, "\""));
        return nullptr;
    }
    Transform* parent = content ? &content->transform() : &transform();
    GameObject* made = nullptr;
    // The prefab wins when a template has both sources.
    if (!it->prefab.empty())
        made = it->prefab.Instantiate(parent);
    else if (GameObject* source = it->object.Get())
        made = TemplateLibrary::Current().Clone(*source, parent);
    if (!made) {
        Log::Error(
            Str("LoopListView \"", this->name(), "\": the row template \"", name, "\" could not be made"));
        return nullptr;
    }
    made->SetActive(true);
    if (!made->GetComponent<RectTransform>()) made->AddComponent<RectTransform>();
    auto* row = made->GetComponent<LoopListViewItem>();
    if (!row) row = made->AddComponent<LoopListViewItem>();
    // Recycle uses this name as the pool key, so it must stay the name the row was asked for by.
    row->ItemPrefabName = name;
    row->ParentListView.Reset(this);
    ++created_;
    return row;
}

// Leaves the row active, so each caller decides when to hide it. The index -1 marks it as spare
// until PlaceRow gives it a new one.
void LoopListView::Recycle(LoopListViewItem* row) {
    if (!row) return;
    row->ItemIndex = -1;
    pool_[row->ItemPrefabName].emplace_back(row);
}

// Has the provider make row 0 just to learn its height, then pools that row for reuse. A height
// once found is kept, even when the count changes.
void LoopListView::Measure() {
    if (itemSize > 0 || measured_ > 0 || count_ <= 0 || !provider_) return;
    if (LoopListViewItem* row = provider_(*this, 0)) {
        if (auto* rt = row->GetComponent<RectTransform>()) measured_ = rt->size().y;
        Recycle(row);
        row->gameObject().SetActive(false);
    }
}

void LoopListView::InitListView(int count, Provider provider) {
    provider_ = std::move(provider);
    for (auto& [index, h] : shown_)
        if (auto* row = h.Get()) {
            Recycle(row);
            row->gameObject().SetActive(false);
        }
    shown_.clear();
    count_ = std::max(0, count);
    scroll_ = 0;
    velocity_ = 0;
    // The provider and count must be set by now, and the height must be known before UpdateRows
    // works out the range.
    Measure();
    UpdateRows(false);
}

void LoopListView::SetListItemCount(int count, bool resetPos) {
    count_ = std::max(0, count);
    Measure();
    if (resetPos) {
        scroll_ = 0;
        velocity_ = 0;
    }
    // Needed even without a reset, as a shorter list can end before the old offset: at stride 90,
    // padding 10 and viewport 300, going from 10 rows to 5 pulls 590 back to 140.
    scroll_ = std::clamp(scroll_, 0.0f, maxScrollPosition());
    UpdateRows(true);
}

void LoopListView::RefreshAllShownItem() {
    UpdateRows(true);
}

void LoopListView::MovePanelToItemIndex(int index, float offset) {
    velocity_ = 0;
    // Row 4 at stride 90 starts at 360, so an offset of 20 scrolls to 340. Near the end the clamp
    // may leave the row further from the start.
    SetScrollPosition(static_cast<float>(std::max(0, index)) * stride() - offset);
}

void LoopListView::SetScrollPosition(float position) {
    scroll_ = std::clamp(position, 0.0f, maxScrollPosition());
    // Moved along with the offset so that Update does not take the jump for drag speed.
    lastFrameScroll_ = scroll_;
    UpdateRows(false);
}

LoopListViewItem* LoopListView::GetShownItemByItemIndex(int index) const {
    auto it = shown_.find(index);
    return it == shown_.end() ? nullptr : it->second.Get();
}

// Pins the content to the edge where row 0 lies, so its position is the scroll offset alone:
// upwards for TopToBottom, downwards for BottomToTop.
void LoopListView::PlaceContent() {
    RectTransform* c = content.Get();
    if (!c) return;
    float length = std::max(0.0f, static_cast<float>(count_) * stride() - itemPadding);
    bool top = arrangeType == ListArrange::TopToBottom;
    float edge = top ? 1.0f : 0.0f;
    c->SetAnchors({0, edge}, {1, edge});
    c->SetPivot({0.5f, edge});
    c->SetSizeDelta({c->sizeDelta().x, length});
    c->SetAnchoredPosition({c->anchoredPosition().x, top ? scroll_ : -scroll_});
}

void LoopListView::PlaceRow(LoopListViewItem& row, int index) {
    row.ItemIndex = index;
    auto* rt = row.GetComponent<RectTransform>();
    if (!rt) return;
    bool top = arrangeType == ListArrange::TopToBottom;
    float edge = top ? 1.0f : 0.0f;
    float y = static_cast<float>(index) * stride();
    rt->SetAnchors({rt->anchorMin().x, edge}, {rt->anchorMax().x, edge});
    rt->SetPivot({rt->pivot().x, edge});
    rt->SetAnchoredPosition({rt->anchoredPosition().x, top ? -y : y});
}

void LoopListView::UpdateRows(bool refreshAll) {
    PlaceContent();
    // With no rows, last stays below first and the filling loop does not run.
    int first = 0, last = -1;
    if (count_ > 0) {
        float s = stride();
        // At offset 200, stride 90 and viewport 300 this gives rows 2 to 5.
        first = std::clamp(static_cast<int>(std::floor(scroll_ / s)), 0, count_ - 1);
        last = std::clamp(static_cast<int>(std::floor((scroll_ + viewportHeight()) / s)), 0, count_ - 1);
    }
    // Rows leaving the view (all of them on a refresh) go back to their pools first, so that the
    // provider is handed the same objects again.
    std::vector<LoopListViewItem*> released;
    for (auto it = shown_.begin(); it != shown_.end();) {
        LoopListViewItem* row = it->second.Get();
        if (!row || refreshAll || it->first < first || it->first > last) {
            if (row) {
                Recycle(row);
                released.push_back(row);
            }
            it = shown_.erase(it);
        } else {
            ++it;
        }
    }
    if (provider_)
        for (int i = first; i <= last; ++i) {
            // A row that stayed in view keeps its content; the provider is not asked again.
            if (shown_.count(i)) continue;
            LoopListViewItem* row = provider_(*this, i);
            if (!row) continue;
            shown_[i].Reset(row);
            // A provider may hand back a row it took from the pool; it is no longer spare.
            for (auto& [name, pool] : pool_)
                std::erase_if(pool, [row](const Handle<LoopListViewItem>& h) { return h.Get() == row; });
            PlaceRow(*row, i);
        }
    // Hiding waits until the provider has had its pick, so a reused row is not switched off and
    // on. An index still at -1 means nobody took the row.
    for (LoopListViewItem* row : released)
        if (row->ItemIndex < 0) row->gameObject().SetActive(false);
}

void LoopListView::Update() {
    float dt = Time::unscaledDeltaTime();
    if (dt <= 0) return;
    if (dragging_) {
        float v = (scroll_ - lastFrameScroll_) / dt;
        // Smooths the speed over frames: at dt 0.02 it moves a fifth of the way to the measured
        // value, and from 0.1 up it takes that value whole.
        velocity_ += (v - velocity_) * std::min(1.0f, dt * 10);
    } else if (inertia && velocity_ != 0) {
        // The power makes the slowdown independent of frame rate: at 0.135, two half-second steps
        // keep about 0.367 each, the same as one full second.
        velocity_ *= std::pow(decelerationRate, dt);
        // Decay alone only approaches zero, so slow coasting is cut off here.
        if (std::fabs(velocity_) < 1) velocity_ = 0;
        float next = scroll_ + velocity_ * dt;
        float clamped = std::clamp(next, 0.0f, maxScrollPosition());
        if (clamped != next) velocity_ = 0;
        if (clamped != scroll_) {
            scroll_ = clamped;
            UpdateRows(false);
        }
    }
    // Taken on idle frames too, so that a drag's first speed is measured from the current offset.
    lastFrameScroll_ = scroll_;
}

void LoopListView::OnInitializePotentialDrag(PointerEventData&) {
    velocity_ = 0;
}

void LoopListView::OnBeginDrag(PointerEventData&) {
    dragging_ = true;
    velocity_ = 0;
}

void LoopListView::OnDrag(PointerEventData& e) {
    Canvas* canvas = nullptr;
    if (auto* rt = GetComponent<RectTransform>()) canvas = rt->rootCanvas();
    float scale = canvas ? canvas->scaleFactor() : 1.0f;
    // Screen pixels become canvas pixels: a delta of -30 at scale 1.5 is 20 upwards.
    float up = -e.delta.y / (scale > 0 ? scale : 1);  // window y grows downwards
    float next = scroll_ + (arrangeType == ListArrange::TopToBottom ? up : -up);
    float clamped = std::clamp(next, 0.0f, maxScrollPosition());
    if (clamped != scroll_) {
        scroll_ = clamped;
        UpdateRows(false);
    }
}

// With inertia on, the speed gathered during the drag stays for Update to coast on.
void LoopListView::OnEndDrag(PointerEventData&) {
    dragging_ = false;
    if (!inertia) velocity_ = 0;
}

}  // namespace wf

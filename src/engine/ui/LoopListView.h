#pragma once
// A vertical scrolling list that makes rows only for the part in view and reuses them: a row that
// scrolls out goes back to its template's pool and the provider gets it again for the next index.
//
// The object's rectangle is the viewport; `content` (a child) holds the rows. The provider is asked
// for the row of an index each time that index comes into view (or is refreshed) and answers with
// NewListViewItem(templateName) filled in, or nullptr to leave the index empty.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Object.h"
#include "engine/core/TemplateLibrary.h"
#include "engine/ui/PointerEvents.h"

namespace wf {

class RectTransform;
class LoopListView;

enum class ListArrange { TopToBottom, BottomToTop };

// Sits on every row: which index it shows and which template it came from.
class LoopListViewItem : public Component {
  public:
    static void Register();

    int ItemIndex = -1;
    // Free for the provider: set when it has wired the row once.
    bool IsInitHandlerCalled = false;
    std::string ItemPrefabName;
    Handle<LoopListView> ParentListView;
};

struct LoopListItemTemplate {
    std::string name;           // what the provider asks for ("item")
    TemplateRef prefab;         // a template to instantiate
    Handle<GameObject> object;  // or an object of this tree to copy (kept hidden)
};

class LoopListView : public Component,
                     public IInitializePotentialDragHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler {
  public:
    static void Register();
    using Provider = std::function<LoopListViewItem*(LoopListView&, int)>;

    std::vector<LoopListItemTemplate> itemTemplates;
    Handle<RectTransform> content;
    ListArrange arrangeType = ListArrange::TopToBottom;
    float itemPadding = 0;  // gap between rows
    float itemSize = 0;     // row height; 0: measured from the first row made
    bool inertia = true;
    float decelerationRate = 0.135f;  // velocity kept after one second of coasting

    // Starts the list with count rows at the top.
    void InitListView(int count, Provider provider);
    bool isInited() const { return static_cast<bool>(provider_); }
    // Changes the number of rows; resetPos scrolls back to the start.
    void SetListItemCount(int count, bool resetPos = true);
    int itemCount() const { return count_; }
    // Asks the provider again for every row in view.
    void RefreshAllShownItem();
    // Scrolls so that row index starts offset pixels after the viewport's start.
    void MovePanelToItemIndex(int index, float offset = 0);
    // A row of the named template: one from its pool, else a new one. nullptr for an unknown name.
    LoopListViewItem* NewListViewItem(const std::string& templateName);

    // Rows shown now, and the row showing an index (nullptr when not in view).
    int ShownItemCount() const { return static_cast<int>(shown_.size()); }
    LoopListViewItem* GetShownItemByItemIndex(int index) const;
    // Every row object this list has made (shown or pooled).
    int createdItemCount() const { return created_; }

    // Distance scrolled from the start, in canvas pixels, and its largest value.
    float scrollPosition() const { return scroll_; }
    void SetScrollPosition(float position);
    float maxScrollPosition() const;
    float velocity() const { return velocity_; }

    void Update() override;
    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;

  private:
    float stride() const;
    float viewportHeight() const;
    void Recycle(LoopListViewItem* row);
    void UpdateRows(bool refreshAll);
    void PlaceRow(LoopListViewItem& row, int index);
    void PlaceContent();
    void Measure();

    Provider provider_;
    int count_ = 0;
    float scroll_ = 0;
    float velocity_ = 0;
    float lastFrameScroll_ = 0;
    bool dragging_ = false;
    float measured_ = 0;
    int created_ = 0;
    std::map<int, Handle<LoopListViewItem>> shown_;
    std::map<std::string, std::vector<Handle<LoopListViewItem>>> pool_;
};

template <>
struct FieldCodec<LoopListItemTemplate> {
    static bool Read(const nlohmann::json& j, LoopListItemTemplate& out, FieldContext& ctx);
};

}  // namespace wf

#pragma once
// A headless engine with one 1080 × 1920 canvas (matching width) and helpers to build elements.

#include <string>

#include "../../support/EngineTest.h"
#include "engine/EngineTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace wf::test {

class UiFixture : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        RegisterUiTypes();
        ui = &UiSystem::Ensure();
        canvasObject = GameObject::Create("Canvas");
        canvas = canvasObject->AddComponent<Canvas>();
        scaler = canvasObject->AddComponent<CanvasScaler>();
    }

    // An element with a rectangle (and an image, so that it takes hits).
    RectTransform* Element(const std::string& name, GameObject* parent, Vec2 anchorMin, Vec2 anchorMax,
                           Vec2 pivot, Vec2 sizeDelta, Vec2 position = {}, bool image = true) {
        GameObject* g = GameObject::Create(name, &parent->transform());
        auto* rt = g->AddComponent<RectTransform>();
        rt->SetAnchors(anchorMin, anchorMax);
        rt->SetPivot(pivot);
        rt->SetSizeDelta(sizeDelta);
        rt->SetAnchoredPosition(position);
        if (image) g->AddComponent<Image>();
        return rt;
    }
    RectTransform* Box(const std::string& name, GameObject* parent, Vec2 centre, Vec2 size) {
        return Element(name, parent, {0, 0}, {0, 0}, {0.5f, 0.5f}, size, centre);
    }
    // Screen pixels (y down) of a canvas point.
    Vec2 Screen(Vec2 canvasPoint) const { return ui->CanvasToScreen(*canvas, canvasPoint); }

    UiSystem* ui = nullptr;
    GameObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;
    CanvasScaler* scaler = nullptr;
};

}  // namespace wf::test

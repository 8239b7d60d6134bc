#include "level/finale/CatShapeManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "level/config/GameConfigManager.h"
#include "level/finale/CameraMover.h"
#include "level/finale/CatShape.h"
#include "puzzle/objects/MyObjectBehaviour.h"
#include "puzzle/objects/MyObjectRenderer.h"
#include "puzzle/referee/LevelManager.h"

namespace wf {

void CatShapeManager::Init(const std::string& mapIdValue, LevelManager* levelManagerValue,
                           wf::ShapeType shapeTypeValue) {
    if (shapeTypeValue == wf::ShapeType::None) return;
    mapId = mapIdValue;
    levelManager.Reset(levelManagerValue);
    shapeType = shapeTypeValue;
    ShowBackground();

    listCatNameFromLevel.clear();
    if (levelManagerValue)
        for (const Handle<MyObjectBehaviour>& h : levelManagerValue->ListAllObject)
            if (MyObjectBehaviour* piece = h.Get(); piece && piece->MyType == ObjectType::Cat)
                listCatNameFromLevel.push_back(piece->MyName);

    GameConfigManager* config = GameConfigManager::Instance();
    const CatShapeDefine* define = config ? config->CatShapeConfig.GetCatShapeDefineByType(shapeType) : nullptr;
    if (define && !define->CatShape.empty()) {
        if (GameObject* shape = define->CatShape.Instantiate(&transform(), Vec3{0, 1, 0})) {
            shape->transform().ResetRotation();
            catShape.Reset(shape->GetComponent<CatShape>());
        }
    }
    CreateCats();
    isInited = true;
}

void CatShapeManager::ShowBackground() {
    // Same rule as a sub-level map: the background named after the map id, else the first one, so
    // the finale never plays on an empty screen.
    bool matched = false;
    for (const Handle<GameObject>& h : listMap)
        if (GameObject* bg = h.Get()) {
            bool mine = bg->name() == mapId;
            bg->SetActive(mine);
            matched = matched || mine;
        }
    if (!matched)
        for (const Handle<GameObject>& h : listMap)
            if (GameObject* bg = h.Get()) {
                bg->SetActive(true);
                break;
            }
}

void CatShapeManager::CreateCats() {
    listCatController.clear();
    CatShape* shape = catShape.Get();
    int need = (shape ? shape->SlotCount() : 0) - static_cast<int>(listCatNameFromLevel.size());
    // Level cats that fill the formation (or overflow it) leave no room for a dance.
    if (need <= 0) return;

    GameConfigManager* config = GameConfigManager::Instance();
    if (!config) return;
    const PoolOfCat& pool = config->PoolOfCat;
    for (int i = 0; i < need; ++i) listCatNameFromLevel.push_back(pool.GetRandomCatName());

    for (SpecificName name : listCatNameFromLevel) {
        Transform* spawn = Random::Range(0, 2) == 0 ? SpawnLeft.Get() : SpawnRight.Get();
        Vec3 at = spawn ? spawn->position() : transform().position();
        const TemplateRef* catTemplate = pool.GetCatByName(name);
        GameObject* cat = catTemplate ? catTemplate->Instantiate(&transform(), at) : nullptr;
        if (!cat) {
            listCatController.emplace_back();  // keeps cat i on slot i
            continue;
        }
        cat->transform().ResetRotation();
        if (Transform* rope = cat->transform().Find("Rope")) rope->gameObject().SetActive(false);
        MyObjectBehaviour* behaviour = cat->GetComponent<MyObjectBehaviour>();
        if (!behaviour) behaviour = cat->GetComponentInChildren<MyObjectBehaviour>(true);
        // A cat template is drawn as it hangs, with the rope wound round it; a dancer has none.
        if (MyObjectRenderer* look = behaviour ? behaviour->renderer() : nullptr) look->EnableRopeAround(false);
        listCatController.emplace_back(behaviour);
        // Off until its turn: a ropeless cat with a live body would fall off the finale map
        // during the whole level.
        cat->SetActive(false);
    }
}

void CatShapeManager::SetMapPosition(Vec3 position) { transform().SetPosition(position); }

bool CatShapeManager::TryShowCatShape(std::function<void()> callBack) {
    if (!isInited) return false;
    callBackAction = std::move(callBack);
    Handle<CatShapeManager> self(this);
    auto play = [self] {
        if (CatShapeManager* me = self.Get()) me->StartCoroutine(me->PlayCatShape());
    };
    if (CameraMover* camera = CameraMover::Find())
        camera->MoveCameraToPosition(transform().position(), play);
    else
        play();  // no gameplay camera (tools, tests): play where we are
    return true;
}

Routine CatShapeManager::PlayCatShape() {
    std::function<void()> done = callBackAction;
    if (listCatController.empty()) {
        if (done) done();
        co_return;
    }
    // Shared with the walk callbacks, which may outlive this routine.
    auto arrived = std::make_shared<std::vector<bool>>(listCatController.size(), false);
    std::vector<size_t> sent;
    for (size_t i = 0; i < listCatController.size(); ++i) {
        MyObjectBehaviour* cat = listCatController[i].Get();
        if (!cat) continue;
        cat->gameObject().SetActive(true);
        cat->DeactivePhysic();
        Vec3 slot = catShape ? catShape->SlotPosition(static_cast<int>(i)) : transform().position();
        sent.push_back(i);
        cat->MoveToSetupPos(slot.xy(), [arrived, i] { (*arrived)[i] = true; });
        co_await Seconds{CatInterval};
    }
    // A cat that is gone meanwhile no longer counts, so it cannot hold the level back for ever.
    auto waiting = [&] {
        for (size_t i : sent)
            if (!(*arrived)[i] && listCatController[i].Get()) return true;
        return false;
    };
    while (waiting()) co_await NextFrame{};
    if (done) done();
}

}  // namespace wf

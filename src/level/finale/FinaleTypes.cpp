/*
 * Registers the finale's two components together with the fields a template can fill in. What Init
 * sets up at run time, such as the cat lists and isInited, is left out.
 */
#include "level/finale/FinaleTypes.h"

#include "engine/core/TypeRegistry.h"
#include "level/finale/CatShape.h"
#include "level/finale/CatShapeManager.h"

namespace wf {

void RegisterFinaleTypes() {
    TypeRegistry::Global()
        .Register<CatShape>("CatShape")
        .Field("listTrans", &CatShape::listTrans)
        .Field("ShapeNotePrefab", &CatShape::ShapeNotePrefab)
        .Field("nodes", &CatShape::nodes);
    TypeRegistry::Global()
        .Register<CatShapeManager>("CatShapeManager")
        .Field("listMap", &CatShapeManager::listMap)
        .Field("SpawnRight", &CatShapeManager::SpawnRight)
        .Field("SpawnLeft", &CatShapeManager::SpawnLeft);
}

}  // namespace wf

/*
 * Registers the trail's line and its dot pool with the fields a template can fill in. Run-time
 * state stays out: the line's sampled points and shown dots, and the pool's free list, last made
 * dot and count.
 */
#include "level/trail/TrailTypes.h"

#include "engine/core/TypeRegistry.h"
#include "level/trail/DottedLine.h"
#include "level/trail/DottedPool.h"

namespace wf {

void RegisterTrailTypes() {
    TypeRegistry::Global()
        .Register<DottedLine>("DottedLine")
        .Field("Dot", &DottedLine::Dot)
        .Field("DotSizeX", &DottedLine::DotSizeX)
        .Field("DotSizeY", &DottedLine::DotSizeY)
        .Field("Delta", &DottedLine::Delta)
        .Field("HeadSize", &DottedLine::HeadSize)
        .Field("DotPools", &DottedLine::DotPools)
        .Field("HeadLine", &DottedLine::HeadLine)
        .Field("EndLine", &DottedLine::EndLine);
    TypeRegistry::Global().Register<DottedPool>("DottedPool").Field("PreFabs", &DottedPool::PreFabs);
}

}  // namespace wf

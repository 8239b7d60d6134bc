#include "puzzle/objects/MyObjectRenderer.h"

namespace wf {

Transform* MyObjectRenderer::GetRootCatch() const {
    if (Transform* t = RootCatch.Get()) return t;
    return &transform();
}

}  // namespace wf

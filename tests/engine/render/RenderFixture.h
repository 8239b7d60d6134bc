#pragma once
// A fresh engine reading the small picture and clip fixtures beside these tests.

#include "../../support/EngineTest.h"
#include "engine/EngineTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace wf::test {

class RenderTest : public EngineTest {
  protected:
    EngineOptions Options() override {
        EngineOptions o;
        o.assetsDir = std::string(WF_TEST_FIXTURES) + "/fixtures";
        return o;
    }
};

}  // namespace wf::test

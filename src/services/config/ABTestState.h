/*
 * Lists the states ABTestModel::GetState can answer for a test.
 */
#pragma once

namespace wf {

enum class ABTestState { NONE = 0, STOP = 1, RUN = 2, FOCUS = 3 };

}  // namespace wf

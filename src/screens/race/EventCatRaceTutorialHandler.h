/*
 * Adds nothing to GUIHandlerBase but a distinct type for the tutorial.
 */
#pragma once
#include "framework/screen/GUIHandlerBase.h"

namespace wf {

class EventCatRaceTutorialHandler : public GUIHandlerBase {};

}  // namespace wf

/*
 * Adds nothing to GUIHandlerBase but a distinct type for the race popup.
 */
#pragma once
#include "framework/screen/GUIHandlerBase.h"

namespace wf {

class EventCatRaceHandler : public GUIHandlerBase {};

}  // namespace wf

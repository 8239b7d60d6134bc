#include "framework/core/FrameworkCoreTypes.h"

#include "engine/core/TypeRegistry.h"
#include "framework/core/DebugLogService.h"
#include "framework/core/DoOnMainThread.h"
#include "framework/core/GlobalData.h"
#include "framework/core/MessageBus.h"

namespace wf {

void RegisterFrameworkCoreTypes() {
    auto& types = TypeRegistry::Global();
    types.Register<MessageBus>(MessageBus::kTypeName);
    types.Register<DoOnMainThread>(DoOnMainThread::kTypeName);
    types.Register<GlobalData>(GlobalData::kTypeName);
    // The text field is wired by the screen that shows it; older scenes name it and it is skipped.
    types.Register<DebugLogService>(DebugLogService::kTypeName).Ignore("contentText");
}

}  // namespace wf

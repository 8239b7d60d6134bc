/*
 * Keeps the log as one string and hands all of it to the text sink after each change. Entries
 * logged while no sink is set are dropped, not saved for later.
 */
#include "framework/core/DebugLogService.h"

namespace wf {

void DebugLogService::OnAwake() {
    contentStr.clear();
    Show();
}

void DebugLogService::SetContentText(TextSink sink) {
    contentText = std::move(sink);
    isEnable = static_cast<bool>(contentText);
    Show();
}

void DebugLogService::Show() {
    if (contentText) contentText(contentStr);
}

void DebugLogService::Add(std::string entry) {
    DebugLogService* self = GetInstance(false);
    if (!self || !self->isEnable) return;
    // Prepending keeps the newest on top: "a" then "b" gives "b", newline, "a", newline.
    self->contentStr = entry + "\n" + self->contentStr;
    self->Show();
}

void DebugLogService::Log(std::string_view str) {
    Add(std::string(str));
}
void DebugLogService::LogWarning(std::string_view str) {
    Add(Str("<color=yellow>", str, "</color>"));
}
void DebugLogService::LogError(std::string_view str) {
    Add(Str("<color=red>", str, "</color>"));
}

}  // namespace wf

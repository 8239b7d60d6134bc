#pragma once
// The developer's on-screen log: newest entry first, warnings in yellow and errors in red (as
// colour spans the text field understands). Silent unless the service exists and has a text field.

#include <functional>
#include <string>
#include <string_view>

#include "framework/core/SingletonMono.h"

namespace wf {

class DebugLogService : public SingletonMono<DebugLogService> {
  public:
    static constexpr const char* kTypeName = "DebugLogService";
    // Where the whole text goes each time it changes (the on-screen text field).
    using TextSink = std::function<void(const std::string&)>;

    // Attaches (or, with an empty sink, detaches) the text field; logging is on while one is set.
    void SetContentText(TextSink sink);
    // The whole log text so far, newest entry first.
    const std::string& Content() const { return contentStr; }
    bool IsEnabled() const { return isEnable; }

    // No-ops unless the service exists and is enabled; they never create the service.
    static void Log(std::string_view str);
    static void LogWarning(std::string_view str);
    static void LogError(std::string_view str);

  protected:
    void OnAwake() override;

  private:
    static void Add(std::string entry);
    void Show();

    TextSink contentText;
    std::string contentStr;
    bool isEnable = false;
};

}  // namespace wf

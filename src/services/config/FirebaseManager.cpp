/*
 * Starts app analytics and remote configuration, and sends analytics events. Init loads the stored
 * or packaged text into defaultsConfig before asking the source for newer values, so ParseConfig
 * has something to read while the answer is pending. A completed answer passes through
 * OnFetchCompleted into remoteValues_, which ShowAllConfigs joins into one JSON text; if that text
 * is a valid object it replaces defaultsConfig and is saved for the next start. Events take a
 * separate path: LogEvent wraps them in an EventCall and hands them to EventDelivery.
 */
#include "services/config/FirebaseManager.h"

#include <chrono>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "framework/storage/PlayerPrefsHelper.h"
#include "services/ServicesSettings.h"
#include "services/analytics/AnalyticService.h"
#include "services/analytics/EventDelivery.h"
#include "services/config/HttpConfigSource.h"

namespace wf {

FirebaseManager::FirebaseManager()
    : FirebaseManager(std::make_unique<HttpConfigSource>(ServicesSettings::REMOTE_CONFIG_URL())) {}

FirebaseManager::FirebaseManager(std::unique_ptr<ConfigSource> source) : source_(std::move(source)) {}

void FirebaseManager::Init() {
    // A second call returns here, so an instance starts at most one fetch through Init. Both
    // enable flags must be set before the first call, because they are read once below.
    if (isInitialized) return;
    // The desktop build carries everything it needs: the dependency check always answers
    // "available".
    isInitialized = true;
    if (enableFirebaseAnalytic) isFirebaseAnalyticInitSuccess = true;
    if (enableFirebaseRemoteConfig) EnableRemoteConfigModule();
}

void FirebaseManager::EnableRemoteConfigModule() {
    Log::Info("Load EnableRemoteConfigModule");
    // A stored key wins over the packaged file even when its text is blank; ParseConfig then gives
    // the built-in defaults.
    if (PlayerPrefsHelper::HasKey(CONFIG_FIREBASE_LOCAL))
        defaultsConfig = PlayerPrefsHelper::GetString(CONFIG_FIREBASE_LOCAL);
    else if (auto packaged = Resources::Exists(kPackagedConfig, ".json") ? Resources::ReadText(kPackagedConfig, ".json")
                                                                          : std::nullopt)
        defaultsConfig = *packaged;
    else
        defaultsConfig.clear();
    // onRemoteConfigFetchComplete is not raised on this path, so code that waits for an outcome
    // must ask IsReachable first.
    if (!IsReachable()) {
        // No address: the same as no network. The stored or packaged text stands.
        Log::Info("[RemoteConfig] No remote configuration address is set; the stored configuration is used.");
        return;
    }
    // The callback holds a weak reference to alive_, which expires with the manager, so a late
    // answer does not reach a destroyed object through this.
    source_->Fetch([this, alive = std::weak_ptr<char>(alive_)](ConfigFetchResult result) {
        if (alive.lock()) OnFetchCompleted(std::move(result));
    });
}

void FirebaseManager::OnFetchCompleted(ConfigFetchResult result) {
    switch (result.status) {
        case ConfigFetchStatus::Cancelled: Log::Warning("[RemoteConfig] Fetch canceled."); break;
        case ConfigFetchStatus::Faulted:
            Log::Error(Str("[RemoteConfig] Fetch encountered an error.", result.error.empty() ? "" : " (",
                           result.error, result.error.empty() ? "" : ")"));
            break;
        case ConfigFetchStatus::Completed: Log::Info("[RemoteConfig] Fetch completed successfully!"); break;
    }
    // A failed or cancelled fetch leaves defaultsConfig, remoteValues_ and the completion flag as
    // they were.
    if (result.status != ConfigFetchStatus::Completed) {
        if (onRemoteConfigFetchComplete) onRemoteConfigFetchComplete(false);
        return;
    }
    const auto now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    char when[32];
    std::strftime(when, sizeof when, "%Y-%m-%d %H:%M:%S", std::localtime(&now));
    Log::Info(Str("[RemoteConfig] Remote data loaded and ready (last fetch time ", when, ")."));
    // The order matters: ShowAllConfigs reads remoteValues_, and the flag and callback come last
    // so that a listener calling ParseConfig already gets the new text.
    remoteValues_ = std::move(result.values);
    ShowAllConfigs();
    isRemoteConfigFetchComplete = true;
    if (onRemoteConfigFetchComplete) onRemoteConfigFetchComplete(true);
}

void FirebaseManager::ShowAllConfigs() {
    const std::string json = GetRemoteConfigJson();
    Log::Info(Str("ShowAllConfigs::: ", json));
    if (json.empty()) return;  // nothing fetched: the last good text stays as it is
    // Only a text that reads back as an object replaces the last good configuration.
    if (!nlohmann::json::parse(json, nullptr, false).is_object()) {
        Log::Error("GetRemoteConfigJson: the fetched values do not form a JSON object; the last good configuration is kept");
        return;
    }
    // The text in memory and the stored copy change together, so the next start begins from the
    // configuration used now.
    defaultsConfig = json;
    PlayerPrefsHelper::SetString(CONFIG_FIREBASE_LOCAL, defaultsConfig);
    PlayerPrefsHelper::Save();
}

// Joins the pairs in their stored order. Values are appended unquoted because they are JSON text
// already: key a with 1 and key b with "x" give {"a":1,"b":"x"}.
std::string FirebaseManager::GetRemoteConfigJson() const {
    if (remoteValues_.empty()) return "";
    std::string out = "{";
    for (size_t i = 0; i < remoteValues_.size(); ++i) {
        if (i) out.push_back(',');
        // Keys are written as JSON strings, so that a key with a quote cannot break the object.
        out += nlohmann::json(remoteValues_[i].first).dump();
        out.push_back(':');
        out += remoteValues_[i].second;
    }
    out.push_back('}');
    return out;
}

// The name is put in the app-analytics form on the delivery thread, once more: callers may come
// here directly.
void FirebaseManager::LogEvent(std::string eventName) {
    EventDelivery::Global().Deliver(EventCall(eventName, ANALYTIC_MODULE::FIREBASE));
}

void FirebaseManager::LogEvent(std::string eventName, const EventData& para) {
    // An empty set takes the overload without parameters, so SetParameters is not called for it.
    if (para.empty()) return LogEvent(std::move(eventName));
    if (Log::Enabled()) WarnParametersWithoutValue(para);
    EventCall call(eventName, ANALYTIC_MODULE::FIREBASE);
    call.SetParameters(para);
    EventDelivery::Global().Deliver(std::move(call));
}

void FirebaseManager::WarnParametersWithoutValue(const EventData& para) {
    for (const auto& [key, value] : para)
        if (std::holds_alternative<std::monostate>(value)) Log::Warning(Str("LogEvent:: Parameter ", key, " is null"));
}

// Keeps the order of the parameters that have a value. For example, level = 3 stays an int, a text
// stays text, and a parameter holding monostate is dropped, so the result can be shorter than the
// input.
EventData FirebaseManager::TypedParameters(const EventData& para) {
    EventData typed;
    typed.reserve(para.size());
    for (const auto& [key, value] : para) {
        if (std::holds_alternative<std::monostate>(value)) continue;
        // Whole numbers and decimals keep their type; everything else travels as text.
        if (std::holds_alternative<int>(value) || std::holds_alternative<long long>(value) ||
            std::holds_alternative<float>(value) || std::holds_alternative<double>(value))
            typed.emplace_back(key, value);
        else
            typed.emplace_back(key, EventValueText(value));
    }
    return typed;
}

}  // namespace wf

#pragma once
// The remote configuration service and the app-analytics sender. Init starts it; the fetched
// values become one JSON text, kept under CONFIG_FIREBASE_LOCAL as the last good configuration;
// ParseConfig<T> builds a record from the current text. Before any fetch completes the text is the
// stored one, else the packaged "Config/firebaseconfig", else blank (built-in defaults).
// Main thread only; fetch answers arrive through the main-thread queue.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "framework/core/Singleton.h"
#include "services/analytics/EventData.h"
#include "services/config/ConfigReader.h"
#include "services/config/ConfigSource.h"

namespace wf {

class FirebaseManager : public Singleton<FirebaseManager> {
  public:
    static constexpr const char* CONFIG_FIREBASE_LOCAL = "CONFIG_FIREBASE_LOCAL";
    static constexpr const char* kPackagedConfig = "Config/firebaseconfig";  // .json

    FirebaseManager();  // the desktop source: ServicesSettings::REMOTE_CONFIG_URL
    explicit FirebaseManager(std::unique_ptr<ConfigSource> source);

    // Start-up step 1: the dependency check (always available on desktop), then the remote module.
    void Init();
    bool IsInitialized() const { return isInitialized; }
    bool IsRemoteConfigFetchComplete() const { return isRemoteConfigFetchComplete; }
    // False when a fetch cannot succeed (no address is set): start-up then does not wait at all.
    bool IsReachable() const { return source_ && source_->IsReachable(); }
    const std::string& DefaultsRemoteConfig() const { return GetDefaultConfig(); }
    const std::string& GetDefaultConfig() const { return defaultsConfig; }

    // The record built from the current text; built-in defaults when blank or unreadable.
    template <class T>
    T ParseConfig() const;
    // The last fetched values as one JSON object text; blank when none were fetched.
    std::string GetRemoteConfigJson() const;

    // App analytics: name as given, each parameter typed (whole numbers, decimals, else text).
    void LogEvent(std::string eventName);
    void LogEvent(std::string eventName, const EventData& para);
    // The parameters as app analytics receives them: those without a value left out (any thread).
    static EventData TypedParameters(const EventData& para);
    // The warning for each parameter without a value.
    static void WarnParametersWithoutValue(const EventData& para);

    // Whether app analytics started, shared by every instance.
    static inline bool isFirebaseAnalyticInitSuccess = false;
    bool enableFirebaseAnalytic = true;
    bool enableFirebaseRemoteConfig = true;
    // Raised once per fetch outcome (true when new values were activated). Nothing needs it yet.
    std::function<void(bool)> onRemoteConfigFetchComplete;

  private:
    void EnableRemoteConfigModule();
    void OnFetchCompleted(ConfigFetchResult result);
    void ShowAllConfigs();

    std::unique_ptr<ConfigSource> source_;
    // Held while the manager lives: an answer that comes after it is gone is dropped.
    std::shared_ptr<char> alive_ = std::make_shared<char>();
    bool isInitialized = false;
    bool isRemoteConfigFetchComplete = false;
    std::string defaultsConfig;
    std::vector<std::pair<std::string, std::string>> remoteValues_;
};

template <class T>
T FirebaseManager::ParseConfig() const {
    T record{};
    if (defaultsConfig.empty()) return record;
    auto json = nlohmann::json::parse(defaultsConfig, nullptr, false);
    if (!json.is_object()) {
        Log::Error(Str("ParseConfig: error: the configuration text is not a JSON object (",
                       json.is_discarded() ? "it does not parse" : "another JSON value", ")"));
        return record;
    }
    record.Read(ConfigReader(json, "config"));
    return record;
}

}  // namespace wf

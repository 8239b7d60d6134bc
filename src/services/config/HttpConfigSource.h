#pragma once
// The desktop remote configuration: one JSON object fetched over HTTP from an address (a setting).
// Each member is a remote key; its value keeps the JSON text the server wrote.

#include <string>

#include "services/config/ConfigSource.h"

namespace wf {

class HttpConfigSource : public ConfigSource {
  public:
    static constexpr size_t kMaxBodyBytes = 1u << 20;  // a configuration is a few kilobytes
    static constexpr float kTimeoutSeconds = 10.0f;      // start-up stops waiting after 5 s anyway

    explicit HttpConfigSource(std::string url) : url_(std::move(url)) {}
    bool IsReachable() const override { return !url_.empty(); }
    void Fetch(std::function<void(ConfigFetchResult)> done) override;

    // The values of one answer body; Faulted when it is not a JSON object.
    static ConfigFetchResult ReadBody(const std::string& body);

  private:
    std::string url_;
};

}  // namespace wf

#pragma once
// Where the remote configuration comes from. A source answers a fetch with the remote keys in its
// own order, each with the value's JSON text exactly as the service holds it.

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace wf {

enum class ConfigFetchStatus { Completed, Cancelled, Faulted };

struct ConfigFetchResult {
    ConfigFetchStatus status = ConfigFetchStatus::Faulted;
    std::vector<std::pair<std::string, std::string>> values;  // key, JSON text of the value
    std::string error;  // why it faulted, for the log
};

class ConfigSource {
  public:
    virtual ~ConfigSource() = default;
    // False when no fetch can succeed now (no address, no network): start-up does not wait then.
    virtual bool IsReachable() const = 0;
    // Starts one fetch that always asks the service (no cache); done runs once, on the main thread.
    virtual void Fetch(std::function<void(ConfigFetchResult)> done) = 0;
};

}  // namespace wf

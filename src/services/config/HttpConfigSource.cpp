/*
 * Fetches the remote configuration over HTTP and splits the answer into key and JSON-text pairs.
 * Fetch reports through done on each path it handles: at once when there is no address, otherwise
 * from the HTTP client's callback.
 */
#include "services/config/HttpConfigSource.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/net/HttpClient.h"

namespace wf {

ConfigFetchResult HttpConfigSource::ReadBody(const std::string& body) {
    ConfigFetchResult result;
    auto json = nlohmann::ordered_json::parse(body, nullptr, false);  // keeps the server's order
    if (!json.is_object()) {
        result.error = "the answer is not a JSON object";
        return result;
    }
    // Status becomes Completed only past the object check; the failure paths keep the default
    // status and fill in error.
    result.status = ConfigFetchStatus::Completed;
    // dump() keeps the quotes of a string, so {"a":"x","b":3} yields "x" with its quotes and 3.
    for (auto it = json.begin(); it != json.end(); ++it) result.values.emplace_back(it.key(), it.value().dump());
    return result;
}

void HttpConfigSource::Fetch(std::function<void(ConfigFetchResult)> done) {
    if (url_.empty()) {
        ConfigFetchResult none;
        none.error = "no address is set";
        done(std::move(none));
        return;
    }
    HttpRequest request;
    request.url = url_;
    request.timeoutSeconds = kTimeoutSeconds;
    request.maxBodyBytes = kMaxBodyBytes;
    HttpClient::Global().Send(std::move(request), [done = std::move(done)](const HttpResponse& r) {
        if (!r.ok) {
            ConfigFetchResult failed;
            failed.error = r.error;
            done(std::move(failed));
            return;
        }
        done(ReadBody(r.body));
    });
}

}  // namespace wf

/*
 * Reads the realtime settings from JSON and judges separately whether they suffice to connect.
 * fromApi leaves gaps as empty optionals instead of rejecting the whole answer, and isUsable then
 * tests those gaps.
 */
#include "features/sync/domain/realtime_sync_config.h"

#include "core/json/json_api_read.h"

#include <charconv>

namespace nelvo {

namespace {

std::optional<int> decimalPort(const Json& object) {
    const auto it = object.find("port");
    if (it == object.end() || it->is_null()) {
        return std::nullopt;
    }
    const std::string text = json_api::textForm(*it);
    int port = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), port);
    // The whole text must be a number: "443" gives 443, while "443x" stops early and gives none.
    // Zero and negative numbers pass here and are stopped by isUsable.
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) {
        return std::nullopt;
    }
    return port;
}

}  // namespace

bool RealtimeSyncConfig::isUsable() const {
    const auto present = [](const std::optional<std::string>& value) { return value && !value->empty(); };
    // TLS, path and event name are not required. The test of `port` must stay before `*port`,
    // which needs a value.
    return enabled && present(appKey) && present(host) && port && *port > 0 && present(authEndpoint) &&
           present(channelName);
}

RealtimeSyncConfig RealtimeSyncConfig::fromApi(const Json& data) {
    RealtimeSyncConfig config;
    config.enabled = json_api::flagDefaultOff(data, "enabled");
    config.appKey = json_api::trimmedText(data, "app_key");
    config.host = json_api::trimmedText(data, "host");
    config.port = decimalPort(data);
    config.useTls = json_api::flagDefaultOff(data, "use_tls");
    config.wsPath = json_api::trimmedText(data, "ws_path");
    config.authEndpoint = json_api::trimmedText(data, "auth_endpoint");
    config.channelName = json_api::trimmedText(data, "channel_name");
    config.eventName = json_api::trimmedText(data, "event_name").value_or(kDefaultEventName);
    return config;
}

}  // namespace nelvo

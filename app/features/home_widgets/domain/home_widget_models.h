#pragma once

#include "core/json/json.h"

#include <QString>

#include <optional>
#include <string>
#include <vector>

namespace nelvo {

// "nelvopos://widget/" followed by the action name: the link a widget's action opens.
QString nelvoWidgetUri(const QString& action);

struct NelvoWidgetMetric {
    std::string label{};
    std::string value{};
    // "neutral", "success" or "danger".
    std::string tone = "neutral";

    Json toJson() const;
    bool operator==(const NelvoWidgetMetric&) const = default;
};

struct NelvoWidgetListItem {
    std::string title{};
    std::optional<std::string> subtitle{};
    std::string value{};
    // "neutral", "warning" or "danger".
    std::string tone = "neutral";
    std::optional<std::string> image{};

    Json toJson() const;
    bool operator==(const NelvoWidgetListItem&) const = default;
};

struct NelvoWidgetAction {
    std::string id{};
    std::string label{};
    std::string route{};
    std::string uri{};

    Json toJson() const;
    bool operator==(const NelvoWidgetAction&) const = default;
};

// One card of the home-screen summary, with every text localised and every amount formatted.
struct NelvoWidgetCardSnapshot {
    std::string kind{};
    std::string title{};
    std::string primary{};
    std::string subtitle{};
    // "ready", "empty", "unconfigured", "pending", "offline" or "error".
    std::string status{};
    // "green", "amber", "red", "blue" or "purple".
    std::string accent{};
    std::optional<std::string> route{};
    std::optional<std::string> footer{};
    std::optional<double> progress{};
    std::optional<double> trend{};
    // Minor units.
    std::vector<std::int64_t> sparkline{};
    std::vector<NelvoWidgetMetric> metrics{};
    std::vector<NelvoWidgetListItem> items{};
    std::vector<NelvoWidgetAction> actions{};
    std::string updatedAt{};

    Json toJson() const;
    bool operator==(const NelvoWidgetCardSnapshot&) const = default;
};

// Schema 1 of the home-widget payload: ten cards of the active store, in the kinds' order.
struct NelvoHomeWidgetsPayload {
    static constexpr int kSchema = 1;

    std::string storeId{};
    std::string currencyCode{};
    std::string generatedAt{};
    std::vector<NelvoWidgetCardSnapshot> widgets{};

    Json toJson() const;
    bool operator==(const NelvoHomeWidgetsPayload&) const = default;
};

// The ten card kinds, in payload order.
const std::vector<std::string>& homeWidgetKinds();

}  // namespace nelvo

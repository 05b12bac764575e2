#include "features/home_widgets/data/home_widget_stored_sale.h"

#include "core/json/json_text.h"
#include "core/json/simd_json_values.h"

#include <initializer_list>
#include <memory>
#include <stdexcept>

namespace nelvo {
namespace {

using simdjson::dom::element;

[[noreturn]] void notASale() {
    throw std::runtime_error("A stored sale does not decode as a sale.");
}

// The named members of an object, each turned into a JSON value by `keep`; a repeated member
// ends with its last value, as the code base's JSON has it. Anything but an object stays whole, so
// that reading it fails as it would.
template <class Keep>
Json pick(element value, std::initializer_list<std::string_view> keys, Keep&& keep) {
    simdjson::dom::object object;
    if (value.get(object) != simdjson::SUCCESS) {
        return simd_json::toJson(value);
    }
    Json picked = Json::object();
    for (const simdjson::dom::key_value_pair field : object) {
        for (const std::string_view key : keys) {
            if (field.key == key) {
                picked[std::string(key)] = keep(key, field.value);
            }
        }
    }
    return picked;
}

Json whole(std::string_view, element value) {
    return simd_json::toJson(value);
}

Json productFigures(element product) {
    return pick(product, {"costMinor", "media"}, whole);
}

Json lineFigures(element line) {
    return pick(line, {"productId", "productName", "quantity", "unitPriceMinor", "productSnapshot"},
                [](std::string_view key, element value) {
                    return key == "productSnapshot" ? productFigures(value) : simd_json::toJson(value);
                });
}

Json cartFigures(element cart) {
    return pick(cart, {"lines"}, [](std::string_view, element lines) {
        simdjson::dom::array list;
        if (lines.get(list) != simdjson::SUCCESS) {
            return simd_json::toJson(lines);
        }
        Json kept = Json::array();
        for (const element line : list) {
            kept.push_back(lineFigures(line));
        }
        return kept;
    });
}

Json saleFigures(element sale) {
    return pick(sale, {"grandTotalMinor", "soldAt", "payments", "cartSnapshot"},
                [](std::string_view key, element value) {
                    return key == "cartSnapshot" ? cartFigures(value) : simd_json::toJson(value);
                });
}

}  // namespace

HomeWidgetSaleSummary readStoredHomeWidgetSale(std::string_view text) {
    text = simd_json::withoutByteOrderMark(text);
    std::unique_ptr<simdjson::dom::parser> large;
    simdjson::dom::parser* parser = simd_json::parserFor(text.size(), large);
    if (parser == nullptr) {
        notASale();
    }
    const auto parsed = parser->parse(text.data(), text.size(), true);
    if (parsed.error() == simdjson::NUMBER_ERROR) {
        // A whole number beyond 64 bits: the slow reader takes it, as for every other stored JSON.
        const std::optional<Json> wide = tryParseJson(text);
        if (!wide || !wide->is_object()) {
            notASale();
        }
        return homeWidgetSaleSummaryFromJson(*wide);
    }
    if (parsed.error() != simdjson::SUCCESS || !parsed.value_unsafe().is_object()) {
        notASale();
    }
    return homeWidgetSaleSummaryFromJson(saleFigures(parsed.value_unsafe()));
}

}  // namespace nelvo

/*
 * Reads one product of the catalogue from JSON into a plain record. Most fields go straight
 * through the JSON reader, while prices, the category and the media URLs pass through helpers that
 * settle their varying shapes. Prices and categories fall back to 0 or none, but a media URL of
 * the wrong type stops the whole read.
 */
#include "features/products/domain/catalog_product_snapshot.h"

#include "core/json/json_api_read.h"
#include "core/json/service_json_reader.h"

#include <QString>

#include <cmath>

namespace nelvo {
namespace {

constexpr std::string_view kModel = "CatalogProductSnapshot";

// A number as it is; anything else as decimal text with blanks around it allowed, else 0. No
// grouping separators: "1,234.5" is not a price.
double catalogueNumber(const Json& value) {
    if (value.is_number()) {
        const double number = value.get<double>();
        return std::isfinite(number) ? number : 0.0;
    }
    const std::string text = value.is_null() ? std::string() : json_api::textForm(value);
    bool ok = false;
    const double parsed = QString::fromStdString(text).trimmed().toDouble(&ok);
    return ok && std::isfinite(parsed) ? parsed : 0.0;
}

// An absent name and a null one both count as none; any other value is taken in its text form.
std::optional<std::string> nameOf(const Json& object) {
    const auto found = object.find("name");
    if (found == object.end() || found->is_null()) {
        return std::nullopt;
    }
    return json_api::textForm(*found);
}

// "category" may be an object, a list whose first element decides, or a plain name.
std::optional<std::string> categoryNameOf(const Json& value) {
    if (value.is_object()) {
        return nameOf(value);
    }
    if (value.is_array()) {
        // Emptiness is tested first, as front() needs an element. Later elements are not tried:
        // [null, "Tea"] gives none, and [{"name": "Tea"}, "Coffee"] gives "Tea".
        if (value.empty() || value.front().is_null()) {
            return std::nullopt;
        }
        const Json& first = value.front();
        return first.is_object() ? nameOf(first) : std::optional<std::string>(json_api::textForm(first));
    }
    if (value.is_null()) {
        return std::nullopt;
    }
    return json_api::textForm(value);
}

std::optional<std::string> mediaUrl(const Json& media, const char* key) {
    const auto found = media.find(key);
    if (found == media.end() || found->is_null()) {
        return std::nullopt;
    }
    // The error names the field by its path, such as media.thumbnail.
    if (!found->is_string()) {
        throw JsonDecodeError(std::string(kModel), std::string("media.") + key, "expected text");
    }
    return found->get<std::string>();
}

}  // namespace

CatalogProductSnapshot CatalogProductSnapshot::fromApi(const Json& json) {
    const ServiceJsonReader r(json, kModel);
    CatalogProductSnapshot p;
    p.id = r.text("id");
    p.name = r.text("name");
    p.description = r.optionalText("description");
    p.sku = r.optionalText("sku");
    p.referenceCode = r.optionalText("reference_code");
    p.primaryBarcode = r.optionalText("primary_barcode");
    p.categoryName = categoryNameOf(r.value("category"));
    p.defaultPrice = catalogueNumber(r.value("default_price"));
    p.defaultCost = catalogueNumber(r.value("default_cost"));
    p.status = r.text("status", "draft");
    p.visibility = r.text("visibility", "discoverable");
    p.isPublished = r.flagOff("is_published");
    p.isCustomizable = r.flagOff("is_customizable");
    const Json& media = r.value("media");
    // Media that is not an object is passed over, leaving both URLs unset.
    if (media.is_object()) {
        const std::optional<std::string> thumbnail = mediaUrl(media, "thumbnail");
        const std::optional<std::string> featured = mediaUrl(media, "featured");
        // Each URL stands in for the other: with only "featured" given, both fields hold it, and
        // with neither, both stay empty.
        p.thumbnailUrl = thumbnail ? thumbnail : featured;
        p.featuredUrl = featured ? featured : thumbnail;
    }
    p.units = r.everyRecordOf<PosUnit>("units");
    p.variants = r.everyRecordOf<PosVariant>("variants");
    return p;
}

}  // namespace nelvo

/*
 * Brings a product edit together with what the service returns. _reconcileSavedProductWithPayload
 * lays the fields that were sent over the service's answer, using the previous product to fill in
 * variants. For a product whose id the service no longer knows, RetryIdentity gathers identifying
 * values from the payload and the previous product; _remoteProductRetryFilter uses them to thin
 * out a product list and _singleRemoteProductMatch to pick the one product they name. Both uses
 * share the same normalised values, so the filter keeps whatever the pick could choose.
 */
#include "features/sale/data/repositories/pos_repository.h"

#include "core/json/service_json_reader.h"
#include "core/money/money_minor.h"
#include "features/products/products.h"

#include <QString>

#include <cmath>
#include <functional>
#include <memory>
#include <set>
#include <utility>

namespace nelvo {
namespace {

// Null means the key is absent or the value is no object. A key sent with JSON null gives a valid
// pointer to a null value, and the callers rely on that to tell "clear this" from "not sent". The
// pointer is good only as long as the map is.
const Json* member(const Json& map, std::string_view key) {
    if (!map.is_object()) {
        return nullptr;
    }
    const auto found = map.find(key);
    return found == map.end() ? nullptr : &*found;
}

// The value's text form: text as it is, anything else as its JSON; none when absent or null.
std::optional<std::string> payloadStringFromMap(const Json& map, std::string_view key) {
    const Json* value = member(map, key);
    if (value == nullptr || value->is_null()) {
        return std::nullopt;
    }
    return value->is_string() ? value->get<std::string>() : value->dump();
}

// Accepts numbers and numeric text: " 12.5 " gives 12.5. Text such as "12,5", booleans, null and
// infinite values give none, so a caller using value_or keeps its old figure.
std::optional<double> payloadNumberFromMap(const Json& map, std::string_view key) {
    const Json* value = member(map, key);
    if (value == nullptr) {
        return std::nullopt;
    }
    if (value->is_number()) {
        const double number = value->get<double>();
        return std::isfinite(number) ? std::optional<double>(number) : std::nullopt;
    }
    if (value->is_string()) {
        const QString text = QString::fromStdString(value->get<std::string>()).trimmed();
        bool ok = false;
        const double number = text.toDouble(&ok);
        return ok && std::isfinite(number) ? std::optional<double>(number) : std::nullopt;
    }
    return std::nullopt;
}

// Payload amounts are in major units and are converted with two decimals: 12.5 becomes 1250. None
// stays none.
std::optional<std::int64_t> payloadMinorFromMap(const Json& map, std::string_view key) {
    const std::optional<double> major = payloadNumberFromMap(map, key);
    return major ? std::optional<std::int64_t>(MoneyMinor::fromDouble(*major, 2).amountMinor())
                 : std::nullopt;
}

// Takes real JSON booleans only; the text "true" or the number 1 counts as not sent.
std::optional<bool> payloadBoolFromMap(const Json& map, std::string_view key) {
    const Json* value = member(map, key);
    return value && value->is_boolean() ? std::optional<bool>(value->get<bool>()) : std::nullopt;
}

TextMap payloadLocalizedName(const Json& map) {
    TextMap names;
    for (const auto& [language, value] : map.items()) {
        names.set(language, value.is_null()     ? std::string()
                            : value.is_string() ? value.get<std::string>()
                                                : value.dump());
    }
    return names;
}

std::string trimmed(const std::optional<std::string>& value) {
    return PosRepository::_trimPayloadValue(value);
}

std::string normalized(const std::optional<std::string>& value) {
    return PosRepository::_normalizedValue(value);
}

// Names on both sides of a comparison must go through this same form, or equal names would not be
// found equal.
std::string lowerTrimmed(const std::string& value) {
    return normalized(std::optional<std::string>(value));
}

// A product-level text field: present clears or sets it, absent keeps the answer's.
void takeText(const Json& payload, std::string_view key, std::optional<std::string>& field) {
    if (member(payload, key) != nullptr) {
        field = payloadStringFromMap(payload, key);
    }
}

// The three values by which a variant in the payload can be recognised in another list, cleaned
// once so that they can be tested against many variants.
struct VariantKeys {
    std::string id;
    std::string variantKey;
    std::string nameKey;

    explicit VariantKeys(const Json& map)
        : id(trimmed(payloadStringFromMap(map, "id"))),
          variantKey(trimmed(payloadStringFromMap(map, "variant_key"))),
          nameKey(lowerTrimmed(payloadStringFromMap(map, "name").value_or(""))) {}

    // One agreeing value is enough. Empty values are skipped, otherwise a new variant without an
    // id would match any stored variant that has none.
    bool match(const PosVariant& v) const {
        return (!id.empty() && id == v.id) || (!variantKey.empty() && variantKey == trimmed(v.variantKey)) ||
               (!nameKey.empty() && nameKey == lowerTrimmed(v.name));
    }
};

const PosVariant* firstMatch(const std::vector<PosVariant>& variants, const VariantKeys& keys) {
    for (const PosVariant& v : variants) {
        if (keys.match(v)) {
            return &v;
        }
    }
    return nullptr;
}

// Picks a starting variant and lays the sent fields over it. The start is the service's matching
// variant, else the previous product's, else a new one made from the payload.
PosVariant mergedVariant(const Json& map, const PosProduct& saved,
                         const std::optional<PosProduct>& previous) {
    const VariantKeys keys(map);
    PosVariant base;
    const PosVariant* answered = firstMatch(saved.variants, keys);
    const PosVariant* earlier = previous ? firstMatch(previous->variants, keys) : nullptr;
    // A match counts as a start only if it has an id. If the service's variant has none but the
    // previous product's match has "v7", the previous one is used and its id survives.
    if (answered != nullptr && !answered->id.empty()) {
        base = *answered;
    } else if (earlier != nullptr && !earlier->id.empty()) {
        base = *earlier;
    } else {
        // A variant nobody knows yet starts with zero stock and no price adjustment, tracked,
        // active and not the default; its id stays empty if none was sent.
        base.id = keys.id;
        base.variantKey =
            keys.variantKey.empty() ? std::nullopt : std::optional<std::string>(keys.variantKey);
        base.name = payloadStringFromMap(map, "name").value_or("");
        base.priceAdjustmentMinor = 0;
        base.stockOnHand = 0;
        base.trackInventory = true;
        base.isDefault = false;
        base.isActive = true;
    }
    if (!keys.variantKey.empty()) {
        base.variantKey = keys.variantKey;
    }
    // A variant field the editor did not send keeps what the service or the device knew.
    if (auto name = payloadStringFromMap(map, "name")) {
        base.name = *name;
    }
    // The pointers lead into base, so writing through them changes the result. Absent and null
    // both keep the old text here, unlike takeText, where null clears a product's field.
    for (const auto& [key, field] : {std::pair{"sku", &base.sku}, std::pair{"barcode", &base.barcode},
                                     std::pair{"primary_barcode", &base.primaryBarcode}}) {
        if (auto text = payloadStringFromMap(map, key)) {
            *field = std::move(text);
        }
    }
    base.priceAdjustmentMinor =
        payloadMinorFromMap(map, "price_adjustment").value_or(base.priceAdjustmentMinor);
    // Only a missing or unreadable number falls back, so a stock of 0 that was sent is kept as 0.
    base.stockOnHand = payloadNumberFromMap(map, "stock_on_hand").value_or(base.stockOnHand);
    base.trackInventory = payloadBoolFromMap(map, "track_inventory").value_or(base.trackInventory);
    base.isDefault = payloadBoolFromMap(map, "is_default").value_or(base.isDefault);
    base.isActive = payloadBoolFromMap(map, "is_active").value_or(base.isActive);
    return base;
}

// Builds one identity key's values (payload first, previous product second), without blanks or
// repeats, in order.
class ValueSet {
public:
    void add(std::string value) {
        // The insert copies the value into seen_ before the line below moves it into values_; the
        // other way round, an emptied string would be recorded. Adding a, b, a leaves a, b.
        if (!value.empty() && seen_.insert(value).second) {
            values_.push_back(std::move(value));
        }
    }
    const std::vector<std::string>& values() const { return values_; }
    bool contains(const std::string& value) const { return seen_.contains(value); }
    bool empty() const { return values_.empty(); }

private:
    std::vector<std::string> values_;
    std::set<std::string> seen_;
};

// Puts the primary barcode, the plain list and the detail records into one set in normalised form,
// so a code found in several of them counts once.
ValueSet barcodeSetOf(const PosProduct& product) {
    ValueSet codes;
    codes.add(PosBarcodeCatalog::normalize(product.primaryBarcode.value_or("")));
    for (const std::string& code : product.barcodes) {
        codes.add(PosBarcodeCatalog::normalize(code));
    }
    for (const PosBarcode& detail : product.barcodeDetails) {
        codes.add(PosBarcodeCatalog::normalize(detail.barcode));
    }
    return codes;
}

// The identity values a product saved as `previousId` is looked for by, each key's values from the
// payload first and the previous product second: what the service's products are matched against
// once the service no longer knows that id.
class RetryIdentity {
public:
    // Copies everything it needs, so the object does not depend on payload or previous afterwards.
    // An SKU changed from a1 to b2 gives the values b2, a1: the new one is tried first, and the
    // old one still finds a product the edit never reached.
    RetryIdentity(std::string previousId, const Json& payload, const std::optional<PosProduct>& previous)
        : previousId_(std::move(previousId)),
          categoryId_(trimmed(payloadStringFromMap(payload, "category_id"))) {
        const auto payloadText = [&](std::string_view key) { return payloadStringFromMap(payload, key); };
        sources_.add(normalized(payloadText("source_type")));
        const auto keyValues = [&](std::string_view key, const FieldOf& field) {
            ValueSet values;
            values.add(normalized(payloadText(key)));
            if (previous) {
                values.add(normalized(field(*previous)));
            }
            return values;
        };
        // keys_ runs parallel to identityKeys(): entry i holds the values for key i, and both
        // mayMatch and pick index the two together.
        for (const auto& [key, field] : identityKeys()) {
            keys_.push_back(keyValues(key, field));
        }
        // The payload adds only its primary barcode, while the previous product adds every code it
        // has.
        codes_.add(PosBarcodeCatalog::normalize(trimmed(payloadText("primary_barcode"))));
        brands_.add(normalized(payloadText("brand_name")));
        if (previous) {
            sources_.add(normalized(previous->sourceType));
            const ValueSet previousCodes = barcodeSetOf(*previous);
            for (const std::string& code : previousCodes.values()) {
                codes_.add(code);
            }
            brands_.add(normalized(previous->brandName));
        }
        names_ = keyValues("name", [](const PosProduct& p) { return std::optional<std::string>(p.name); });
    }

    // Whether `product` is the one saved, or shares any identity value with it: the only products
    // the pick below can count, so a list of just these picks what the whole list would.
    bool mayMatch(const PosProduct& product) const {
        // The saved id passes even though candidate() bars it from the pick, so a filtered list
        // still shows when that product exists.
        if (product.id == previousId_) {
            return true;
        }
        if (!candidate(product)) {
            return false;
        }
        const auto& keys = identityKeys();
        for (std::size_t i = 0; i < keys.size(); ++i) {
            if (keys_[i].contains(normalized(keys[i].second(product)))) {
                return true;
            }
        }
        const ValueSet productCodes = barcodeSetOf(product);
        for (const std::string& code : codes_.values()) {
            if (productCodes.contains(code)) {
                return true;
            }
        }
        // Brand and category are not checked here but only in pick, so this test lets through more
        // than the pick needs, never less.
        return names_.contains(lowerTrimmed(product.name));
    }

    // The one other product a single identity value names, key by key (catalogue item, local
    // reference, SKU, barcode, then name with brand and category), or none.
    std::optional<std::string> pick(const std::vector<PosProduct>& remote) const {
        // The keys are tried in turn and the first that names exactly one product decides; later
        // keys are then not looked at.
        const auto& keys = identityKeys();
        for (std::size_t i = 0; i < keys.size(); ++i) {
            const FieldOf& field = keys[i].second;
            if (auto found =
                    single(remote, keys_[i], [&field](const PosProduct& p, const std::string& value) {
                        return normalized(field(p)) == value;
                    })) {
                return found;
            }
        }
        if (auto found = single(remote, codes_, [](const PosProduct& p, const std::string& code) {
                return barcodeSetOf(p).contains(code);
            })) {
            return found;
        }
        // A name alone is weak, so brand and category must agree as well wherever they are known.
        // The brand may be the sent or the previous one; the category comes from the payload only,
        // and an empty one sets no condition.
        return single(remote, names_, [this](const PosProduct& p, const std::string& name) {
            return lowerTrimmed(p.name) == name &&
                   (brands_.empty() || brands_.contains(normalized(p.brandName))) &&
                   (categoryId_.empty() || p.categoryId == categoryId_);
        });
    }

private:
    using FieldOf = std::function<std::optional<std::string>(const PosProduct&)>;
    using Test = std::function<bool(const PosProduct&, const std::string&)>;

    // Built once and shared by all instances. Its order is the order in which pick tries the keys,
    // so moving an entry changes which product wins.
    static const std::vector<std::pair<std::string_view, FieldOf>>& identityKeys() {
        static const std::vector<std::pair<std::string_view, FieldOf>> keys{
            {"central_catalog_item_id", [](const PosProduct& p) { return p.centralCatalogItemId; }},
            {"local_reference_code", [](const PosProduct& p) { return p.localReferenceCode; }},
            {"sku", [](const PosProduct& p) { return p.sku; }},
        };
        return keys;
    }

    // Leaves out the saved product itself and, when a source type is known, products of any other
    // source type.
    bool candidate(const PosProduct& p) const {
        return p.id != previousId_ && (sources_.empty() || sources_.contains(normalized(p.sourceType)));
    }

    // Goes through the values in order and returns the first that fits exactly one candidate. If
    // the new SKU fits two products and the old one fits one, the two are passed over as ambiguous
    // and the old SKU's product is returned.
    std::optional<std::string> single(const std::vector<PosProduct>& remote, const ValueSet& values,
                                      const Test& test) const {
        for (const std::string& value : values.values()) {
            const PosProduct* only = nullptr;
            int count = 0;
            for (const PosProduct& p : remote) {
                if (candidate(p) && test(p, value)) {
                    only = &p;
                    ++count;
                }
            }
            if (count == 1) {
                return only->id;
            }
        }
        return std::nullopt;
    }

    std::string previousId_;
    std::string categoryId_;
    ValueSet sources_;
    std::vector<ValueSet> keys_;
    ValueSet codes_;
    ValueSet brands_;
    ValueSet names_;
};

}  // namespace

std::optional<std::string> PosRepository::_singleRemoteProductMatch(
    const std::vector<PosProduct>& remote, const std::string& previousId, const Json& payload,
    const std::optional<PosProduct>& previous) {
    return RetryIdentity(previousId, payload, previous).pick(remote);
}

std::function<bool(const PosProduct&)> PosRepository::_remoteProductRetryFilter(
    const std::string& previousId, const Json& payload, const std::optional<PosProduct>& previous) {
    // The returned filter owns its identity values through the shared pointer, so it can outlive
    // the arguments, and copies of the filter share one set instead of duplicating it.
    auto identity = std::make_shared<RetryIdentity>(previousId, payload, previous);
    return [identity](const PosProduct& product) { return identity->mayMatch(product); };
}

// What was sent wins over the service's answer, and what was not sent keeps the answer's value.
// Variants are merged before the stock is set, because the total may have to be added up from
// them.
PosProduct PosRepository::_reconcileSavedProductWithPayload(PosProduct saved, const Json& payload,
                                                            const std::optional<PosProduct>& previous) {
    PosProduct p = std::move(saved);
    // A blank or missing name is ignored, so an edit cannot leave the product without the name the
    // service returned.
    if (const std::string name = trimmed(payloadStringFromMap(payload, "name")); !name.empty()) {
        p.name = name;
    }
    // A sent object replaces all translations rather than adding to them; null or any other kind
    // of value empties them.
    if (const Json* names = member(payload, "localized_name")) {
        p.localizedName = names->is_object() ? payloadLocalizedName(*names) : TextMap{};
    }
    takeText(payload, "description", p.description);
    takeText(payload, "sku", p.sku);
    takeText(payload, "local_reference_code", p.localReferenceCode);
    takeText(payload, "primary_barcode", p.primaryBarcode);
    takeText(payload, "brand_name", p.brandName);
    takeText(payload, "base_unit_code", p.baseUnitCode);
    takeText(payload, "sale_unit_code", p.saleUnitCode);
    takeText(payload, "purchase_unit_code", p.purchaseUnitCode);
    // Only a JSON number is taken, and its fraction is cut off: 2.9 gives 2.
    if (const Json* precision = member(payload, "quantity_precision"); precision && precision->is_number()) {
        p.quantityPrecision = static_cast<int>(precision->get<double>());
    }
    p.trackInventory = payloadBoolFromMap(payload, "track_inventory").value_or(p.trackInventory);
    p.isCustomizable = payloadBoolFromMap(payload, "is_customizable").value_or(p.isCustomizable);
    p.isSellable = payloadBoolFromMap(payload, "is_sellable").value_or(p.isSellable);
    p.isActive = payloadBoolFromMap(payload, "is_active").value_or(p.isActive);
    p.priceMinor = payloadMinorFromMap(payload, "price").value_or(p.priceMinor);
    // This field may be empty, so presence decides: null clears it. Price and cost always hold a
    // value and keep the answer's when nothing readable was sent. The high and low stock
    // thresholds differ in the same way.
    if (member(payload, "compare_at_price") != nullptr) {
        p.compareAtPriceMinor = payloadMinorFromMap(payload, "compare_at_price");
    }
    p.costMinor = payloadMinorFromMap(payload, "cost").value_or(p.costMinor);
    p.stockThresholdLow = payloadNumberFromMap(payload, "stock_threshold_low").value_or(p.stockThresholdLow);
    if (member(payload, "stock_threshold_high") != nullptr) {
        p.stockThresholdHigh = payloadNumberFromMap(payload, "stock_threshold_high");
    }
    const ServiceJsonReader reader(payload, "ProductPayload");
    // The presence checks keep an edit that leaves these keys out from overwriting the dates in
    // the service's answer.
    if (member(payload, "expiry_date") != nullptr) {
        p.expiryDate = reader.date("expiry_date");
    }
    if (member(payload, "important_dates") != nullptr) {
        p.importantDates = reader.recordList<PosImportantDate>("important_dates");
    }
    // The pointers lead into the payload, which outlives them here. Entries that are not objects
    // are skipped.
    std::vector<const Json*> variantMaps;
    if (const Json* variants = member(payload, "variants"); variants && variants->is_array()) {
        for (const Json& map : *variants) {
            if (map.is_object()) {
                variantMaps.push_back(&map);
            }
        }
    }
    // With at least one usable entry the sent list replaces the variants as a whole, so a variant
    // missing from it is dropped. An empty or absent list leaves the answer's variants alone.
    if (!variantMaps.empty()) {
        std::vector<PosVariant> merged;
        merged.reserve(variantMaps.size());
        for (const Json* map : variantMaps) {
            // p still holds the answer's variants during this loop, and mergedVariant searches
            // them; they may be replaced only after the last entry has been merged.
            merged.push_back(mergedVariant(*map, p, previous));
        }
        p.variants = std::move(merged);
    }
    // A stock figure that was sent wins. Otherwise sent variants give the total, counting tracked
    // ones only: 4 and 6 tracked with 5 untracked make 10. With neither, the answer's stock stays.
    if (const auto stock = payloadNumberFromMap(payload, "stock_on_hand")) {
        p.stockOnHand = *stock;
    } else if (!variantMaps.empty()) {
        double sum = 0;
        for (const PosVariant& v : p.variants) {
            sum += v.trackInventory ? v.stockOnHand : 0;
        }
        p.stockOnHand = sum;
    }
    return p;
}

}  // namespace nelvo

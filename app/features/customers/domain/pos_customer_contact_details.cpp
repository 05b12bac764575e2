// The contact details a customer's metadata carries, as the customer editor, the invoice details and
// the sale payload read them.
#include "core/json/json_api_read.h"
#include "core/text/unicode_trim.h"
#include "features/customers/domain/pos_customer.h"

namespace nelvo {
namespace {

using json_api::objectOrEmpty;
using json_api::trimmedText;

// Turns blank text into "none", so callers need to test only for presence. The trimmed view points
// into `value` and is copied into the returned string.
std::optional<std::string> trimmed(const std::optional<std::string>& value) {
    if (!value) {
        return std::nullopt;
    }
    const std::string_view text = trimUnicodeWhitespace(*value);
    return text.empty() ? std::nullopt : std::optional<std::string>(text);
}

// Returns a reference, so a missing key needs something that outlives the call: the shared static
// null. Callers can then treat a missing entry and a null one alike.
const Json& metadataEntry(const JsonObject& metadata, std::string_view key) {
    static const Json none;
    const Json* value = metadata.find(key);
    return value == nullptr ? none : *value;
}

std::optional<std::string> entryText(const Json& entry, std::string_view key) {
    const auto it = entry.find(key);
    return it == entry.end() ? std::nullopt : trimmedText(*it);
}

// Builds the contact map for one metadata entry, whatever the entry's kind: objectOrEmpty lets a
// missing or malformed one act as an empty object. With an entry holding only the name "Ana" and a
// customer phone of " 123 ", the result has the name "Ana" and the phone "123".
Json contactDetails(const PosCustomer& customer, const Json& rawEntry) {
    const Json& entry = objectOrEmpty(rawEntry);
    Json contact = Json::object();
    // Leaves the key out when there is no value, so the map never holds null or blank fields.
    auto put = [&contact](const char* key, const std::optional<std::string>& value) {
        if (value) {
            contact[key] = *value;
        }
    };
    const std::optional<std::string> ownName = entryText(entry, "name");
    put("name", ownName ? ownName : trimmed(customer.name));
    const std::optional<std::string> ownPhone = entryText(entry, "phone");
    put("phone", ownPhone ? ownPhone : trimmed(customer.phone));
    const std::optional<std::string> ownEmail = entryText(entry, "email");
    put("email", ownEmail ? ownEmail : trimmed(customer.email));
    // No fallback here, as the customer record has no address field of its own.
    put("address", entryText(entry, "address"));
    return contact;
}

std::optional<std::string> addressOf(const Json& contact) {
    const auto it = contact.find("address");
    return it == contact.end() ? std::nullopt : trimmedText(*it);
}

bool isBlank(std::string_view text) {
    return trimUnicodeWhitespace(text).empty();
}

}  // namespace

std::optional<std::string> PosCustomer::tin() const {
    return trimmedText(metadataEntry(metadata, "tin"));
}

// The tax number is added after the shared contactDetails step, which keeps it last and out of the
// shipping contact.
Json PosCustomer::billingContact() const {
    Json contact = contactDetails(*this, metadataEntry(metadata, "billing"));
    if (const std::optional<std::string> number = tin()) {
        contact["tin"] = *number;
    }
    return contact;
}

Json PosCustomer::shippingContact() const {
    return contactDetails(*this, metadataEntry(metadata, "shipping"));
}

// Builds the whole billing contact to read one field, so a caller needing several of its values
// does better to call billingContact once.
std::optional<std::string> PosCustomer::billingAddress() const {
    return addressOf(billingContact());
}

std::optional<std::string> PosCustomer::shippingAddress() const {
    return addressOf(shippingContact());
}

// A blank shipping address counts as absent, so it too falls through to the billing one.
std::optional<std::string> PosCustomer::effectiveDeliveryAddress() const {
    if (std::optional<std::string> shipping = shippingAddress()) {
        return shipping;
    }
    return billingAddress();
}

// Blank fields are left out of the snapshot. The id, code and name are tested for blankness but
// written as stored, so " Ana " keeps its spaces, while phone, email and tax number are written
// trimmed.
Json PosCustomer::documentSnapshot() const {
    Json snapshot = Json::object();
    if (!isBlank(id)) {
        snapshot["customer_id"] = id;
    }
    if (!isBlank(customerCode)) {
        snapshot["customer_code"] = customerCode;
    }
    if (!isBlank(name)) {
        snapshot["name"] = name;
    }
    if (const auto value = trimmed(phone)) {
        snapshot["phone"] = *value;
    }
    if (const auto value = trimmed(email)) {
        snapshot["email"] = *value;
    }
    if (const auto number = tin()) {
        snapshot["tin"] = *number;
    }
    Json out = Json::object();
    out["customer_snapshot"] = std::move(snapshot);
    // Both contacts are written even when empty, unlike the delivery address, whose key is missing
    // when neither contact has an address.
    out["billing_to"] = billingContact();
    out["shipping_to"] = shippingContact();
    if (const auto address = effectiveDeliveryAddress()) {
        out["delivery_address"] = *address;
    }
    return out;
}

}  // namespace nelvo

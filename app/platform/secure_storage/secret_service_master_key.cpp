/*
 * Keeps the master key as hex text in the Secret Service through libsecret's blocking calls, or
 * reports no key at all when built without libsecret. The key is looked up under a fixed schema
 * and purpose and, if absent and wanted, is made, stored and looked up again. Returning nothing
 * means this source cannot serve, whereas a stored secret of the wrong size throws.
 */
#include "platform/secure_storage/secret_service_master_key.h"

#include <QByteArray>
#include <QRandomGenerator>
#include <QtGlobal>

#ifdef NELVO_HAVE_LIBSECRET
// GLib names a struct member after Qt's `signals` keyword macro.
#pragma push_macro("signals")
#undef signals
#include <libsecret/secret.h>
#pragma pop_macro("signals")
#endif

namespace nelvo {

#ifdef NELVO_HAVE_LIBSECRET

namespace {

const SecretSchema* schema() {
    static const SecretSchema value = [] {
        SecretSchema s{};
        s.name = "org.nelvo.pos.SecureStorage";
        s.flags = SECRET_SCHEMA_NONE;
        s.attributes[0] = {"purpose", SECRET_SCHEMA_ATTRIBUTE_STRING};
        // The null name ends the attribute list.
        s.attributes[1] = {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING};
        return s;
    }();
    return &value;
}

constexpr char kPurpose[] = "master-key";

// Has three normal outcomes: nullopt when the service reports an error, an empty vector when it
// holds no key, or the 32 key bytes. The first two must stay apart, since only the second lets
// key() store a new key.
std::optional<ProtectedBytes> lookup() {
    GError* error = nullptr;
    gchar* secret = secret_password_lookup_sync(schema(), nullptr, &error, "purpose", kPurpose, nullptr);
    if (error != nullptr) {
        g_error_free(error);
        return std::nullopt;
    }
    if (secret == nullptr) {
        return ProtectedBytes{};  // the service answered: no key yet
    }
    const QByteArray key = QByteArray::fromHex(QByteArray(secret));
    secret_password_free(secret);
    // 64 hex digits decode to 32 bytes. Throwing on another size keeps key() from storing a new
    // key over the damaged one.
    if (key.size() != 32) {
        throw DataProtectionError("the master key in the Secret Service is damaged");
    }
    return ProtectedBytes(key.begin(), key.end());
}

}  // namespace

bool SecretServiceMasterKey::reachable() {
    return !qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS");
}

std::optional<ProtectedBytes> SecretServiceMasterKey::key(bool create) {
    if (!reachable()) {
        return std::nullopt;
    }
    std::optional<ProtectedBytes> found = lookup();
    if (!found) {
        return std::nullopt;
    }
    if (!found->empty()) {
        return found;
    }
    if (!create) {
        return std::nullopt;
    }
    QByteArray key(32, Qt::Uninitialized);
    QRandomGenerator::system()->generate(key.begin(), key.end());
    QByteArray hex = key.toHex();
    GError* error = nullptr;
    const gboolean stored =
        secret_password_store_sync(schema(), SECRET_COLLECTION_DEFAULT, "nelvo_pos secure storage key",
                                   hex.constData(), nullptr, &error, "purpose", kPurpose, nullptr);
    hex.fill('\0');
    if (error != nullptr) {
        g_error_free(error);
        return std::nullopt;
    }
    if (!stored) {
        return std::nullopt;
    }
    // Read back: what the service keeps is what later runs will get.
    found = lookup();
    if (!found || found->empty()) {
        return std::nullopt;
    }
    return found;
}

#else

bool SecretServiceMasterKey::reachable() {
    return false;
}

std::optional<ProtectedBytes> SecretServiceMasterKey::key(bool /*create*/) {
    return std::nullopt;
}

#endif

}  // namespace nelvo

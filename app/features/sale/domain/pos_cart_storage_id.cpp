/*
 * Builds a storage key by choosing the scope values, normalizing them, joining them with labels
 * and encoding the result. Changing a label, the order or the normalization gives the same scope a
 * different key, so a cart stored under the former key is not found under the new one.
 */
#include "features/sale/domain/pos_cart_storage_id.h"

#include "core/text/unicode_trim.h"

#include <QByteArray>
#include <QString>

namespace nelvo {
namespace {

std::string normalizeScopeValue(std::optional<std::string_view> value) {
    const std::string_view trimmed = value ? trimUnicodeWhitespace(*value) : std::string_view();
    return trimmed.empty() ? std::string("none") : std::string(trimmed);
}

template <typename Snapshot>
std::optional<std::string_view> idOf(const std::optional<Snapshot>& snapshot) {
    // The view points into the snapshot's id, so it is valid only while the session is.
    return snapshot ? std::optional<std::string_view>(snapshot->id) : std::nullopt;
}

}  // namespace

std::string buildPosCartStorageId(const PosCartStorageIdInput& input) {
    const AppSession* session = input.session;
    const std::string baseUrl = normalizeScopeValue(input.baseUrl);
    // Only the URL is lowercased; tenant code and ids keep their case and so stay distinct.
    const std::string lowerBase =
        QString::fromUtf8(baseUrl.data(), static_cast<qsizetype>(baseUrl.size())).toLower().toStdString();
    std::optional<std::string_view> store = input.storeId;
    // Only an absent id falls back on the session. A blank one stays and ends up as "none", even
    // when the session has a store.
    if (!store && session) {
        store = idOf(session->store);
    }
    std::optional<std::string_view> branch = input.branchId;
    if (!branch && session) {
        branch = idOf(session->branch);
    }
    const std::optional<std::string_view> tenant =
        session && session->tenant ? std::optional<std::string_view>(session->tenant->code) : std::nullopt;
    const std::optional<std::string_view> user =
        session ? std::optional<std::string_view>(session->user.id) : std::nullopt;
    const std::string joined = "base:" + lowerBase + "|tenant:" + normalizeScopeValue(tenant) +
                               "|store:" + normalizeScopeValue(store) +
                               "|branch:" + normalizeScopeValue(branch) +
                               "|user:" + normalizeScopeValue(user);
    // The encoding keeps spaces, separators and non-ASCII letters of the values out of the key.
    const QByteArray encoded = QByteArray(joined.data(), static_cast<qsizetype>(joined.size()))
                                   .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
    return "active-cart::" + encoded.toStdString();
}

}  // namespace nelvo

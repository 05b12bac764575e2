/*
 * Derives a storage key for the active cart from the base URL, tenant, store, branch and user. The
 * parts are normalised, joined with labels in a fixed order and encoded, so equal scopes give
 * equal keys; changing a label, the order or the encoding gives the same scope a different key.
 */
#include "features/pos_core/domain/pos_cart_storage_id.h"

#include "features/pos_core/domain/unicode_whitespace.h"

#include <QByteArray>
#include <QString>

namespace nelvo {
namespace {

std::string normalizeScopeValue(std::optional<std::string_view> value) {
    const std::string_view trimmed = value ? trimUnicodeWhitespace(*value) : std::string_view();
    return trimmed.empty() ? std::string("none") : std::string(trimmed);
}

std::optional<std::string_view> view(const std::optional<std::string>& value) {
    return value ? std::optional<std::string_view>(*value) : std::nullopt;
}

}  // namespace

std::string buildPosCartStorageId(const PosCartStorageIdInput& input) {
    const CartStorageSessionScope* session = input.session;
    const std::string baseUrl = normalizeScopeValue(input.baseUrl);
    const std::string lowerBase =
        QString::fromUtf8(baseUrl.data(), static_cast<qsizetype>(baseUrl.size())).toLower().toStdString();
    // The session only fills in for an absent store id. One that is present but blank counts as
    // given and ends up as "none"; the branch follows the same rule.
    std::optional<std::string_view> store = input.storeId;
    if (!store && session) {
        store = view(session->storeId);
    }
    std::optional<std::string_view> branch = input.branchId;
    if (!branch && session) {
        branch = view(session->branchId);
    }
    const std::string joined =
        "base:" + lowerBase +
        "|tenant:" + normalizeScopeValue(session ? view(session->tenantCode) : std::nullopt) +
        "|store:" + normalizeScopeValue(store) + "|branch:" + normalizeScopeValue(branch) +
        "|user:" + normalizeScopeValue(session ? view(session->userId) : std::nullopt);
    // The URL-safe alphabet without padding keeps '/', '+' and '=' out of the key.
    const QByteArray encoded = QByteArray(joined.data(), static_cast<qsizetype>(joined.size()))
                                   .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
    return "active-cart::" + encoded.toStdString();
}

}  // namespace nelvo

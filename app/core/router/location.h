#pragma once

#include <QList>
#include <QPair>
#include <QString>

#include <optional>

namespace nelvo {

// A place in the application: a path ("/inventory") and its query parameters in their order.
// Parameter names and values are held decoded.
struct Location {
    QString path = QStringLiteral("/");
    QList<QPair<QString, QString>> query;

    // Parses "/inventory?filter=low_stock". A missing path reads "/"; "+" in the query is a blank.
    static Location parse(const QString& text);
    // The path followed by "?" and the encoded query when there is one.
    QString toString() const;

    std::optional<QString> queryValue(const QString& name) const;
    bool operator==(const Location& other) const = default;
};

// Percent-encodes text as one URI component: everything but letters, digits and - _ . ! ~ * ' ( )
// is escaped, "/" and "?" included ("/inventory?filter=low_stock" -> "%2Finventory%3Ffilter%3Dlow_stock").
QString encodeUriComponent(const QString& text);
QString decodeUriComponent(const QString& text);

}  // namespace nelvo

#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>

namespace nelvo {

// A path pattern of literal segments and ":name" parameters ("/staff/:id").
class RoutePattern {
public:
    explicit RoutePattern(const QString& pattern);

    const QString& text() const { return text_; }
    // The parameters when `path` matches segment for segment, else nothing.
    std::optional<QHash<QString, QString>> match(const QString& path) const;

private:
    QString text_;
    QStringList segments_;
};

}  // namespace nelvo

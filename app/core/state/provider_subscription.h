#pragma once

#include <QMetaObject>
#include <QObject>

namespace nelvo {

// A listener of a provider. It ends when its context object is destroyed, when its container is
// disposed, or when `close` is called; dropping the handle does not end it.
class ProviderSubscription {
public:
    ProviderSubscription() = default;
    explicit ProviderSubscription(QMetaObject::Connection connection) : connection_(std::move(connection)) {}

    void close() { QObject::disconnect(connection_); }

private:
    QMetaObject::Connection connection_;
};

}  // namespace nelvo

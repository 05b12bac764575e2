#pragma once

#include "core/state/provider_container.h"

#include <QString>

#include <concepts>
#include <string>
#include <type_traits>
#include <utility>

namespace nelvo {

// The text that identifies a family member's argument. Add an overload in namespace nelvo for
// another argument type (found at the call through ordinary lookup or ADL).
inline QString providerArgumentText(const QString& argument) {
    return argument;
}
inline QString providerArgumentText(const std::string& argument) {
    return QString::fromStdString(argument);
}
template <class I>
requires std::integral<I> || std::is_enum_v<I> QString providerArgumentText(I argument) {
    if constexpr (std::is_enum_v<I>) {
        return QString::number(static_cast<std::underlying_type_t<I>>(argument));
    } else {
        return QString::number(argument);
    }
}

// Providers keyed by an argument: `productByIdProvider(id)` is a provider of its own, built once
// per argument and container. P is the kind of the members (Provider<T>, FutureProvider<T>,
// StreamProvider<T>, NotifierProvider<N>, AsyncNotifierProvider<N>); the factory takes the
// argument after the member kind's own parameters (for notifiers: the argument alone).
//   inline const Family<FutureProvider<PosProduct>, QString> productByIdProvider{
//       "productByIdProvider", [](Ref& ref, QString id) -> QCoro::Task<PosProduct> { ... }};
template <class P, class K>
class Family {
public:
    using Member = P;
    using Argument = K;
    using Factory = typename P::template FamilyFactory<K>;

    Family(QString name, Factory factory) : name_(std::move(name)), factory_(std::move(factory)) {}
    Family(const Family&) = delete;
    Family& operator=(const Family&) = delete;

    P operator()(K argument) const {
        const QString text = providerArgumentText(argument);
        return P(name_ + QLatin1Char('(') + text + QLatin1Char(')'), ProviderKey{this, text},
                 P::template bindArgument<K>(factory_, std::move(argument)));
    }

    const QString& name() const { return name_; }
    const void* origin() const { return this; }

private:
    QString name_;
    Factory factory_;
};

}  // namespace nelvo

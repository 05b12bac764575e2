#pragma once

#include "core/state/provider_container.h"

#include <QString>

#include <functional>
#include <utility>

namespace nelvo {

// What every provider descriptor holds: its name (for observers and logs), its identity and how
// its value is made. Declare descriptors as namespace-scope constants: their address is their
// identity.
template <class ValueT, class ElementT, class FactoryT>
class ProviderDescriptorBase {
public:
    using Value = ValueT;
    using Element = ElementT;
    using Factory = FactoryT;

    ProviderDescriptorBase(QString name, Factory factory)
        : name_(std::move(name)), key_{this, {}}, factory_(std::move(factory)) {}
    // A member of a family: its identity is the family and the argument.
    ProviderDescriptorBase(QString name, ProviderKey key, Factory factory)
        : name_(std::move(name)), key_(std::move(key)), factory_(std::move(factory)) {}

    const QString& name() const { return name_; }
    const ProviderKey& key() const { return key_; }
    const Factory& factory() const { return factory_; }

private:
    QString name_;
    ProviderKey key_;
    Factory factory_;
};

template <class T>
class ProviderElement final : public ValueElement<T> {
public:
    ProviderElement(ProviderContainer& container, ProviderKey key, QString name, std::function<T(Ref&)> build)
        : ValueElement<T>(container, std::move(key), std::move(name)), build_(std::move(build)) {}

protected:
    typename ValueElement<T>::BuildOutcome runBuild() override { return this->store(build_(this->ref())); }

private:
    std::function<T(Ref&)> build_;
};

// A value built synchronously from other providers: a service object (hold it as a
// std::shared_ptr), or a value derived from other providers.
//   inline const Provider<std::shared_ptr<PosRepository>> posRepositoryProvider{
//       "posRepositoryProvider", [](Ref& ref) { return std::make_shared<PosRepository>(...); }};
template <class T>
class Provider final : public ProviderDescriptorBase<T, ProviderElement<T>, std::function<T(Ref&)>> {
public:
    using Base = ProviderDescriptorBase<T, ProviderElement<T>, std::function<T(Ref&)>>;
    using Base::Base;

    template <class K>
    using FamilyFactory = std::function<T(Ref&, const K&)>;
    template <class K>
    static typename Base::Factory bindArgument(FamilyFactory<K> factory, K argument) {
        return [factory = std::move(factory), argument = std::move(argument)](Ref& ref) {
            return factory(ref, argument);
        };
    }
};

}  // namespace nelvo

#include "features/auth/presentation/login_security_adapter.h"

#include "core/state/state.h"

#include <stdexcept>

namespace nelvo {

namespace {

const Provider<LoginSecurityValues> loginSecurityValuesProvider{"loginSecurityValuesProvider",
                                                                [](Ref&) { return LoginSecurityValues{}; }};

}  // namespace

LoginSecurityValues LoginSecurityAdapter::current() const {
    return container_ ? container_->read(loginSecurityValuesProvider) : LoginSecurityValues{};
}

void LoginSecurityAdapter::listen(QObject* context,
                                  std::function<void(const LoginSecurityValues&)> callback) const {
    if (container_) {
        container_->listen(loginSecurityValuesProvider, context, std::move(callback));
    }
}

QCoro::Task<void> LoginSecurityAdapter::setRememberThisDevice(bool /*remember*/) const {
    throw std::runtime_error("No authenticated user for security operation");
    co_return;
}

}  // namespace nelvo

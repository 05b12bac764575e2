#pragma once

#include "core/state/future_provider.h"
#include "features/auth/data/auth_providers.h"
#include "features/auth/domain/registration_options.h"

namespace nelvo {

// The registration wizard's choices, fetched once per container; invalidating it fetches again
// (the wizard's retry).
inline const FutureProvider<RegistrationOptionsSnapshot> registrationOptionsProvider{
    "registrationOptionsProvider", [](Ref& ref) -> QCoro::Task<RegistrationOptionsSnapshot> {
        auto repository = ref.watch(authRepositoryProvider);
        auto fetch = repository->fetchRegistrationOptions();
        co_return co_await std::move(fetch);
    }};

}  // namespace nelvo

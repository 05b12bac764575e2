#pragma once

#include "core/state/provider.h"
#include "platform/secure_storage/secure_key_value_store.h"

#include <memory>

namespace nelvo {

// The secure key-value store of the current user (database key, session, device id). Tests
// override it with a store over a file of their own.
inline const Provider<std::shared_ptr<SecureKeyValueStore>> secureStorageProvider{
    "secureStorageProvider", [](Ref&) { return SecureKeyValueStore::shared(); }};

}  // namespace nelvo

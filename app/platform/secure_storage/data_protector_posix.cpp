/*
 * Builds the protector for systems other than Windows. The order of the sources is the order of
 * preference: the key file seals new values when the Secret Service yields no key.
 */
#ifndef _WIN32

#include "platform/secure_storage/aes_gcm_data_protector.h"
#include "platform/secure_storage/key_file_master_key.h"
#include "platform/secure_storage/secret_service_master_key.h"

namespace nelvo {

std::unique_ptr<DataProtector> createPlatformDataProtector() {
    std::vector<std::shared_ptr<MasterKeySource>> sources;
    sources.push_back(std::make_shared<SecretServiceMasterKey>());
    sources.push_back(std::make_shared<KeyFileMasterKey>(KeyFileMasterKey::defaultPath()));
    return std::make_unique<AesGcmDataProtector>(std::move(sources));
}

}  // namespace nelvo

#endif

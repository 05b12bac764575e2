#pragma once

#include "platform/passkey_authenticator.h"

#include <memory>

class QWidget;

namespace nelvo {

// The Windows passkey prompt as the "passkeys" service, its prompts owned by `window`. None on
// other systems, which have no prompt to offer.
std::shared_ptr<PasskeyAuthenticator> makeWindowsPasskeyAuthenticator(QWidget* window);

}  // namespace nelvo

#pragma once

// The REST client's providers live with the other foundation providers; this header keeps the
// client's types at hand for the code that reads them.
#include "core/network/http_client.h"
#include "core/network/nelvo_api_client.h"
#include "core/providers/foundation_providers.h"

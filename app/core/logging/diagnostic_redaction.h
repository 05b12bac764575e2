#pragma once

#include <QString>

namespace nelvo {

// Removes what must not leave the device from diagnostic text: JWT-like tokens, credentials after
// "Bearer"/"Token", secret query parameters, e-mail addresses and long digit runs (phone and card
// numbers). UUIDs are kept. Never fails.
QString redactDiagnosticText(const QString& text);

}  // namespace nelvo

/*
 * Runs a table of texts through redactDiagnosticText and compares the results, covering what must
 * be hidden and what must survive.
 */
#include "features/sync/domain/diagnostic_redaction.h"

#include <gtest/gtest.h>

namespace nelvo {
namespace {

TEST(RedactDiagnosticText, RedactsSecretsAndKeepsUuids) {
    // A secret ends at a comma, & or #, so the text after it stays readable. UUIDs, version
    // strings and the plain 12345678 must not be taken for phone numbers.
    const std::pair<const char*, const char*> cases[] = {
        {"id 123e4567-e89b-12d3-a456-426614174000 ok", "id 123e4567-e89b-12d3-a456-426614174000 ok"},
        {"t=eyJhbGciOi.eyJzdWIiOi.sig-_x end", "t=[redacted-token] end"},
        {"Authorization: bearer abc.def", "Authorization: bearer [redacted]"},
        {"TOKEN xyz, next", "TOKEN [redacted], next"},
        {"/x?access_token=abc&page=2&Password=p#f",
         "/x?access_token=[redacted]&page=2&Password=[redacted]#f"},
        {"mail ann.b@shop.example.mw now", "mail [redacted-email] now"},
        {"call +265 999-123 456 or 12345678", "call [redacted-number] or 12345678"},
        {"Linux 6.1.0-18-amd64", "Linux 6.1.0-18-amd64"},
        {"", ""},
    };
    for (auto [in, out] : cases) {
        EXPECT_EQ(redactDiagnosticText(in), out) << in;
    }
}

}  // namespace
}  // namespace nelvo

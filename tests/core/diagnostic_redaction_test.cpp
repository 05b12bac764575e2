#include "core/logging/diagnostic_redaction.h"

#include <gtest/gtest.h>

namespace nelvo {
namespace {

TEST(RedactDiagnosticText, RedactsSecretsAndKeepsUuids) {
    const std::pair<const char*, const char*> cases[] = {
        {"id 123e4567-e89b-12d3-a456-426614174000 ok", "id 123e4567-e89b-12d3-a456-426614174000 ok"},
        {"t=eyJhbGciOi.eyJzdWIiOi.sig-_x end", "t=[redacted-token] end"},
        {"Authorization: bearer abc.def", "Authorization: bearer [redacted]"},
        {"TOKEN xyz, next", "TOKEN [redacted], next"},
        {"/x?access_token=abc&page=2&Password=p#f", "/x?access_token=[redacted]&page=2&Password=[redacted]"},
        {"mail ann.b@shop.example.mw now", "mail [redacted-email] now"},
        {"call +265 999-123 456 or 12345678", "call [redacted-number] or 12345678"},
        {"Linux 6.1.0-18-amd64", "Linux 6.1.0-18-amd64"},
        {"", ""},
    };
    for (auto [in, out] : cases) {
        EXPECT_EQ(redactDiagnosticText(in), out) << in;
    }
}

TEST(RedactDiagnosticText, OrdersItsRulesSoEachSecretIsMaskedOnce) {
    const std::pair<const char*, const char*> cases[] = {
        // The token goes first; the bearer rule then finds no token characters after the word.
        {"Authorization: Bearer eyJhbGc.eyJzdWI.c2ln", "Authorization: Bearer [redacted-token]"},
        {"Bearer abc.DEF~1/2+3=", "Bearer [redacted]"},
        {"GET /s?api_key=K1&x=1 token=T2 done", "GET /s?api_key=[redacted]&x=1 token=[redacted] done"},
        {"run 123456789 and 12345678", "run [redacted-number] and 12345678"},
        {"device 0a1b2c3d-1234-5678-9012-345678901234 / 555 1234 5678",
         "device 0a1b2c3d-1234-5678-9012-345678901234 / [redacted-number]"},
    };
    for (auto [in, out] : cases) {
        EXPECT_EQ(redactDiagnosticText(QString::fromUtf8(in)), QString::fromUtf8(out)) << in;
    }
}

TEST(RedactDiagnosticText, TextShapedLikeAMarkerNeitherBreaksItNorRevealsAShieldedValue) {
    // Marker-like runs with the characters an attacker might guess, beside a real UUID and a secret.
    const QString uuid = QStringLiteral("123e4567-e89b-12d3-a456-426614174000");
    for (const QString& bait : {QStringLiteral("\x01UUID0\x01"), QString(QChar(0)) + "0" + QChar(0),
                                QString(QChar(0xE000)) + "0" + QChar(0xE000)}) {
        const QString text = bait + " password=hunter2 " + uuid;
        const QString out = redactDiagnosticText(text);
        EXPECT_EQ(out, bait + " password=[redacted] " + uuid) << text.toStdString();
    }
}

}  // namespace
}  // namespace nelvo

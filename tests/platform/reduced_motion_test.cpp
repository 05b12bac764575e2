#include "platform/notifications/reduced_motion.h"

#include <QDBusVariant>
#include <QString>

#include <gtest/gtest.h>

namespace nelvo {
namespace {

TEST(ReducedMotionTest, OnlyAPortalValueOfOneAsksForReducedMotion) {
    const struct {
        const char* name;
        QVariant value;
        std::optional<bool> reduced;
    } cases[] = {
        {"1 as ReadOne answers", QVariant::fromValue(QDBusVariant(QVariant(1u))), true},
        {"0 as ReadOne answers", QVariant::fromValue(QDBusVariant(QVariant(0u))), false},
        {"1 as Read answers, a variant in a variant",
         QVariant::fromValue(QDBusVariant(QVariant::fromValue(QDBusVariant(QVariant(1u))))), true},
        {"an unknown level is no preference", QVariant::fromValue(QDBusVariant(QVariant(2u))), false},
        {"a bare signed number", QVariant(1), true},
        {"a text is no answer", QVariant::fromValue(QDBusVariant(QVariant(QStringLiteral("1")))),
         std::nullopt},
        {"nothing", QVariant(), std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(reducedMotionFromPortalValue(c.value), c.reduced) << c.name;
    }
}

}  // namespace
}  // namespace nelvo

/*
 * Runs the port against the real spooler, comparing its answers with the names it lists itself, so
 * the checks do not depend on which printers are installed.
 */
#include "platform/raw_printing/raw_printer_port.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace nelvo {
namespace {

TEST(RawPrinterPortWin32, APrinterTheSpoolerDoesNotKnowDoesNotOpen) {
    const auto port = createPlatformRawPrinterPort();
    ASSERT_NE(port, nullptr);
    const std::string unknown = "nelvo-no-such-printer \xd8\xb7\xd8\xa7\xd8\xa8\xd8\xb9\xd8\xa9";
    const std::vector<std::string> names = port->printerNames();
    // If a printer really had this name, opening it could succeed and the check below would prove
    // nothing.
    ASSERT_EQ(std::find(names.begin(), names.end(), unknown), names.end());
    EXPECT_EQ(port->open(unknown), nullptr);
}

TEST(RawPrinterPortWin32, TheDefaultPrinterIsOneTheSpoolerLists) {
    const auto port = createPlatformRawPrinterPort();
    const std::optional<std::string> fallback = port->defaultPrinterName();
    // A machine without a default printer is a valid setup, so the test skips here and never
    // dereferences the empty optional.
    if (!fallback) {
        GTEST_SKIP() << "this spooler has no default printer";
    }
    const std::vector<std::string> names = port->printerNames();
    EXPECT_NE(std::find(names.begin(), names.end(), *fallback), names.end());
}

}  // namespace
}  // namespace nelvo

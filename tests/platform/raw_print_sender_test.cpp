#include "platform/raw_printing/raw_print_sender.h"
#include "platform/raw_printing/raw_write_loop.h"

#include "fake_raw_printer_port.h"

#include <gtest/gtest.h>

namespace nelvo {
namespace {

using Names = std::vector<std::string>;

TEST(ReceiptPrinterCandidates, AConfiguredNameStandsAloneOtherwiseFallbackThenDefault) {
    const std::string fallback(kFallbackReceiptPrinter);
    struct Case {
        const char* name;
        std::string configured;
        std::optional<std::string> systemDefault;
        Names expected;
    };
    const Case cases[] = {
        {"configured, trimmed", "  POS-80\t", "Office", {"POS-80"}},
        {"no default", "", std::nullopt, {fallback}},
        {"default after the fallback", " ", " Office ", {fallback, "Office"}},
        {"default that is the fallback", "", fallback, {fallback}},
        {"blank default", "", "  ", {fallback}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(receiptPrinterCandidates(c.configured, c.systemDefault), c.expected) << c.name;
    }
}

class SendRawJobTest : public ::testing::Test {
protected:
    std::optional<std::string> send(std::string_view configured = "") {
        return sendRawJob(port, configured, bytes, "NelvoReceipt");
    }

    test::FakeRawPrinterPort port;
    const std::vector<unsigned char> bytes{27, 64, 'h', 'i', 0, 255};
};

TEST_F(SendRawJobTest, TheFirstCandidateThatOpensTakesTheWholeJob) {
    port.printers = {"Office"};
    port.defaultPrinter = "Office";
    EXPECT_EQ(send(), "Office");
    EXPECT_EQ(port.opened, (Names{std::string(kFallbackReceiptPrinter), "Office"}));
    EXPECT_EQ(port.printedBytes(), QByteArray("\x1b@hi\0\xff", 6));
    EXPECT_EQ(port.jobs[0]->documentName, "NelvoReceipt");
}

TEST_F(SendRawJobTest, FailuresAfterThePrinterOpenedAreNotRetriedElsewhere) {
    port.printers = {std::string(kFallbackReceiptPrinter), "Office"};
    port.defaultPrinter = "Office";
    struct Case {
        const char* name;
        bool refuseDocument;
        std::optional<std::size_t> failWriteAfter;
        bool refuseFinish;
        bool cancelled;
    };
    const Case cases[] = {
        {"document refused", true, std::nullopt, false, false},
        {"short write", false, 3, false, true},
        {"not accepted at the end", false, std::nullopt, true, true},
    };
    for (const Case& c : cases) {
        port.jobs.clear();
        port.refuseDocument = c.refuseDocument;
        port.failWriteAfter = c.failWriteAfter;
        port.refuseFinish = c.refuseFinish;
        EXPECT_EQ(send(), std::nullopt) << c.name;
        ASSERT_EQ(port.jobs.size(), 1u) << c.name;
        EXPECT_EQ(port.jobs[0]->cancelled, c.cancelled) << c.name;
        EXPECT_TRUE(port.printedBytes().isEmpty()) << c.name;
    }
}

TEST_F(SendRawJobTest, NoPrinterOpensGivesNothing) {
    EXPECT_EQ(send(), std::nullopt);
    EXPECT_EQ(port.opened, Names{std::string(kFallbackReceiptPrinter)});
    EXPECT_EQ(port.defaultLookups, 1);
}

TEST(WriteInFull, ShortWritesGoOnWithTheRestAndAStalledWriteFails) {
    const std::vector<unsigned char> data(312, 7);
    std::vector<std::uint32_t> offered;
    const auto takeAtMost = [&](std::uint32_t limit) {
        return [&, limit](const unsigned char*, std::uint32_t count, std::uint32_t& written) {
            offered.push_back(count);
            written = std::min(count, limit);
            return true;
        };
    };
    EXPECT_TRUE(writeInFull(data.data(), data.size(), takeAtMost(300)));
    EXPECT_EQ(offered, (std::vector<std::uint32_t>{312, 12}));

    EXPECT_FALSE(writeInFull(data.data(), data.size(), takeAtMost(0)));
    EXPECT_FALSE(writeInFull(data.data(), data.size(),
                             [](const unsigned char*, std::uint32_t, std::uint32_t& written) {
                                 written = 312;
                                 return false;
                             }));
    EXPECT_FALSE(writeInFull(data.data(), data.size(),
                             [](const unsigned char*, std::uint32_t count, std::uint32_t& written) {
                                 written = count + 1;
                                 return true;
                             }));
}

}  // namespace
}  // namespace nelvo

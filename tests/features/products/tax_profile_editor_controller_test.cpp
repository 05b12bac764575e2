/*
 * Checks the plain functions that prepare the tax profile form: its starting values, the list of
 * tax types and the choice of fiscal rates. Each is called directly with values, without a
 * controller or a widget.
 */
#include "features/products/presentation/controllers/tax_profile_editor_controller.h"
#include "features/products/domain/tax_profile_rules.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace nelvo {
namespace {

TEST(TaxProfileEditorController, ANewProfileStartsAsAnActiveVatProfileWithAnEmptyRate) {
    const TaxProfileFormStart start = taxProfileFormStart(std::nullopt);
    EXPECT_FALSE(start.editing);
    EXPECT_EQ(start.taxType, "vat");
    EXPECT_FALSE(start.rate);
    EXPECT_TRUE(start.active);
    EXPECT_FALSE(start.isDefault);

    // taxType is left unset on purpose, so that the form has to fall back to "vat" for a stored
    // profile too.
    PosTaxProfile stored;
    stored.id = "tp-1";
    stored.name = "Zero rated";
    stored.code = "ZERO";
    stored.rate = 0;
    stored.isActive = false;
    stored.eisTaxRateId = "B";
    const TaxProfileFormStart edited = taxProfileFormStart(stored);
    EXPECT_TRUE(edited.editing);
    EXPECT_EQ(edited.taxType, "vat");  // a profile stored without a type
    ASSERT_TRUE(edited.rate);
    EXPECT_EQ(*edited.rate, 0);  // a zero rate is shown, not left empty
    EXPECT_FALSE(edited.active);
    EXPECT_EQ(edited.eisTaxRateId, std::optional<std::string>("B"));
}

TEST(TaxProfileEditorController, AStoredTypeTheListDoesNotKnowIsKeptOnce) {
    const std::size_t known = taxTypeOptions().size();
    EXPECT_EQ(taxTypeChoices("vat").size(), known);
    const auto choices = taxTypeChoices("tourism_levy");
    ASSERT_EQ(choices.size(), known + 1);
    // The unknown type is added at the end, with its raw value as both value and label, so that
    // editing such a profile does not lose its type.
    EXPECT_EQ(choices.back(), std::make_pair(QStringLiteral("tourism_levy"), QStringLiteral("tourism_levy")));
}

TEST(TaxProfileEditorController, FiscalRatesAreOfferedOnlyFromALoadedTerminalWithRates) {
    FiscalTerminal terminal;
    terminal.taxRates = {FiscalTaxRate{.id = "A", .name = "Standard", .rate = 16.5},
                         FiscalTaxRate{.id = "B", .name = "Zero", .rate = 0.0}};
    using Value = AsyncValue<std::optional<FiscalTerminal>>;
    EXPECT_FALSE(taxFiscalRateChoices(Value::loading(), std::nullopt));
    // The error still carries the terminal from before, rates included, and even so no choices are
    // offered.
    EXPECT_FALSE(taxFiscalRateChoices(
        Value::error(std::make_exception_ptr(std::runtime_error("down")), terminal), std::nullopt));
    EXPECT_FALSE(taxFiscalRateChoices(Value::data(std::nullopt), std::nullopt));
    EXPECT_FALSE(taxFiscalRateChoices(Value::data(FiscalTerminal{}), std::nullopt));

    const auto mapped = taxFiscalRateChoices(Value::data(terminal), std::string("B"));
    ASSERT_TRUE(mapped);
    ASSERT_EQ(mapped->rates.size(), 2u);
    EXPECT_EQ(mapped->rates[0].second, QStringLiteral("A"));
    EXPECT_EQ(mapped->rates[0].first, QString::fromStdString(terminal.taxRates[0].label()));
    // The selection is an index into the rates: "B" is the second, hence 1. An id the terminal no
    // longer lists, or none at all, gives -1 while the rates are still offered.
    EXPECT_EQ(mapped->selected, 1);
    EXPECT_EQ(taxFiscalRateChoices(Value::data(terminal), std::string("gone"))->selected, -1);
    EXPECT_EQ(taxFiscalRateChoices(Value::data(terminal), std::nullopt)->selected, -1);
}

}  // namespace
}  // namespace nelvo

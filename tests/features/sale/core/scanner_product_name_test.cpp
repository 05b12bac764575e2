#include "core/state/state.h"
#include "features/sale/presentation/controllers/pos_scanner_cart_adapter.h"
#include "l10n/display_language_provider.h"

#include <gtest/gtest.h>

namespace nelvo {
namespace {

// The name a scan reports follows the one content-name rule: the trimmed text of the screens'
// language, else the trimmed English text, else the plain name.
TEST(ScannerProductName, FollowsTheContentNameRule) {
    struct Case {
        const char* language;
        TextMap localized;
        const char* name;
        const char* shown;
    };
    const Case cases[] = {
        {"ny", {{"en", "Sugar"}}, "sugar-1kg", "Sugar"},
        {"ny", {{"en", " Sugar "}}, "sugar-1kg", "Sugar"},
        {"ny", {{"ny", "Shuga"}, {"en", "Sugar"}}, "sugar-1kg", "Shuga"},
        {"ny", {{"ny", "   "}, {"en", "Sugar"}}, "sugar-1kg", "Sugar"},
        {"pt_BR", {{"pt", " Açúcar "}, {"en", "Sugar"}}, "sugar-1kg", "Açúcar"},
        {"fr", {}, "Sucre", "Sucre"},
    };
    ProviderContainer container;
    PosScannerCartAdapter adapter(container, [](std::exception_ptr) {});
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " " + c.shown);
        container.notifier(displayLanguageProvider)->set(c.language);
        PosProduct product;
        product.name = c.name;
        product.localizedName = c.localized;
        EXPECT_EQ(adapter.displayName(product), QString::fromUtf8(c.shown));
    }
}

}  // namespace
}  // namespace nelvo

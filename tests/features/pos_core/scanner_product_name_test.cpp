#include "core/state/state.h"
#include "features/pos_core/presentation/controllers/pos_scanner_cart_adapter.h"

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
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " " + c.shown);
        FormatContext format;
        format.locale = NelvoLocale::parse(c.language);
        PosScannerCartAdapter adapter(container, format, [](std::exception_ptr) {});
        PosProduct product;
        product.name = c.name;
        product.localizedName = c.localized;
        EXPECT_EQ(adapter.displayName(product), QString::fromUtf8(c.shown));
    }
}

}  // namespace
}  // namespace nelvo

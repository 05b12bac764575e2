/*
 * Converts marketplace listings and requests between stored records, the text an editor holds and
 * the input that is saved. `of` fills a form from a record, chooseProduct overwrites some fields
 * from a catalogue product, numbersRead tells whether the number texts can be read, and toInput
 * builds the result. Numbers stay text while they are edited and are read again by
 * marketplaceReadDecimal, so numbersRead should hold before toInput is called. The part that both
 * kinds of input share is filled by one template, fillShared.
 */
#include "features/marketplace/presentation/pages/marketplace_editor_forms.h"

#include "design_system/controls/number_field_rules.h"

#include "features/marketplace/presentation/pages/marketplace_labels.h"

#include <charconv>
#include <cmath>

namespace nelvo {
namespace {

QString qtext(const std::optional<std::string>& text) {
    return text ? QString::fromStdString(*text) : QString();
}

std::string plain(const QString& text) {
    return text.trimmed().toStdString();
}

std::optional<std::string> plainOrNone(const QString& text) {
    return plain(text);
}

// Takes pointers to members, so the caller states the order of preference as a list. The first
// field that holds a value wins, even if that value is an empty string; with `saleUnitCode` unset
// and `baseUnitCode` "kg" the result is "kg".
template <class Product>
std::optional<std::string> firstOf(std::initializer_list<std::optional<std::string> Product::*> fields,
                                   const Product* product) {
    if (!product) {
        return std::nullopt;
    }
    for (auto field : fields) {
        if (product->*field) {
            return product->*field;
        }
    }
    return std::nullopt;
}

// The product's link to the central catalogue and its codes, none without a product.
struct ProductCodes {
    std::optional<std::string> centralCatalogItemId;
    std::optional<std::string> primaryBarcode;
    std::optional<std::string> sku;
};
ProductCodes codesOf(const PosProduct* product) {
    if (!product) {
        // Leaves all three values unset, so fillShared can copy them without asking whether there
        // is a product.
        return {};
    }
    return {product->centralCatalogItemId, product->primaryBarcode, product->sku};
}

// What a listing's and a request's input take alike from their form: the product's codes, the
// texts, the choices and the unit (the product's first of `units`, else the edited record's).
template <class Input, class Form, class Record>
void fillShared(Input& input, const Form& form, const PosProduct* product, const Record* editing,
                std::initializer_list<std::optional<std::string> PosProduct::*> units,
                const std::optional<std::string>& tenantCurrency) {
    // A template because it relies only on equal field names: any Input, Form and Record used here
    // must have the members named below.
    const ProductCodes codes = codesOf(product);
    input.centralCatalogItemId = codes.centralCatalogItemId;
    input.title = plain(form.title);
    input.description = plainOrNone(form.description);
    input.categoryName = plainOrNone(form.category);
    input.productName = plain(form.productName);
    input.unitCode = firstOf<PosProduct>(units, product);
    // The edited record is asked only when the product gave no unit, so a product with a unit of
    // its own replaces the stored one.
    if (!input.unitCode && editing) {
        input.unitCode = editing->unitCode;
    }
    input.unitName = editing ? editing->unitName : std::nullopt;
    // Taken from the tenant for new and edited entries alike; a currency on the edited record is
    // not looked at.
    input.currencyCode = tenantCurrency;
    input.visibility = form.visibility;
    input.status = form.status;
    input.isNegotiable = form.negotiable;
    input.primaryBarcode = codes.primaryBarcode;
    input.sku = codes.sku;
}

}  // namespace

std::optional<double> marketplaceReadDecimal(const QString& text) {
    return parsePlainNumber(text);
}

QString marketplaceNumberText(double value) {
    char buffer[64];
    // Without a precision, to_chars writes the shortest text that reads back to the same double.
    // That is far below 64 characters, so the error code needs no check. The buffer has no
    // terminating zero, hence the length from `ptr`.
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
    QString text = QString::fromLatin1(buffer, int(written.ptr - buffer));
    // Only plain whole numbers get the ending: 5 becomes "5.0". A text with an exponent such as
    // "1e+05" for 100000 stays as it is, and the letters n and i keep "nan" and "inf" from being
    // changed.
    if (!text.contains(u'.') && !text.contains(u'e') && !text.contains(u'n') && !text.contains(u'i')) {
        text += QStringLiteral(".0");
    }
    return text;
}

MarketplaceListingForm MarketplaceListingForm::of(const MarketplaceListingRecord* editing) {
    MarketplaceListingForm form;
    // No record means a new listing, so the defaults declared in the struct remain, among them
    // quantity "1" and status "active".
    if (!editing) {
        return form;
    }
    form.productId = editing->storeProductId;
    form.title = QString::fromStdString(editing->title);
    form.productName = QString::fromStdString(editing->productName);
    form.category = qtext(editing->categoryName);
    form.description = qtext(editing->description);
    form.quantity = marketplaceNumberText(editing->quantityAvailable);
    // The price may be absent, and an empty text stands for that. numbersRead accepts it, and
    // toInput turns it back into no price.
    const std::optional<double> price = marketplaceListingShownPrice(*editing);
    form.price = price ? marketplaceNumberText(*price) : QString();
    form.location = qtext(editing->locationText);
    form.status = editing->status;
    form.visibility = editing->visibility;
    form.directPurchase = editing->isDirectPurchaseEnabled;
    form.negotiable = editing->isNegotiable;
    return form;
}

void MarketplaceListingForm::chooseProduct(const std::vector<PosProduct>& catalogue,
                                           std::optional<std::string> id) {
    // The id is stored before the lookup and stays even if the catalogue lacks it; toInput then
    // still passes it on, but without a product to take codes from.
    productId = std::move(id);
    const PosProduct* product = marketplaceFindProductById(catalogue, productId);
    if (!product) {
        return;
    }
    title = productName = QString::fromStdString(product->name);
    category = QString::fromStdString(marketplaceProductCategoryLabel(*product));
    description = qtext(product->description);
    // `priceMinor` counts hundredths: 1250 becomes "12.50". QString::number writes a point
    // whatever the user's locale.
    price = QString::number(double(product->priceMinor) / 100.0, 'f', 2);
}

bool MarketplaceListingForm::numbersRead() const {
    // Tests whether a number was read, not its value, so "0" passes. A price made only of spaces
    // counts as empty.
    return marketplaceReadDecimal(quantity) && (price.trimmed().isEmpty() || marketplaceReadDecimal(price));
}

MarketplaceListingInput MarketplaceListingForm::toInput(
    const std::vector<PosProduct>& catalogue, const MarketplaceListingRecord* editing,
    const std::optional<std::string>& tenantCurrency) const {
    // Looked up again by id, so codes and unit come from the catalogue passed now, not from the
    // one chooseProduct saw. Null when no product is chosen or the id is not found.
    const PosProduct* product = marketplaceFindProductById(catalogue, productId);
    MarketplaceListingInput input;
    // A listing prefers the unit the product is sold in and falls back to its base unit.
    fillShared(input, *this, product, editing, {&PosProduct::saleUnitCode, &PosProduct::baseUnitCode},
               tenantCurrency);
    input.storeProductId = productId;
    // Depends on the id alone, so an id that is missing from this catalogue still counts as a
    // store product.
    input.sourceType = productId ? "store_product" : "freeform";
    input.locationText = plainOrNone(location);
    // An unreadable quantity would become 0 here without notice, which is why numbersRead has to
    // be asked first. An unreadable price becomes none, the same as an empty one.
    input.quantityAvailable = marketplaceReadDecimal(quantity).value_or(0);
    input.priceAmount = marketplaceReadDecimal(price);
    input.isDirectPurchaseEnabled = directPurchase;
    return input;
}

MarketplaceRequestForm MarketplaceRequestForm::of(const MarketplaceRequestRecord* editing) {
    MarketplaceRequestForm form;
    // As for listings, no record leaves the struct's defaults, here with urgency "standard" and a
    // quote requested.
    if (!editing) {
        return form;
    }
    form.productId = editing->productReferenceId;
    form.title = QString::fromStdString(editing->title);
    form.productName = QString::fromStdString(editing->productName);
    form.category = qtext(editing->categoryName);
    form.description = qtext(editing->description);
    form.quantity = marketplaceNumberText(editing->quantityRequested);
    // Tested for presence, not for zero: a stored target price of 0 is shown as "0.0", and only a
    // missing one gives an empty text.
    form.targetPrice =
        editing->targetPriceAmount ? marketplaceNumberText(*editing->targetPriceAmount) : QString();
    form.desiredLocation = qtext(editing->desiredLocationText);
    form.urgency = editing->urgency;
    form.status = editing->status;
    form.visibility = editing->visibility;
    form.negotiable = editing->isNegotiable;
    form.quoteRequested = editing->isQuoteRequested;
    return form;
}

void MarketplaceRequestForm::chooseProduct(const std::vector<PosProduct>& catalogue,
                                           std::optional<std::string> id) {
    productId = std::move(id);
    const PosProduct* product = marketplaceFindProductById(catalogue, productId);
    if (!product) {
        return;
    }
    // Replaces whatever was typed in these fields. The product's own price is not copied, so a
    // target price already entered stays.
    title = productName = QString::fromStdString(product->name);
    category = QString::fromStdString(marketplaceProductCategoryLabel(*product));
}

bool MarketplaceRequestForm::numbersRead() const {
    // The quantity is required, while the target price may be left blank; a text in it that is no
    // number makes the result false.
    return marketplaceReadDecimal(quantity) &&
           (targetPrice.trimmed().isEmpty() || marketplaceReadDecimal(targetPrice));
}

MarketplaceRequestInput MarketplaceRequestForm::toInput(
    const std::vector<PosProduct>& catalogue, const MarketplaceRequestRecord* editing,
    const std::optional<std::string>& tenantCurrency) const {
    const PosProduct* product = marketplaceFindProductById(catalogue, productId);
    MarketplaceRequestInput input;
    // A request prefers the unit the product is purchased in, then the one it is sold in; the base
    // unit is not tried.
    fillShared(input, *this, product, editing, {&PosProduct::purchaseUnitCode, &PosProduct::saleUnitCode},
               tenantCurrency);
    input.productReferenceId = productId;
    input.desiredLocationText = plainOrNone(desiredLocation);
    // Follows the same rule as a listing: 0 for an unreadable quantity, no value for an empty or
    // unreadable target price.
    input.quantityRequested = marketplaceReadDecimal(quantity).value_or(0);
    input.targetPriceAmount = marketplaceReadDecimal(targetPrice);
    input.urgency = urgency;
    input.isQuoteRequested = quoteRequested;
    return input;
}

}  // namespace nelvo

/*
 * Turns an opened product, or none, into the texts, rows and flags of a form and keeps them
 * consistent while they are edited. The constructor fills everything once. Later edits mostly
 * change a list or flag, call rebuild so the form shows it, and then markDirty, which drops server
 * messages and reports the first change. Barcodes are held twice, as typed text and as structured
 * drafts, and a method that changes one brings the other along. product_ is the baseline that
 * saves and snapshots replace, while inputs_.product stays the product as opened.
 */
#include "features/products/presentation/product_editor/product_editor_state.h"

#include "core/format/typed_number.h"

#include "core/money/money_minor.h"
#include "features/products/domain/product_editor_text.h"
#include "features/products/presentation/product_editor/product_editor_barcodes.h"
#include "l10n/localized_content.h"

#include <algorithm>
#include <set>

namespace nelvo::product_editor {
namespace {

// A missing key and a value that is not a string both read as empty text, so a null "featured"
// entry falls through to the thumbnail in the constructor.
std::string mediaText(const JsonObject& media, std::string_view key) {
    const Json* value = media.find(key);
    return value && value->is_string() ? value->get<std::string>() : std::string();
}

// Localized descriptions sit inside the attributes JSON, not in a map of their own like localized
// names. They are converted here so that both reach LocalizedTextDraft::fromMap in the same form.
TextMap descriptionTranslations(const JsonObject& attributes) {
    TextMap map;
    for (const auto& [language, text] : localizedDescriptionFromAttributes(attributes.json())) {
        map.set(language.toStdString(), text.toStdString());
    }
    return map;
}

// Builds one selector's list for categories and tax profiles alike. With given ids "7", "7" and ""
// and a selection of "9", the first "7" is kept, the repeat and the blank are dropped, and a
// record for "9" is appended last. The placeholder callback runs only when neither the list nor
// `own` can supply the selected record.
template <typename Record, typename Placeholder>
std::vector<Record> optionsWithSelection(const std::vector<Record>& given,
                                         const std::optional<std::string>& selected,
                                         const std::optional<Record>& own, Placeholder placeholder) {
    std::vector<Record> options;
    std::set<std::string> taken;
    for (const Record& record : given) {
        const std::optional<std::string> id = trimOrNull(record.id);
        // insert reports false in `second` for an id already seen, so the first record with an id
        // wins and the given order is kept.
        if (!id || !taken.insert(*id).second) {
            continue;
        }
        Record copy = record;
        copy.id = *id;
        options.push_back(std::move(copy));
    }
    const std::optional<std::string> selection = normalizedId(selected);
    if (!selection || taken.count(*selection)) {
        return options;
    }
    // The product's own record describes the selection only while the ids still match. Once the
    // user has picked something else, its name would label the wrong id.
    if (own && trimOrNull(own->id) == selection) {
        Record copy = *own;
        copy.id = *selection;
        options.push_back(std::move(copy));
    } else {
        options.push_back(placeholder(*selection));
    }
    return options;
}

// Compares pointers, not contents, so two rows with equal fields stay distinct. An item that is
// not in the list leaves it unchanged.
template <typename T>
void removeFrom(std::vector<std::shared_ptr<T>>& list, const std::shared_ptr<T>& item) {
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

}  // namespace

// inputs_ is declared before product_, so it is initialised first and product_ copies from the
// member. The parameter has already been moved from by then. Swapping the two declarations would
// make product_ read an unset member.
ProductEditorState::ProductEditorState(ProductEditorInputs inputs)
    : inputs_(std::move(inputs)), product_(inputs_.product) {
    if (product_) {
        productId_ = product_->id;
    }
    // A null p means a new product, and every text then takes its default. Required numbers start
    // at zero, while optional ones such as the compare-at price start blank, which keeps "not set"
    // apart from zero.
    const PosProduct* p = product_ ? &*product_ : nullptr;
    name = p ? p->name : "";
    sku = p ? p->sku.value_or("") : "";
    description = p ? p->description.value_or("") : "";
    brand = p ? p->brandName.value_or("") : "";
    price = p ? moneyText(p->priceMinor) : "0.00";
    compareAtPrice = p ? optionalMoneyText(p->compareAtPriceMinor) : "";
    cost = p ? moneyText(p->costMinor) : "0.00";
    stockOnHand = p ? numText(p->stockOnHand) : "0";
    stockThresholdLow = p ? numText(p->stockThresholdLow) : "0";
    stockThresholdHigh = p ? optionalNumText(p->stockThresholdHigh) : "";
    quantityPrecision = p ? std::to_string(p->quantityPrecision) : "0";
    categoryName = p && p->category ? p->category->name : "";
    if (p) {
        featuredImage.url = mediaText(p->media, "featured");
        if (featuredImage.url.empty()) {
            featuredImage.url = mediaText(p->media, "thumbnail");
        }
        if (const Json* gallery = p->media.find("gallery"); gallery && gallery->is_array()) {
            for (const Json& entry : *gallery) {
                if (entry.is_string()) {
                    // pickedBytes stays unset because this image already has its URL and no upload
                    // is waiting. Gallery entries that are not strings are skipped.
                    galleryImages.push_back(
                        std::make_shared<MediaSlot>(MediaSlot{entry.get<std::string>(), {}}));
                }
            }
        }
    }
    // name and description serve as the second argument here and below, so both must be filled
    // before these lines.
    localizedName = LocalizedTextDraft::fromMap(p ? p->localizedName : TextMap{}, name);
    localizedDescription =
        LocalizedTextDraft::fromMap(p ? descriptionTranslations(p->attributes) : TextMap{}, description);
    if (p && p->category) {
        categoryLocalizedName = LocalizedTextDraft::fromMap(p->category->localizedName, p->category->name);
    }
    categoryId = p ? normalizedId(p->categoryId) : std::nullopt;
    taxProfileId = p ? normalizedId(p->taxProfileId) : std::nullopt;
    // For a new product the flags keep their initial values from the class: active, sellable and
    // tracked, but not customizable.
    if (p) {
        isActive = p->isActive;
        isSellable = p->isSellable;
        trackInventory = p->trackInventory;
        isCustomizable = p->isCustomizable;
        for (const PosUnit& unit : p->units) {
            units.push_back(std::make_shared<UnitDraft>(UnitDraft::fromUnit(unit)));
        }
        for (const PosVariant& variant : p->variants) {
            variants.push_back(std::make_shared<VariantDraft>(VariantDraft::fromVariant(variant)));
        }
        for (const PosModifierGroup& group : p->modifierGroups) {
            modifierGroups.push_back(
                std::make_shared<ModifierGroupDraft>(ModifierGroupDraft::fromGroup(group)));
        }
        expiryDate = p->expiryDate;
        for (const PosImportantDate& date : p->importantDates) {
            importantDates.push_back(
                std::make_shared<ImportantDateDraft>(ImportantDateDraft::fromModel(date)));
        }
    }
    barcodeDrafts = barcodeDraftsOf(product_);
    barcode = barcodeText(barcodeDrafts);
    // The form holds at least one unit row. A new product, or one that came without units, gets
    // the primary unit, and removeUnit refuses to take the last row away.
    if (units.empty()) {
        units.push_back(std::make_shared<UnitDraft>(UnitDraft::primary()));
    }
}

// New choices are not an edit, so nothing becomes dirty. The current selections stay too, because
// the option lists are computed from inputs_ on each call and add a selection that the new lists
// lack.
void ProductEditorState::setChoices(std::vector<PosCategory> categories,
                                    std::vector<PosTaxProfile> taxProfiles) {
    inputs_.categories = std::move(categories);
    inputs_.taxProfiles = std::move(taxProfiles);
    rebuild();
}

void ProductEditorState::rebuild() {
    if (onRebuild) {
        onRebuild();
    }
}

// Runs on every keystroke, so it rebuilds only when something visible changed. The first edit sets
// dirty_, tells the listener and rebuilds once; the next edit without server messages does
// nothing. If a failed save then brings messages, the following edit clears them and rebuilds
// without telling the listener again.
void ProductEditorState::markDirty() {
    bool changed = false;
    if (!fieldErrors_.empty()) {
        fieldErrors_.clear();
        changed = true;
    }
    if (!dirty_) {
        // Set before the callback runs, so a listener that asks dirty() gets true and a nested
        // markDirty does not report a second time.
        dirty_ = true;
        changed = true;
        if (onDirtyChanged) {
            onDirtyChanged(true);
        }
    }
    if (changed) {
        rebuild();
    }
}

// The listener is told even when the state was already unchanged. Server messages stay and no
// rebuild is asked for here.
void ProductEditorState::markSaved() {
    dirty_ = false;
    if (onDirtyChanged) {
        onDirtyChanged(false);
    }
}

void ProductEditorState::setUnitRole(const std::shared_ptr<UnitDraft>& unit, UnitRole role, bool selected) {
    // Returns a reference to the member that stands for the role, so the same lambda both clears
    // and sets it. The purchase case leaves the switch and uses the final return, which gives
    // every path a result.
    const auto flag = [role](UnitDraft& draft) -> bool& {
        switch (role) {
            case UnitRole::base:
                return draft.isBaseUnit;
            case UnitRole::sale:
                return draft.isSaleUnit;
            case UnitRole::purchase:
                break;
        }
        return draft.isPurchaseUnit;
    };
    // Deselecting touches this unit alone, so a role can end up with no unit at all.
    if (selected) {
        for (const auto& other : units) {
            flag(*other) = false;
        }
    }
    // Must follow the loop, which clears the flag on `unit` as well.
    flag(*unit) = selected;
    // The rebuild is asked for separately because markDirty skips it once the form is dirty and
    // free of messages. The first such edit can therefore call onRebuild twice.
    rebuild();
    markDirty();
}

void ProductEditorState::setDefaultVariant(const std::shared_ptr<VariantDraft>& variant, bool selected) {
    if (selected) {
        for (const auto& other : variants) {
            other->isDefault = false;
        }
    }
    variant->isDefault = selected;
    rebuild();
    markDirty();
}

void ProductEditorState::addUnit() {
    units.push_back(std::make_shared<UnitDraft>());
    rebuild();
    markDirty();
}

void ProductEditorState::addVariant() {
    auto variant = std::make_shared<VariantDraft>();
    // Read before the push, since afterwards the list is never empty and no variant would become
    // the default.
    variant->isDefault = variants.empty();
    variants.push_back(std::move(variant));
    rebuild();
    markDirty();
}

void ProductEditorState::addGroup() {
    modifierGroups.push_back(std::make_shared<ModifierGroupDraft>());
    rebuild();
    markDirty();
}

void ProductEditorState::removeUnit(const std::shared_ptr<UnitDraft>& unit) {
    // The last unit stays, and the refused call neither rebuilds nor marks the form dirty.
    if (units.size() <= 1) {
        return;
    }
    removeFrom(units, unit);
    rebuild();
    markDirty();
}

// When the default variant goes, no other variant takes its place. Emptying the list makes the
// next added variant the default again.
void ProductEditorState::removeVariant(const std::shared_ptr<VariantDraft>& variant) {
    removeFrom(variants, variant);
    rebuild();
    markDirty();
}

void ProductEditorState::removeGroup(const std::shared_ptr<ModifierGroupDraft>& group) {
    removeFrom(modifierGroups, group);
    rebuild();
    markDirty();
}

void ProductEditorState::addImportantDate() {
    importantDates.push_back(std::make_shared<ImportantDateDraft>());
    rebuild();
}

void ProductEditorState::removeImportantDate(std::size_t index) {
    // An index past the end is ignored without marking the form dirty, which also covers an empty
    // list.
    if (index >= importantDates.size()) {
        return;
    }
    importantDates.erase(importantDates.begin() + static_cast<std::ptrdiff_t>(index));
    rebuild();
    markDirty();
}

void ProductEditorState::addGalleryEntry() {
    galleryImages.push_back(std::make_shared<MediaSlot>());
    rebuild();
    markDirty();
}

void ProductEditorState::removeGalleryEntry(std::size_t index) {
    if (index >= galleryImages.size()) {
        return;
    }
    galleryImages.erase(galleryImages.begin() + static_cast<std::ptrdiff_t>(index));
    rebuild();
    markDirty();
}

// The current snapshot's category comes first because a save may have changed it. The product as
// opened is the fallback when the snapshot carries no category record, so the selector can still
// show a real name.
std::vector<PosCategory> ProductEditorState::categoryOptions(const std::string& unavailableName) const {
    std::optional<PosCategory> own;
    if (product_ && product_->category) {
        own = product_->category;
    } else if (inputs_.product && inputs_.product->category) {
        own = inputs_.product->category;
    }
    return optionsWithSelection(inputs_.categories, categoryId, own, [&](const std::string& id) {
        PosCategory placeholder;
        placeholder.id = id;
        placeholder.name = unavailableName;
        return placeholder;
    });
}

std::vector<PosTaxProfile> ProductEditorState::taxProfileOptions(const std::string& unavailableName) const {
    std::optional<PosTaxProfile> own;
    if (product_ && product_->taxProfile) {
        own = product_->taxProfile;
    } else if (inputs_.product && inputs_.product->taxProfile) {
        own = inputs_.product->taxProfile;
    }
    return optionsWithSelection(inputs_.taxProfiles, taxProfileId, own, [&](const std::string& id) {
        PosTaxProfile placeholder;
        placeholder.id = id;
        // The tax profile placeholder also gets a fixed code, while its name is the caller's text
        // as for categories.
        placeholder.code = "unavailable";
        placeholder.name = unavailableName;
        return placeholder;
    });
}

void ProductEditorState::setCategoryId(const std::optional<std::string>& id) {
    // Normalised as in the constructor, so a selection has the same form whether it was loaded or
    // picked.
    categoryId = normalizedId(id);
    rebuild();
    markDirty();
}

void ProductEditorState::setTaxProfileId(const std::optional<std::string>& id) {
    taxProfileId = normalizedId(id);
    rebuild();
    markDirty();
}

std::optional<std::string> ProductEditorState::fieldError(const std::string& key) const {
    auto it = fieldErrors_.find(key);
    return it == fieldErrors_.end() ? std::nullopt : std::optional<std::string>(it->second);
}

// The text is not written back from the drafts, because that would change the field under the
// cursor while the user is still typing.
void ProductEditorState::setBarcodeText(const std::string& text) {
    barcode = text;
    barcodeDrafts = replaceBarcodeDrafts(barcodeDrafts, parseBarcodeValues(text), barcodeOwnerId());
    markDirty();
}

void ProductEditorState::addScannedBarcodes(const std::vector<std::string>& codes) {
    if (codes.empty()) {
        return;
    }
    barcodeDrafts = addBarcodeValues(barcodeDrafts, codes, barcodeOwnerId());
    barcode = barcodeText(barcodeDrafts);
    markDirty();
}

namespace {

// Text that does not read as money counts as 0, so a half-typed price still yields a usable draft
// product.
std::int64_t textToMinor(const std::string& text) {
    const std::optional<MoneyMinor> parsed = readPlainMoney(QString::fromStdString(text));
    return parsed ? parsed->amountMinor() : 0;
}

}  // namespace

void ProductEditorState::setPrimaryBarcode(std::size_t index) {
    if (index >= barcodeDrafts.size()) {
        return;
    }
    const PosBarcode chosen = barcodeDrafts[index];
    // Rows are matched by five fields and not by index. If rows 0 and 2 share code and context,
    // choosing row 2 makes both primary and row 1 loses the role; the same code with another
    // unitCode loses it too.
    for (PosBarcode& draft : barcodeDrafts) {
        draft.isPrimary = draft.barcode == chosen.barcode && draft.contextType == chosen.contextType &&
                          draft.unitCode == chosen.unitCode && draft.variantKey == chosen.variantKey &&
                          draft.packagingLevelId == chosen.packagingLevelId;
    }
    barcode = barcodeText(barcodeDrafts);
    markDirty();
}

void ProductEditorState::removeBarcodeDraft(std::size_t index) {
    if (index >= barcodeDrafts.size()) {
        return;
    }
    // The remaining drafts keep their isPrimary flags as they are, even when the removed one was
    // primary.
    barcodeDrafts.erase(barcodeDrafts.begin() + static_cast<std::ptrdiff_t>(index));
    barcode = barcodeText(barcodeDrafts);
    markDirty();
}

void ProductEditorState::stageBarcode(Json fields) {
    if (!fields.is_object()) {
        return;
    }
    // Overwrites whatever the dialog sent under this key, with an empty string when there is no
    // "barcode", and must happen before fromApi reads the object.
    fields["normalized_barcode"] = fields.value("barcode", Json(""));
    barcodeDrafts.push_back(PosBarcode::fromApi(fields));
    barcode = barcodeText(barcodeDrafts);
    markDirty();
}

PosProduct ProductEditorState::draftProductContext(const std::string& placeholderName) const {
    // A saved product is returned as the last snapshot, without the edits still waiting in the
    // form.
    if (saved()) {
        return *product_;
    }
    PosProduct draft;
    // The draft has a non-empty id, yet saved() stays false because it looks at product_ and not
    // at this result.
    draft.id = "draft-product";
    draft.storeId = inputs_.storeId;
    draft.categoryId = categoryId;
    draft.taxProfileId = taxProfileId;
    draft.sourceType = "store_native";
    draft.name = trimOrNull(name).value_or(placeholderName);
    draft.priceMinor = textToMinor(price);
    draft.costMinor = textToMinor(cost);
    draft.stockOnHand = doubleValue(stockOnHand);
    draft.stockThresholdLow = 0;
    draft.quantityPrecision = 0;
    draft.trackInventory = false;
    draft.isCustomizable = false;
    draft.isSellable = true;
    draft.isActive = true;
    draft.costVisible = true;
    // Rows go through their payload and fromApi, so callers see units and variants in the shape
    // that parsed service data has.
    for (const auto& unit : units) {
        draft.units.push_back(PosUnit::fromApi(unit->toPayload()));
    }
    for (const auto& variant : variants) {
        // A variant that gives no payload is left out, so positions in the draft need not match
        // those in the form's list.
        if (std::optional<Json> payload = variant->toPayload(trackInventory)) {
            draft.variants.push_back(PosVariant::fromApi(*payload));
        }
    }
    return draft;
}

std::optional<std::string> ProductEditorState::barcodeOwnerId() const {
    return product_ && !product_->id.empty() ? std::optional<std::string>(product_->id) : std::nullopt;
}

// An empty id does not overwrite productId_, so an id learned earlier survives. The fields,
// barcode drafts and dirty flag are untouched.
void ProductEditorState::adoptSavedProduct(const PosProduct& saved) {
    product_ = saved;
    if (!saved.id.empty()) {
        productId_ = saved.id;
    }
}

// Only the barcodes are reloaded; the other fields keep what the user typed, and dirty_ and
// productId_ stay. Barcode drafts are replaced as a whole, so staged ones that the snapshot lacks
// are gone.
void ProductEditorState::replaceProductSnapshot(const PosProduct& product) {
    product_ = product;
    barcodeDrafts = barcodeDraftsOf(product_);
    barcode = barcodeText(barcodeDrafts);
    rebuild();
}

}  // namespace nelvo::product_editor

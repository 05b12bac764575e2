#pragma once

#include "core/json/json.h"
#include "features/products/domain/pos_barcode.h"
#include "features/products/domain/pos_category.h"
#include "features/products/domain/pos_product.h"
#include "features/products/domain/pos_tax_profile.h"
#include "features/products/presentation/product_editor/product_editor_drafts.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace nelvo::product_editor {

// What the editor is opened with; never changed while it is open.
struct ProductEditorInputs {
    std::string storeId{};
    std::vector<PosCategory> categories{};
    std::vector<PosTaxProfile> taxProfiles{};
    // None: a new product.
    std::optional<PosProduct> product{};
    // The decimals prices are typed in: those the store's currency is charged with.
    int moneyDecimals = 2;
};

enum class ProductEditorTab { details, barcodes, packaging };
enum class UnitRole { base, sale, purchase };

// An image of the product: the URL it has on the service, or the name of a file picked on this
// device with the bytes that still wait for their upload.
struct MediaSlot {
    std::string url{};
    std::optional<std::string> pickedBytes{};
};

// Everything the product editor holds while it is open, without any widget: the texts of its
// fields, its rows, its flags, the server's messages and whether anything changed. Fields are
// plain members the form writes into; edits report themselves through markDirty.
class ProductEditorState {
public:
    explicit ProductEditorState(ProductEditorInputs inputs);

    const ProductEditorInputs& inputs() const { return inputs_; }
    // The selectors' lists arrived or changed while the form is open.
    void setChoices(std::vector<PosCategory> categories, std::vector<PosTaxProfile> taxProfiles);
    bool creating() const { return !inputs_.product.has_value(); }

    // The form changed: the server's messages go, and the first change of an editing episode is
    // told to `onDirtyChanged`.
    void markDirty();
    // After a successful save: the next change starts a new episode.
    void markSaved();
    bool dirty() const { return dirty_; }
    std::function<void(bool dirty)> onDirtyChanged;
    // The form must show the state again (server messages gone, a flag turned).
    std::function<void()> onRebuild;

    // Takes `role` from every other unit when `selected`, then sets it on `unit`.
    void setUnitRole(const std::shared_ptr<UnitDraft>& unit, UnitRole role, bool selected);
    // At most one default variant; deselecting leaves none.
    void setDefaultVariant(const std::shared_ptr<VariantDraft>& variant, bool selected);
    void addUnit();
    // The first variant added to an empty list is the default.
    void addVariant();
    void addGroup();
    void removeUnit(const std::shared_ptr<UnitDraft>& unit);
    void removeVariant(const std::shared_ptr<VariantDraft>& variant);
    void removeGroup(const std::shared_ptr<ModifierGroupDraft>& group);
    void addImportantDate();
    void removeImportantDate(std::size_t index);
    void addGalleryEntry();
    void removeGalleryEntry(std::size_t index);
    // The choices the selectors offer: the given lists without blank or repeated ids, plus the
    // current selection when they lack it (the product's own record, else a placeholder named
    // `unavailableName`).
    std::vector<PosCategory> categoryOptions(const std::string& unavailableName) const;
    std::vector<PosTaxProfile> taxProfileOptions(const std::string& unavailableName) const;
    void setCategoryId(const std::optional<std::string>& id);
    void setTaxProfileId(const std::optional<std::string>& id);

    // The server's message for a form key ("price", "name", ...), none when there is none.
    std::optional<std::string> fieldError(const std::string& key) const;
    const std::map<std::string, std::string>& fieldErrors() const { return fieldErrors_; }
    void setFieldErrors(std::map<std::string, std::string> errors) { fieldErrors_ = std::move(errors); }
    void clearFieldErrors() { fieldErrors_.clear(); }

    // The product the next save starts from: the last saved one, else the one opened.
    const std::optional<PosProduct>& product() const { return product_; }
    // The id the next save sends to; none until the product exists on the service.
    const std::optional<std::string>& productId() const { return productId_; }
    // A save reached the service: later saves update that product.
    void adoptSavedProduct(const PosProduct& saved);
    // The snapshot after a save or a barcode change; the barcode rows follow it.
    void replaceProductSnapshot(const PosProduct& product);

    // The barcode field as typed: the drafts follow it, the text stays as it is.
    void setBarcodeText(const std::string& text);
    // Codes from the camera join the live ones; the text is written anew.
    void addScannedBarcodes(const std::vector<std::string>& codes);
    // The draft and every draft for the same code and context take the primary role; the others
    // lose it. The service learns it with the next save.
    void setPrimaryBarcode(std::size_t index);
    void removeBarcodeDraft(std::size_t index);
    // A code from the add dialog, staged until the first save.
    void stageBarcode(Json fields);
    // The product exists on the service: its barcodes and packaging change there at once.
    bool saved() const { return product_.has_value() && !product_->id.empty(); }
    // The saved product, else a stand-in built from the form for the barcode dialogs and cards.
    PosProduct draftProductContext(const std::string& placeholderName) const;

    // One server action at a time per tab.
    bool barcodeActionRunning = false;
    bool packagingActionRunning = false;
    // An online image search runs: its button takes no second press.
    bool searchingMedia = false;

    bool saving = false;
    ProductEditorTab tab = ProductEditorTab::details;

    std::string name, sku, description, brand;
    std::string price, compareAtPrice, cost;
    std::string stockOnHand, stockThresholdLow, stockThresholdHigh, quantityPrecision;
    std::string barcode, categoryName;
    LocalizedTextDraft localizedName, localizedDescription, categoryLocalizedName;
    MediaSlot featuredImage;
    std::vector<std::shared_ptr<MediaSlot>> galleryImages;
    std::optional<std::string> categoryId, taxProfileId;
    bool isActive = true, isSellable = true, trackInventory = true, isCustomizable = false;
    std::vector<std::shared_ptr<UnitDraft>> units;
    std::vector<std::shared_ptr<VariantDraft>> variants;
    std::vector<std::shared_ptr<ModifierGroupDraft>> modifierGroups;
    std::vector<PosBarcode> barcodeDrafts;
    std::vector<std::shared_ptr<ImportantDateDraft>> importantDates;
    std::optional<DateTime> expiryDate;

private:
    void rebuild();
    std::optional<std::string> barcodeOwnerId() const;

    ProductEditorInputs inputs_;
    std::optional<PosProduct> product_;
    std::optional<std::string> productId_;
    std::map<std::string, std::string> fieldErrors_;
    bool dirty_ = false;
};

}  // namespace nelvo::product_editor

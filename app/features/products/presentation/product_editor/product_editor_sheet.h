#pragma once

#include "design_system/controls/date_picker_field.h"
#include "features/products/domain/pos_packaging_level.h"
#include "features/products/presentation/product_editor/product_editor_save.h"
#include "features/products/presentation/product_editor/product_editor_state.h"
#include "features/products/presentation/product_editor/product_media_rules.h"
#include "features/products/presentation/product_editor/product_name_suggestions.h"

#include <QPointer>
#include <QUrl>
#include <QWidget>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QVBoxLayout;

namespace nelvo {

struct CatalogImportSheetInputs;
struct PosBarcodeGenerationRule;
class FormattedNumberField;
class GroupCard;
class ImportantDateRow;
class MediaPreviewTile;
class PosThumbnailCache;
class NelvoDropdown;
class NelvoInputFrame;
class ProviderContainer;
class UnitRow;
class VariantRow;

// The barcode and packaging tabs' calls: each server action answers the product as read back.
struct ProductEditorCodePorts {
    std::function<QCoro::Task<PosProduct>(std::string barcodeId, std::string productId, bool deactivateOnly)>
        archiveBarcode;
    std::function<QCoro::Task<PosProduct>(Json body, std::string productId)> createBarcode;
    std::function<QCoro::Task<PosProduct>(Json body, std::string productId)> generateBarcode;
    std::function<QCoro::Task<PosProduct>(Json body, std::string productId)> createPackagingLevel;
    std::function<QCoro::Task<PosProduct>(std::string levelId, Json body, std::string productId)>
        updatePackagingLevel;
    // The store's generation rules as last read; empty while none are known.
    std::function<std::vector<PosBarcodeGenerationRule>()> generationRules;
    std::function<QCoro::Task<std::optional<Json>>(QWidget*, PosProduct)> createBarcodeDialog;
    std::function<QCoro::Task<std::optional<Json>>(QWidget*, PosProduct,
                                                   std::vector<PosBarcodeGenerationRule>)>
        generateBarcodeDialog;
    std::function<QCoro::Task<std::optional<Json>>(QWidget*, PosProduct, std::optional<PosPackagingLevel>)>
        packagingLevelDialog;
    // The label sheet for a saved product; the action is left out while none is given.
    std::function<void(QWidget*, const PosProduct&)> printLabel;
};

// What the editor is opened with besides the product: how it saves and whom it tells.
struct ProductEditorSheetHooks {
    product_editor::ProductEditorSavePorts ports;
    // Its own title row with a save button (the sale screen's sheet); the editor page has its own.
    bool showHeader = true;
    std::function<void(bool dirty)> onDirtyChanged;
    // Told when a save starts and when it ends.
    std::function<void(bool saving)> onSavingChanged;
    // Given the save operation once the form is shown, for a save button outside the form.
    std::function<void(std::function<void()> save)> onRegisterSave;
    // Runs after a successful save instead of closing.
    std::function<QCoro::Task<void>(PosProduct saved)> onSaved;
    // Failures without field messages; default: nothing (tests), the application passes its handler.
    std::function<void(std::exception_ptr)> handleError;
    // Replaces the date picker of the date fields (tests).
    DatePickerField::Picker pickDate;
    ProductEditorCodePorts codes;
    // Looks a new product's typed name up; no suggestions while none is given.
    ProductNameSearchPorts nameSearch;
    OneShotTimerFactory timers;
    // The catalogue import sheet for a chosen catalogue hit: true when a product was imported.
    std::function<QCoro::Task<bool>(QWidget* sheet, CatalogImportSheetInputs inputs)> openCatalogImport;
    // After such an import; default: the sheet asks to close with true.
    std::function<void()> onImported;
    // The camera scanner for the barcode field: the codes it read (bulk: every distinct one).
    std::function<QCoro::Task<std::vector<std::string>>(QWidget* sheet, bool bulk)> scanBarcodes;
    // The online image search; the Search button tells nothing is found while none is given.
    product_editor::ProductMediaSearchPorts mediaSearch;
    // The choice among found images; default: the selection sheet. None: dismissed.
    std::function<QCoro::Task<std::optional<std::vector<product_editor::MediaCandidate>>>(
        QWidget* sheet, std::vector<product_editor::MediaCandidate> offered)>
        chooseMedia;
    // The file dialog asked for one image: its path, none when cancelled. The upload buttons do
    // nothing while none is given.
    std::function<QCoro::Task<std::optional<QString>>(QWidget* sheet)> pickImageFile;
    // Service media paths of the previews are resolved against it.
    QUrl serviceBaseUrl;
};

// The one form that creates or edits a product: flags, tabs, and on the details tab the identity,
// media, pricing and stock, dates, units, variants and modifier groups. It shows and forwards; the
// state, the payload and the save live in product_editor/.
class ProductEditorSheet final : public QWidget {
    Q_OBJECT

public:
    ProductEditorSheet(product_editor::ProductEditorInputs inputs, ProductEditorSheetHooks hooks,
                       QWidget* parent = nullptr);
    ~ProductEditorSheet() override;

    void save();
    product_editor::ProductEditorState& state() { return *state_; }
    bool validateForm();

signals:
    // After a save when no `onSaved` was given: the sheet's route closes with true.
    void closeRequested(bool saved);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildHeader(QVBoxLayout* column);
    QWidget* buildFlags();
    QWidget* buildTabs();
    QWidget* buildDetails();
    QWidget* buildIdentity();
    QWidget* buildMedia();
    QWidget* buildPricing();
    QWidget* buildDates();
    QWidget* buildUnits();
    QWidget* buildVariants();
    QWidget* buildGroups();
    void buildBusyLayer();
    void refresh();
    void refreshSelectors();
    void refreshDates();
    void clearShownServerMessages();
    void scanBarcodes(bool bulk);
    QWidget* buildCodesTab(const QString& objectName, QVBoxLayout** host);
    void refreshCodeTabs();
    void refreshBarcodeTab();
    void refreshPackagingTab();
    void runCodeAction(bool packaging, QCoro::Task<PosProduct> action, QString message);
    void addBarcode();
    void generateBarcode();
    void editPackagingLevel(std::optional<PosPackagingLevel> level);
    QWidget* buildNameSuggestions(QWidget* parent);
    void refreshNameSuggestions();
    void useCatalogueHit(const CatalogProductSnapshot& hit);
    void useWebHit(const ExternalProductSuggestion& hit);
    void refreshMedia();
    // None: the featured image.
    void pickMediaFile(std::shared_ptr<product_editor::MediaSlot> slot);
    // The frame opens for picked bytes alone; the other tiles only for an address.
    void previewMedia(const product_editor::MediaSlot& slot, bool opensForBytes);
    void searchMediaOnline();
    static QCoro::Task<void> runMediaSearch(QPointer<ProductEditorSheet> self, std::string barcode,
                                            std::string name);

    std::shared_ptr<product_editor::ProductEditorState> state_;
    ProductEditorSheetHooks hooks_;

    QWidget* content_ = nullptr;
    QPushButton* headerSave_ = nullptr;
    std::vector<std::pair<QPushButton*, bool product_editor::ProductEditorState::*>> flagChips_;
    std::vector<QPushButton*> tabChips_;
    // Details, barcodes, packaging.
    std::array<QWidget*, 3> tabs_{};
    NelvoInputFrame* name_ = nullptr;
    NelvoDropdown* category_ = nullptr;
    QLabel* categoryError_ = nullptr;
    NelvoDropdown* taxProfile_ = nullptr;
    QLabel* taxProfileError_ = nullptr;
    NelvoInputFrame* categoryName_ = nullptr;
    QWidget* categoryTranslations_ = nullptr;
    NelvoInputFrame* barcode_ = nullptr;
    QLabel* mediaError_ = nullptr;
    PosThumbnailCache* mediaImages_ = nullptr;
    MediaPreviewTile* featuredBox_ = nullptr;
    MediaPreviewTile* featuredTile_ = nullptr;
    QPushButton* mediaSearch_ = nullptr;
    QWidget* mediaSearchRing_ = nullptr;
    QLabel* galleryLabel_ = nullptr;
    QVBoxLayout* galleryRows_ = nullptr;
    std::map<const product_editor::MediaSlot*, QPointer<QWidget>> galleryCards_;
    std::vector<std::pair<FormattedNumberField*, std::string>> numberFields_;
    NelvoInputFrame* quantityPrecision_ = nullptr;
    DatePickerField* expiry_ = nullptr;
    QVBoxLayout* datesRows_ = nullptr;
    QVBoxLayout* unitRows_ = nullptr;
    QVBoxLayout* variantRows_ = nullptr;
    QVBoxLayout* groupRows_ = nullptr;
    std::map<const product_editor::UnitDraft*, QPointer<UnitRow>> unitCards_;
    std::map<const product_editor::VariantDraft*, QPointer<VariantRow>> variantCards_;
    std::map<const product_editor::ModifierGroupDraft*, QPointer<GroupCard>> groupCards_;
    std::map<const product_editor::ImportantDateDraft*, QPointer<ImportantDateRow>> dateRows_;
    std::map<std::string, std::string> shownServerMessages_;
    ProductNameSuggestions* suggestions_ = nullptr;
    QWidget* suggestionsHost_ = nullptr;
    QVBoxLayout* barcodeTab_ = nullptr;
    QVBoxLayout* packagingTab_ = nullptr;
    std::optional<std::string> shownBarcodeTab_;
    std::optional<std::string> shownPackagingTab_;
    QWidget* busy_ = nullptr;
    bool refreshing_ = false;
    bool shownSaving_ = false;
};

// The editor in a modal bottom sheet over `context`'s window, with its own header: true after a
// save, false when it was dismissed.
QCoro::Task<bool> showProductEditorSheet(QWidget* context, product_editor::ProductEditorInputs inputs,
                                         ProductEditorSheetHooks hooks);

// The barcode repository, the generation rules, the barcode dialogs and the label sheet.
ProductEditorCodePorts productEditorCodePorts(ProviderContainer* container);

// The outside image search through the sale repository.
product_editor::ProductMediaSearchPorts productMediaSearchPorts(ProviderContainer* container);

// The application's open-image dialog.
std::function<QCoro::Task<std::optional<QString>>(QWidget*)> productImageFilePicker(
    ProviderContainer* container);

// The sale data layer behind a save: `PosRepository::saveProduct`, media upload and refresh, the
// product providers and the open cart.
product_editor::ProductEditorSavePorts productEditorSavePorts(ProviderContainer* container);

}  // namespace nelvo

#pragma once

#include "features/products/domain/pos_tax_profile.h"
#include "features/products/domain/tax_profile_rules.h"
#include "features/products/presentation/controllers/tax_profile_editor_controller.h"
#include "features/products/presentation/products_sheet_frame.h"

#include <QCoroTask>

#include <optional>
#include <string>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace nelvo {

class AppLocalizations;
class ProviderContainer;

// The form that creates a store's tax profile or edits one: code, name, type, rate, inclusive,
// default, active and the fiscal terminal's rate it maps to, with a live preview of an item priced
// at 100.00. A valid save writes the profile to the service and closes with it.
class TaxProfileEditorSheet final : public ProductsSheet {
    Q_OBJECT
public:
    TaxProfileEditorSheet(ProviderContainer* container, std::string storeId,
                          std::optional<PosTaxProfile> profile, QWidget* parent);

    // The profile the service answered after a save; none while not saved.
    const std::optional<PosTaxProfile>& saved() const { return saved_; }
    void save();
    bool isSaving() const { return saving_; }

    QLineEdit* nameField() const { return name_; }
    QLineEdit* codeField() const { return code_; }
    QLineEdit* rateField() const { return rate_; }
    QComboBox* typePicker() const { return type_; }
    QCheckBox* inclusiveSwitch() const { return inclusive_; }
    QCheckBox* defaultSwitch() const { return default_; }
    QCheckBox* activeSwitch() const { return active_; }
    QComboBox* fiscalRatePicker() const { return fiscal_; }
    QPushButton* saveButton() const { return saveButton_; }
    // The messages under the fields after a save was tried ("" for none).
    QString nameError() const;
    QString codeError() const;
    QString rateError() const;
    // The preview card's texts: base price, tax label, tax, total.
    TaxPreview preview() const;
    // The rate as typed, in the plain form (the language's marks read as every number field reads
    // them).
    QString typedRate() const;
    TaxProfileDraft draft() const;

private:
    void buildIdentity(const AppLocalizations& t, const TaxProfileFormStart& start, QWidget* form,
                       QVBoxLayout* column);
    void buildCalculation(const AppLocalizations& t, const TaxProfileFormStart& start, QWidget* form,
                          QVBoxLayout* column);
    QWidget* buildFiscalBox(QWidget* form);
    void buildProfileSettings(const AppLocalizations& t, const TaxProfileFormStart& start, QWidget* form,
                              QVBoxLayout* column);
    QWidget* buildPreviewCard(const AppLocalizations& t, QWidget* form);
    void buildSaveButton(const AppLocalizations& t, const TaxProfileFormStart& start, QWidget* form,
                         QVBoxLayout* column);
    QCoro::Task<void> runSave(Json payload);
    void updatePreview();
    void renderFiscalRates();
    bool validate();

    TaxProfileEditorController controller_;
    std::string storeId_;
    std::optional<PosTaxProfile> profile_;
    std::optional<PosTaxProfile> saved_;
    std::string taxType_;
    std::optional<std::string> eisTaxRateId_;
    bool saving_ = false;

    QLineEdit* name_ = nullptr;
    QLineEdit* code_ = nullptr;
    QLineEdit* rate_ = nullptr;
    QComboBox* type_ = nullptr;
    QCheckBox* inclusive_ = nullptr;
    QLabel* inclusiveHint_ = nullptr;
    QCheckBox* default_ = nullptr;
    QCheckBox* active_ = nullptr;
    QWidget* fiscalBox_ = nullptr;
    QComboBox* fiscal_ = nullptr;
    QLabel* nameError_ = nullptr;
    QLabel* codeError_ = nullptr;
    QLabel* rateError_ = nullptr;
    QLabel* previewBase_ = nullptr;
    QLabel* previewTaxLabel_ = nullptr;
    QLabel* previewTax_ = nullptr;
    QLabel* previewTotal_ = nullptr;
    QPushButton* saveButton_ = nullptr;
};

// Opens the editor over `context`'s window; the saved profile, or none when it was closed.
QCoro::Task<std::optional<PosTaxProfile>> showTaxProfileEditor(QWidget* context, ProviderContainer* container,
                                                               std::string storeId,
                                                               std::optional<PosTaxProfile> profile);

}  // namespace nelvo

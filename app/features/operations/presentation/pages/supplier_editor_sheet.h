#pragma once

#include "core/format/format_context.h"
#include "core/json/json.h"
#include "features/operations/domain/supplier_assignment_catalog.h"
#include "features/operations/domain/supplier_editor_form.h"

#include <QCoroTask>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QCheckBox;
class QLabel;
class QPlainTextEdit;

namespace nelvo {

class NelvoButton;
class NelvoInputFrame;
class ProviderContainer;
class WrapLayout;

// Creates or changes one supplier: identity, contact and financial fields, the active flag, notes
// and product links (chosen on the assignment page), sent as one supplier body through the
// submit action. A refused save shows why and keeps everything typed.
class SupplierEditorSheet final : public QWidget {
    Q_OBJECT
public:
    // Completes when the supplier is saved; fails with the error otherwise.
    using Submit = std::function<QCoro::Task<void>(Json body)>;
    // Opens the picker; completes with the confirmed links or none.
    using PickLinks = std::function<QCoro::Task<std::optional<std::vector<SupplierProductLinkDraft>>>(
        std::vector<SupplierProductLinkDraft> initialLinks, std::string currency)>;

    SupplierEditorSheet(std::optional<SupplierRecord> supplier,
                        std::shared_ptr<const SupplierAssignmentCatalog> catalog, std::string defaultCurrency,
                        FormatContext format, Submit submit, QWidget* parent = nullptr);

    SupplierEditorFields fields() const;
    const SupplierLinkDrafts& linkDrafts() const { return links_; }
    std::vector<SupplierProductLinkDraft> sortedLinkDrafts() const;
    std::size_t preferredLinksCount() const;
    QStringList chipTexts() const;
    QString summaryText() const;
    QString errorText() const;
    bool saving() const { return saving_; }
    // How the links button opens the picker; the full-screen assignment page by default.
    void setPickLinks(PickLinks pick) { pickLinks_ = std::move(pick); }

    QCoro::Task<void> openLinkedProducts();
    // With a list, it replaces every link; with none, nothing changes.
    void applyPickedLinks(const std::optional<std::vector<SupplierProductLinkDraft>>& links);
    QCoro::Task<void> submit();

    NelvoInputFrame* nameField() const { return name_; }
    NelvoInputFrame* phoneField() const { return phone_; }
    NelvoInputFrame* companyField() const { return company_; }
    NelvoInputFrame* currencyField() const { return currency_; }
    NelvoButton* saveButton() const { return save_; }
    NelvoButton* linksButton() const { return linksButton_; }
    QCheckBox* activeSwitch() const { return active_; }
    QSize sizeHint() const override;

signals:
    void saved();

private:
    NelvoInputFrame* field(const QString& label, const QString& name, const std::string& value);
    void renderLinks();
    void setSaving(bool saving);
    std::string productNameFor(const std::string& productId) const;

    std::optional<SupplierRecord> supplier_;
    std::shared_ptr<const SupplierAssignmentCatalog> catalog_;
    std::string defaultCurrency_;
    FormatContext format_;
    Submit submit_;
    PickLinks pickLinks_;
    SupplierLinkDrafts links_;
    bool saving_ = false;

    QWidget* body_ = nullptr;
    NelvoInputFrame* name_ = nullptr;
    NelvoInputFrame* code_ = nullptr;
    NelvoInputFrame* company_ = nullptr;
    NelvoInputFrame* contact_ = nullptr;
    NelvoInputFrame* phone_ = nullptr;
    NelvoInputFrame* email_ = nullptr;
    QPlainTextEdit* address_ = nullptr;
    NelvoInputFrame* taxNumber_ = nullptr;
    NelvoInputFrame* currency_ = nullptr;
    QPlainTextEdit* notes_ = nullptr;
    QCheckBox* active_ = nullptr;
    QLabel* summary_ = nullptr;
    NelvoButton* linksButton_ = nullptr;
    QWidget* chips_ = nullptr;
    WrapLayout* chipLayout_ = nullptr;
    QLabel* error_ = nullptr;
    NelvoButton* save_ = nullptr;
};

// Opens the editor over `context`'s window for a new supplier (none) or to change `supplier`, with
// the active store's products offered for links, and completes when it closes. Without an active
// store nothing opens. A save goes through the operations repository and refreshes the suppliers.
QCoro::Task<void> showSupplierEditorSheet(QWidget* context, ProviderContainer* container,
                                          std::optional<SupplierRecord> supplier);

}  // namespace nelvo

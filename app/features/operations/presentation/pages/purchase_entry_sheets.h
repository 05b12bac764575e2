#pragma once

#include "core/state/state.h"
#include "features/operations/domain/purchase_records.h"
#include "features/operations/presentation/components/operations_sheet.h"

#include <QCoroTask>

#include <memory>
#include <vector>

class QLabel;
class QPlainTextEdit;
class QProgressBar;

namespace nelvo {

class FormattedNumberField;
class NelvoButton;
class OperationsCardList;
class TextController;

// An entry with its lines as the service knows them now (the list's record until the detail has
// loaded), and for those who manage purchases the ways to receive and to return its goods.
class PurchaseEntryDetailSheet final : public OperationsSheet {
    Q_OBJECT
public:
    PurchaseEntryDetailSheet(ProviderContainer* container, PurchaseEntryRecord listed,
                             QWidget* parent = nullptr);

    const PurchaseEntryRecord& shown() const { return shown_; }
    NelvoButton* receiveButton() const { return receive_; }
    NelvoButton* returnButton() const { return return_; }
    QLabel* auditLine() const { return audit_; }
    OperationsCardList* lineList() const { return lines_; }
    QLabel* linesUnavailable() const { return unavailable_; }
    QLabel* noLines() const { return noLines_; }

    void openReceiveSheet();
    void openReturnSheet();

private:
    void render();

    ProviderContainer* container_;
    PurchaseEntryRecord listed_;
    PurchaseEntryRecord shown_;
    AsyncValue<PurchaseEntryRecord> detail_ = AsyncValue<PurchaseEntryRecord>::loading();
    QLabel* subtitle_ = nullptr;
    QLabel* audit_ = nullptr;
    NelvoButton* receive_ = nullptr;
    NelvoButton* return_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QLabel* unavailable_ = nullptr;
    QLabel* noLines_ = nullptr;
    OperationsCardList* lines_ = nullptr;
    ProviderSubscription watching_;
    ProviderSubscription session_;
};

// Receives (or returns) quantities of an entry's lines: one field per line, a note, one request.
class PurchaseEntryOperationSheet final : public OperationsSheet {
    Q_OBJECT
public:
    enum class Kind { receive, purchaseReturn };
    PurchaseEntryOperationSheet(ProviderContainer* container, Kind kind, PurchaseEntryRecord entry,
                                QWidget* parent = nullptr);
    ~PurchaseEntryOperationSheet() override;

    Kind kind() const { return kind_; }
    const std::vector<TextController*>& quantities() const { return quantities_; }
    const std::vector<FormattedNumberField*>& quantityFields() const { return fields_; }
    QPlainTextEdit* noteField() const { return note_; }
    NelvoButton* mainButton() const { return main_; }
    // Sends the typed quantities; ends when the request has.
    QCoro::Task<void> submit();

private:
    ProviderContainer* container_;
    Kind kind_;
    PurchaseEntryRecord entry_;
    std::vector<TextController*> quantities_;
    std::vector<FormattedNumberField*> fields_;
    QPlainTextEdit* note_ = nullptr;
    NelvoButton* main_ = nullptr;
};

// Read-only sheets of an order and of a return, with their lines.
class PurchaseOrderDetailSheet final : public OperationsSheet {
    Q_OBJECT
public:
    PurchaseOrderDetailSheet(ProviderContainer* container, const PurchaseOrderRecord& order,
                             QWidget* parent = nullptr);
    OperationsCardList* lineList() const { return lines_; }

private:
    OperationsCardList* lines_;
};

class PurchaseReturnDetailSheet final : public OperationsSheet {
    Q_OBJECT
public:
    PurchaseReturnDetailSheet(ProviderContainer* container, const PurchaseReturnRecord& purchaseReturn,
                              QWidget* parent = nullptr);
    OperationsCardList* lineList() const { return lines_; }

private:
    OperationsCardList* lines_;
};

// "a • b • c" with "-" for a missing part.
QString purchaseSubtitle(std::initializer_list<std::optional<std::string>> parts);

}  // namespace nelvo

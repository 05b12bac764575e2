#pragma once

#include "design_system/overlay/nelvo_sheet.h"
#include "features/marketplace/domain/models/marketplace_records.h"
#include "features/marketplace/presentation/sheets/marketplace_trade_forms.h"
#include "features/products/products.h"

#include <QDialog>

#include <memory>
#include <optional>
#include <string>
#include <vector>

class QLabel;
class QPlainTextEdit;

namespace nelvo {

class FormattedNumberField;
class NelvoButton;
class NelvoDropdown;
class NelvoInputFrame;
class TextController;

// The sheet that collects an offer on a listing or a request. It only collects: the values live in
// the form it is given, read by the caller once the sheet closed with "Send offer". The button
// waits until the quantity and the price read as numbers.
class MarketplaceOfferComposer final : public NelvoSheet {
    Q_OBJECT
public:
    MarketplaceOfferComposer(std::shared_ptr<MarketplaceOfferForm> form,
                             const std::vector<PosProduct>& catalogue, QWidget* parent = nullptr);

    NelvoDropdown* productPicker() const { return product_; }
    TextController* quantityText() const { return quantityText_; }
    TextController* priceText() const { return priceText_; }
    FormattedNumberField* quantityField() const { return quantity_; }
    FormattedNumberField* priceField() const { return price_; }
    QPlainTextEdit* messageField() const { return message_; }
    NelvoButton* sendButton() const { return send_; }
    QLabel* numberMessage() const { return numberMessage_; }

private:
    void numbersChanged();

    std::shared_ptr<MarketplaceOfferForm> form_;
    NelvoDropdown* product_ = nullptr;
    TextController* quantityText_ = nullptr;
    TextController* priceText_ = nullptr;
    FormattedNumberField* quantity_ = nullptr;
    FormattedNumberField* price_ = nullptr;
    QPlainTextEdit* message_ = nullptr;
    QLabel* numberMessage_ = nullptr;
    NelvoButton* send_ = nullptr;
};

// The dialog of an answer to an offer: the decision ("accepted" at first) and a note.
class MarketplaceRespondDialog final : public QDialog {
    Q_OBJECT
public:
    explicit MarketplaceRespondDialog(QWidget* parent = nullptr);

    const std::string& decision() const { return decision_; }
    // As typed.
    QString note() const;
    NelvoDropdown* decisionPicker() const { return decisionPicker_; }
    QPlainTextEdit* noteField() const { return note_; }
    NelvoButton* confirmButton() const { return confirm_; }
    NelvoButton* cancelButton() const { return cancel_; }

private:
    std::string decision_ = "accepted";
    NelvoDropdown* decisionPicker_ = nullptr;
    QPlainTextEdit* note_ = nullptr;
    NelvoButton* cancel_ = nullptr;
    NelvoButton* confirm_ = nullptr;
};

// The dialog of a direct buy: one quantity, "1" at first. "Continue" waits for a quantity above 0.
class MarketplaceDirectBuyDialog final : public QDialog {
    Q_OBJECT
public:
    explicit MarketplaceDirectBuyDialog(QWidget* parent = nullptr);

    // The quantity typed, once it reads as one above 0.
    std::optional<double> quantity() const;
    TextController* quantityText() const { return quantityText_; }
    NelvoButton* continueButton() const { return continue_; }
    NelvoButton* cancelButton() const { return cancel_; }

private:
    TextController* quantityText_ = nullptr;
    NelvoButton* cancel_ = nullptr;
    NelvoButton* continue_ = nullptr;
};

// The sheet that starts a conversation with a merchant of the directory. "Start" waits until a
// merchant is chosen.
class MarketplaceNewConversationSheet final : public NelvoSheet {
    Q_OBJECT
public:
    MarketplaceNewConversationSheet(std::vector<MarketplaceMerchantProfileRecord> merchants,
                                    QWidget* parent = nullptr);

    // The conversation to ask for; none until a merchant is chosen.
    std::optional<MarketplaceThreadContext> context() const;
    NelvoDropdown* merchantPicker() const { return merchant_; }
    NelvoInputFrame* subjectField() const { return subject_; }
    QPlainTextEdit* messageField() const { return message_; }
    NelvoButton* startButton() const { return start_; }
    NelvoButton* cancelButton() const { return cancel_; }

private:
    std::vector<MarketplaceMerchantProfileRecord> merchants_;
    std::optional<std::string> chosen_;
    NelvoDropdown* merchant_ = nullptr;
    NelvoInputFrame* subject_ = nullptr;
    QPlainTextEdit* message_ = nullptr;
    NelvoButton* cancel_ = nullptr;
    NelvoButton* start_ = nullptr;
};

}  // namespace nelvo

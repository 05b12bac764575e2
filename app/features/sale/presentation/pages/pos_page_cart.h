#pragma once

#include "core/format/format_context.h"
#include "features/sale/domain/pos_cart.h"
#include "features/sale/presentation/pages/pos_page_cart_empty.h"

#include <QElapsedTimer>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QRegion>
#include <QTimer>
#include <QVariantAnimation>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QToolButton;
class QPushButton;
class QComboBox;
class QVBoxLayout;

namespace nelvo {

class AppLocalizations;
class QuantityControl;

// The display name of a checkout document type; "sale" and anything unknown read as a receipt.
QString checkoutDocumentTypeLabel(const AppLocalizations& l10n, const std::string& documentType);

// Below this content width the header offers the camera scanner instead of the customer display.
bool cartPaneUsesCompactHeader(double contentWidth);
// From this card width a line's stepper and amount share one row.
bool cartLineFitsOneRow(double contentWidth);
// The index a reorder drop reports: how many cards (the dragged one included) have their middle
// above the drop point, so moving the first of three to the end gives 3.
int cartReorderDropIndex(const std::vector<int>& cardMiddles, int dropY);
// What a drop reports for a line taken from `from` and left at `slot` of the remaining lines: the
// new index counted before the line is taken out, so the first of three left last reports 3.
int cartReorderReportedIndex(int from, int slot);

// What the sale page gives the cart pane on every rebuild, and where the pane reports back.
struct CartPaneInputs {
    PosCart cart = PosCart::empty();
    std::optional<std::string> selectedLineId{};
    std::string documentType = "sale";
    std::function<std::optional<double>(const CartLine&)> maxQuantityOfLine{};
    std::function<void(const std::string&)> selectLine{};
    std::function<void(const std::string&)> setDocumentType{};
    std::function<void(QWidget*, const CartLine&)> editLine{};
    std::function<void(QWidget*, const CartLine&)> showLineDetails{};
    std::function<void()> pickCustomer{};
    std::function<void()> clearCustomer{};
    std::function<void()> checkout{};
    std::function<void()> clearCart{};
    std::function<void(const std::string&)> removeLine{};
    std::function<void(const std::string&, double)> changeLineQuantity{};
    std::function<void(int, int)> reorderLines{};
    std::function<void(double maximum)> showStockLimit{};
    std::function<void()> toggleHistory{};
    std::function<void()> toggleExpand{};
    bool expanded = false;
    std::function<void()> openCustomerDisplay{};
    std::function<void()> openBarcodeScanner{};
    bool narrowLayout = false;
    std::function<void(double)> dragStart{};
    std::function<void(double)> dragUpdate{};
    std::function<void(double)> dragEnd{};
};

// One line of the cart pane.
class CartLineCard final : public QFrame {
    Q_OBJECT
public:
    CartLineCard(const CartLine& line, bool selected, const CartPaneInputs& inputs,
                 const FormatContext& format, QWidget* parent = nullptr);
    const std::string& lineId() const { return lineId_; }
    QuantityControl* quantityControl() const { return quantity_; }
    QLabel* amountLabel() const { return amount_; }
    bool amountBesideControl() const { return besideControl_; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    std::string lineId_;
    std::function<void(const std::string&)> select_;
    QuantityControl* quantity_;
    QLabel* amount_;
    QWidget* quantityRow_;
    bool besideControl_ = true;
};

// The card that shows the open cart and carries every cart control of the sale page. A pure view:
// it draws the inputs it is given and reports each action through them.
class CartPane final : public QFrame {
    Q_OBJECT
public:
    // How long a dragged line takes to lift and to settle.
    static constexpr int kLineLiftMs = 200;
    explicit CartPane(FormatContext format, QWidget* parent = nullptr);

    void setInputs(CartPaneInputs inputs);
    const CartPaneInputs& inputs() const { return inputs_; }

    QToolButton* displayButton() const { return displayButton_; }
    QPushButton* clearButton() const { return clearButton_; }
    QPushButton* checkoutButton() const { return checkoutButton_; }
    QPushButton* customerButton() const { return customerButton_; }
    QComboBox* documentTypeField() const { return documentType_; }
    std::vector<CartLineCard*> lineCards() const;
    // The lifted copy of the line being dragged; none while no line is.
    QWidget* reorderGhost() const { return ghost_.data(); }
    const QVariantAnimation& liftAnimation() const { return lift_; }
    bool showsEmptyState() const;
    bool compactHeader() const { return compact_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void rebuild();
    void refreshHeader();
    bool handleHeaderDrag(QEvent* event);
    bool handleReorder(QWidget* grip, QEvent* event);
    void liftLine(QWidget* row, int pointerY);
    void dragLineTo(int pointerY);
    void dropLine();
    std::vector<QWidget*> lineRows() const;

    FormatContext format_;
    CartPaneInputs inputs_;
    bool compact_ = false;
    QWidget* handle_;
    QLabel* title_;
    QToolButton* historyButton_;
    QToolButton* expandButton_;
    QToolButton* displayButton_;
    QPushButton* clearButton_;
    QPushButton* customerButton_;
    QToolButton* clearCustomerButton_;
    QComboBox* documentType_;
    QVBoxLayout* lines_;
    QWidget* linesHost_;
    QVBoxLayout* totals_;
    QPushButton* checkoutButton_;
    // Header drag: where the pointer was last and when, and whether it has moved since the press.
    std::optional<double> headerY_;
    double headerVelocity_ = 0;
    std::uint64_t headerAt_ = 0;
    bool headerMoved_ = false;
    // Line reorder: the row pressed on its grip, the row being dragged (kept as an empty slot in
    // the list), its first index and the pointer's offset from its top.
    QPointer<QWidget> pressedRow_;
    QPointer<QWidget> draggedRow_;
    int dragFrom_ = -1;
    int grabOffset_ = 0;
    QPointer<QLabel> ghost_;
    QVariantAnimation lift_;
};

}  // namespace nelvo

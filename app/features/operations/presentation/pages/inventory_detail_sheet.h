#pragma once

#include <QCoroTask>
#include <QStringList>
#include <QWidget>
#include "core/json/json.h"
#include "core/state/state.h"
#include "features/operations/domain/inventory_adjustment_rules.h"
#include "features/operations/domain/inventory_detail_rows.h"
#include "features/operations/domain/inventory_movement_record.h"
#include "features/operations/domain/inventory_stock_display.h"
#include "features/operations/domain/inventory_stock_edit_drafts.h"

#include <optional>
#include <string>
#include <vector>

class QLabel;
class QVBoxLayout;

namespace nelvo {

class InventoryDetailController;
class NelvoButton;
class NelvoSheet;
class Router;
class WrapLayout;

// One stock row of the inventory list in depth: the live row of its branch for the configuration
// looked at, its figures, the service's insights for the product and the last movements; from
// here stock is adjusted, thresholds and the price are changed, and the purchases and transfers
// pages are reached. Everything shown follows the providers it watches. It is the content of a
// bottom sheet (openInventoryDetailSheet).
class InventoryDetailSheet final : public QWidget {
    Q_OBJECT
public:
    InventoryDetailSheet(ProviderContainer* container, Router* router, InventoryStockRecord opening,
                         QWidget* parent);

    const InventoryStockRecord& shownRow() const;
    const InventoryDetailSelection& selection() const;
    // What the adjustment sheet reports after a success.
    void applySelection(const InventoryDetailSelection& selection);
    // The object names of the action buttons shown, in order.
    QStringList visibleActions() const;
    QStringList figureTexts() const { return figures_; }
    QString identityText() const;
    // The tiles shown: title, subtitle and trailing text of each.
    struct Tile {
        QString title;
        QString subtitle;
        QString trailing;
    };
    const std::vector<Tile>& movementTiles() const { return tiles_; }
    QString movementsMessage() const { return movementsMessage_; }
    // The insight cards, or the message in their place.
    const std::vector<std::pair<QString, QString>>& insightCards() const { return insights_; }
    QString insightsMessage() const { return insightsMessage_; }
    const std::optional<PosProduct>& product() const;

    // The actions of the buttons.
    QCoro::Task<void> openAdjustment();
    QCoro::Task<void> openThresholds();
    QCoro::Task<void> openPrice();
    void openPurchases();
    void openTransfers();

    // As tall as everything in it at its width: the sheet grows with it and scrolls only beyond its
    // limit.
    QSize sizeHint() const override;

signals:
    // Purchases or Transfers was chosen: the sheet closes before the route changes.
    void closeRequested();

private:
    void build();
    void render();
    void renderInsights();
    void renderMovements();
    void showMessage(const QString& message);

    ProviderContainer* container_;
    Router* router_;
    InventoryDetailController* controller_;
    QStringList figures_;
    std::vector<Tile> tiles_;
    QString movementsMessage_;
    std::vector<std::pair<QString, QString>> insights_;
    QString insightsMessage_;

    QWidget* scrollContent_ = nullptr;
    QLabel* title_ = nullptr;
    QLabel* identity_ = nullptr;
    QLabel* badge_ = nullptr;
    QWidget* figuresBox_ = nullptr;
    WrapLayout* figuresLayout_ = nullptr;
    NelvoButton* adjustment_ = nullptr;
    NelvoButton* thresholds_ = nullptr;
    NelvoButton* price_ = nullptr;
    NelvoButton* purchases_ = nullptr;
    NelvoButton* transfers_ = nullptr;
    QWidget* insightsBox_ = nullptr;
    QVBoxLayout* insightsColumn_ = nullptr;
    QWidget* movementsBox_ = nullptr;
    QVBoxLayout* movementsColumn_ = nullptr;
};

// Opens the sheet for a tapped row in a bottom sheet over the window of `context`; the sheet's layer.
NelvoSheet* openInventoryDetailSheet(QWidget* context, ProviderContainer* container, Router* router,
                                     InventoryStockRecord opening);
// The same, waiting until it closes.
QCoro::Task<void> showInventoryDetailSheet(QWidget* context, ProviderContainer* container, Router* router,
                                           InventoryStockRecord opening);

}  // namespace nelvo

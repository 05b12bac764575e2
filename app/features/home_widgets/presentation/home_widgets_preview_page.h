#pragma once

#include "features/home_widgets/domain/home_widget_models.h"

#include <QColor>
#include <QWidget>

#include <vector>

class QScrollArea;
class QToolButton;

namespace nelvo {

class ProviderContainer;

// Grid columns of the preview for the width it has: 3 from 1180 logical pixels, 2 from 760, else 1.
int homeWidgetPreviewColumns(int availableWidth);
// The colour of a card accent ("green", "amber", "red", "purple"; anything else the brand blue),
// and of a status pill ("ready" green, "error" red, any other amber).
QColor homeWidgetAccentColor(const std::string& accent);
QColor homeWidgetStatusColor(const std::string& status);
// Bar heights of a sparkline: value / max(largest, 1) x 20 + 4.
std::vector<double> homeWidgetSparklineHeights(const std::vector<std::int64_t>& values);

// The cards of the preview, laid out in as many columns as the width allows.
class HomeWidgetPreviewGrid final : public QWidget {
    Q_OBJECT

public:
    explicit HomeWidgetPreviewGrid(QWidget* parent = nullptr);
    void addTile(QWidget* tile);
    int columns() const { return homeWidgetPreviewColumns(width()); }
    const std::vector<QWidget*>& tiles() const { return tiles_; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void place();

    std::vector<QWidget*> tiles_;
};

// "/settings/home-widgets": every card of the home-widget payload in three sizes. The `focus`
// query of the route opens the same view.
class HomeWidgetsPreviewPage final : public QWidget {
    Q_OBJECT

public:
    explicit HomeWidgetsPreviewPage(ProviderContainer* container, QWidget* parent = nullptr);

    // "loading", "error", "empty" or "payload".
    QString viewState() const { return viewState_; }
    HomeWidgetPreviewGrid* grid() const { return grid_; }
    QToolButton* refreshButton() const { return refresh_; }
    void refresh();

protected:
    void changeEvent(QEvent* event) override;

private:
    void render();

    ProviderContainer* container_;
    QWidget* body_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    HomeWidgetPreviewGrid* grid_ = nullptr;
    QToolButton* refresh_ = nullptr;
    QString viewState_;
};

}  // namespace nelvo

#pragma once

#include "design_system/overlay/window_overlay.h"
#include "features/shell/presentation/global_search_session.h"

#include <QStringList>

class QLineEdit;
class QScrollArea;
class QVBoxLayout;

namespace nelvo {

class ProviderContainer;

using SearchDialogInputs = GlobalSearchInputs;

// The global search above the signed-in shell: a dimmed window and a card with the search field,
// the results (recent searches while the field is empty, then the rows grouped by kind) and the
// scope and order choices (a side pane from 700 wide, a row of scope chips below). Arrow keys move
// the highlight, Enter opens it, Escape, the close button or a press beside the card close it.
class SearchDialog final : public WindowOverlay {
    Q_OBJECT

public:
    SearchDialog(QWidget* window, ProviderContainer* container, SearchDialogInputs inputs,
                 const OneShotTimerFactory& timers = makeQtOneShotTimer);

    GlobalSearchSession& session() const { return *session_; }
    QLineEdit* field() const { return field_; }
    QWidget* card() const { return card_; }
    bool isTwoColumn() const { return twoColumn_; }
    QStringList recentTerms() const { return recent_; }
    // The shown result tiles, in display order.
    QList<QWidget*> resultTiles() const;
    void selectItem(const GlobalSearchItem& item);
    void dismiss();

signals:
    void navigate(const QString& location);

protected:
    void windowResized() override { placeCard(); }
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void placeCard();
    void buildSidePanes();
    void renderResults();
    void renderFilters();
    bool handleKey(QKeyEvent* event);

    ProviderContainer* container_;
    std::unique_ptr<GlobalSearchSession> session_;
    QWidget* card_ = nullptr;
    QLineEdit* field_ = nullptr;
    QWidget* clear_ = nullptr;
    QScrollArea* results_ = nullptr;
    QWidget* filterPane_ = nullptr;
    QWidget* chipsRow_ = nullptr;
    QWidget* divider_ = nullptr;
    QStringList recent_;
    bool twoColumn_ = true;
};

}  // namespace nelvo

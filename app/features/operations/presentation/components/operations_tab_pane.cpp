/*
 * Switches one tab between four stacked pages that are built once and then reused. Each show
 * method sets state_ together with the current page, so callers should change pages through them
 * and not through setCurrentWidget, which would leave state() behind. Only the widget inside the
 * empty page is exchanged over time.
 */
#include "features/operations/presentation/components/operations_tab_pane.h"

#include "design_system/display/nelvo_empty_state.h"
#include "features/operations/presentation/components/operations_card_list.h"
#include "features/operations/presentation/components/operations_page_kit.h"

#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

namespace nelvo {

OperationsTabPane::OperationsTabPane(QWidget* parent)
    : QStackedWidget(parent),
      loading_(new QWidget(this)),
      error_(operationsCentredText(this, QStringLiteral("operationsTabError"))),
      list_(new OperationsCardList(this)),
      emptyHolder_(new QWidget(this)) {
    auto* loadingColumn = new QVBoxLayout(loading_);
    auto* progress = new QProgressBar(loading_);
    // Equal minimum and maximum put the bar in its busy mode, which shows activity without a
    // percentage.
    progress->setRange(0, 0);
    progress->setTextVisible(false);
    progress->setFixedWidth(160);
    progress->setMaximumHeight(6);
    loadingColumn->addStretch(1);
    loadingColumn->addWidget(progress, 0, Qt::AlignCenter);
    loadingColumn->addStretch(1);
    list_->setObjectName(QStringLiteral("operationsTabList"));
    auto* emptyColumn = new QVBoxLayout(emptyHolder_);
    emptyColumn->setContentsMargins(0, 0, 0, 0);
    // The casts give the braced list a single element type, without which the loop cannot deduce
    // it.
    for (QWidget* page :
         {loading_, static_cast<QWidget*>(error_), static_cast<QWidget*>(list_), emptyHolder_}) {
        addWidget(page);
    }
    showLoading();
}

void OperationsTabPane::showLoading() {
    state_ = State::loading;
    setCurrentWidget(loading_);
}

void OperationsTabPane::showError(const QString& sentence) {
    state_ = State::error;
    error_->setText(sentence);
    setCurrentWidget(error_);
}

void OperationsTabPane::showList() {
    state_ = State::list;
    setCurrentWidget(list_);
}

void OperationsTabPane::showEmpty(NelvoEmptyState* state) {
    // Deleting the old widget also takes it out of the layout, and the first call deletes a null
    // pointer, which does nothing. `state` must be non-null and must not be the widget already
    // shown, as that one is gone after this line.
    delete empty_;
    empty_ = state;
    empty_->setParent(emptyHolder_);
    emptyHolder_->layout()->addWidget(empty_);
    // setParent hides a widget, so it has to be shown again explicitly.
    empty_->show();
    state_ = State::empty;
    setCurrentWidget(emptyHolder_);
}

}  // namespace nelvo

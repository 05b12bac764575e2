/*
 * Stacks three pages and shows one at a time. Each show method sets form_ together with the
 * current page, so form() matches what is on screen.
 */
#include "features/marketplace/presentation/pages/marketplace_list_area.h"

#include "features/marketplace/presentation/pages/marketplace_widgets.h"

#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

namespace nelvo {

MarketplaceListArea::MarketplaceListArea(QWidget* list, QWidget* parent)
    : QStackedWidget(parent),
      loading_(new QWidget(this)),
      message_(marketplaceEmptyState(QString(), this)),
      list_(list) {
    auto* loadingColumn = new QVBoxLayout(loading_);
    auto* spinner = new QProgressBar(loading_);
    spinner->setObjectName(QStringLiteral("marketplaceFeedLoading"));
    // An empty range makes Qt draw a busy indicator instead of a percentage.
    spinner->setRange(0, 0);
    spinner->setTextVisible(false);
    spinner->setFixedSize(160, 6);
    loadingColumn->addWidget(spinner, 0, Qt::AlignCenter);
    addWidget(loading_);
    addWidget(message_);
    // The stack becomes the list's parent and deletes it with itself.
    list_->setParent(this);
    addWidget(list_);
    showLoading();
}

void MarketplaceListArea::showLoading() {
    form_ = QStringLiteral("loading");
    setCurrentWidget(loading_);
}

void MarketplaceListArea::showMessage(const QString& text, const char* form) {
    // Errors and empty lists share one label, so form_ alone tells them apart.
    form_ = QString::fromLatin1(form);
    message_->setText(text);
    setCurrentWidget(message_);
}

void MarketplaceListArea::showList() {
    form_ = QStringLiteral("list");
    setCurrentWidget(list_);
}

}  // namespace nelvo

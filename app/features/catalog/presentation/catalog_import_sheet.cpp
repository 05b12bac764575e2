/*
 * Shows the import screen as a modal sheet and reports to the awaiting caller whether something
 * was imported. The coroutine at the end builds a dialog, puts the sheet in it and suspends until
 * the dialog finishes. Inside, the browser and the detail panel share one controller, whose
 * successful outcome becomes closeRequested, then accept() on the dialog, then true for the
 * caller. Resizing switches between two panels side by side and one scrolling stack.
 */
#include "features/catalog/presentation/catalog_import_sheet.h"

#include "design_system/icons/nelvo_icons.h"
#include "design_system/overlay/in_window_dialog_layer.h"
#include "design_system/overlay/nelvo_sheet.h"
#include "design_system/theme/nelvo_theme.h"
#include "features/catalog/presentation/catalog_import_browser.h"
#include "features/catalog/presentation/catalog_import_style.h"
#include "features/catalog/presentation/catalog_import_views.h"
#include "features/sale/sale.h"
#include "l10n/app_localizations.h"
#include "l10n/localizations_of.h"

#include <QBoxLayout>
#include <QCoroSignal>
#include <QDialog>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>

namespace nelvo {

// storeId and the initial filters are copied out of inputs here, while taxProfiles is moved out
// later in the body, so inputs must not be read as a whole after that.
CatalogImportSheet::CatalogImportSheet(CatalogImportPorts ports, CatalogImportSheetInputs inputs,
                                       FormatContext format, QWidget* parent)
    : QWidget(parent),
      controller_(new CatalogImportController(std::move(ports),
                                              {.storeId = inputs.storeId,
                                               .fullLoadKeepsSearch = true,
                                               .initialBarcode = inputs.initialBarcode,
                                               .initialSearch = inputs.initialSearch},
                                              this)) {
    setObjectName(QStringLiteral("catalogImportSheet"));
    const AppLocalizations& l10n = localizationsOf(parent ? static_cast<QObject*>(parent) : this);
    const auto& scheme = NelvoTheme::current().colorScheme;
    // A QWidget subclass does not paint a style sheet background without this attribute. The #id
    // selector below keeps the background off the child widgets.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#catalogImportSheet{background:%1;}")
                      .arg(QColor::fromRgba(scheme.surface).name(QColor::HexArgb)));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 16, 20, 16);
    column->setSpacing(12);

    auto* header = new QHBoxLayout;
    auto* titles = new QVBoxLayout;
    auto* title = new QLabel(l10n.catalogImportTitle(), this);
    title->setObjectName(QStringLiteral("catalogImportTitle"));
    title->setStyleSheet(QStringLiteral("font-size:20px;font-weight:bold;"));
    titles->addWidget(title);
    auto* subtitle = new QLabel(l10n.catalogImportSubtitle(), this);
    subtitle->setWordWrap(true);
    subtitle->setStyleSheet(
        QStringLiteral("color:%1;").arg(catalog_import_ui::alpha(scheme.onSurface, 0.62)));
    titles->addWidget(subtitle);
    header->addLayout(titles, 1);
    refresh_ = new QPushButton(nelvoIcon(NelvoIconName::refresh), l10n.commonRefresh(), this);
    refresh_->setObjectName(QStringLiteral("catalogImportRefresh"));
    connect(refresh_, &QPushButton::clicked, this, [this] { controller_->load(); });
    header->addWidget(refresh_, 0, Qt::AlignTop);
    column->addLayout(header);

    body_ = new QScrollArea(this);
    body_->setObjectName(QStringLiteral("catalogImportBody"));
    // Lets the panels follow the width of the viewport; otherwise they would stay at their own
    // size hint and not use the room.
    body_->setWidgetResizable(true);
    body_->setFrameShape(QFrame::NoFrame);
    auto* panels = new QWidget(body_);
    panels_ = new QBoxLayout(QBoxLayout::LeftToRight, panels);
    panels_->setContentsMargins(0, 0, 0, 0);
    panels_->setSpacing(16);
    browser_ = new CatalogImportBrowser(controller_, catalog_import_ui::Look::sheet, panels);
    detail_ =
        new CatalogImportDetail(controller_, catalog_import_ui::Look::sheet, std::move(inputs.taxProfiles),
                                std::move(format), kTwoColumnGridAbove, panels);
    // Selecting by object name draws the border round the browser alone and not round each widget
    // in it. The name is read here, so the browser must already have set it in its constructor.
    const QString card = QStringLiteral("#%1{border:1px solid %2;border-radius:16px;}");
    browser_->setStyleSheet(
        card.arg(browser_->objectName(), QColor::fromRgba(scheme.outlineVariant).name(QColor::HexArgb)));
    panels_->addWidget(browser_);
    panels_->addWidget(detail_);
    body_->setWidget(panels);
    column->addWidget(body_, 1);

    connect(controller_, &CatalogImportController::changed, this,
            [this] { refresh_->setEnabled(!controller_->loading()); });
    // The sheet does not close anything itself; it only asks, and showCatalogImportSheet turns the
    // request into the dialog's result.
    catalog_import_ui::connectOutcomes(controller_, this, [this] { emit closeRequested(true); });
    refresh_->setEnabled(!controller_->loading());
    // The layout is settled before the load starts, and the load comes after the connections so
    // that its signals are not missed.
    arrange();
    controller_->load();
}

void CatalogImportSheet::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    arrange();
}

// The empty arranged_ equals neither bool, so the first call never returns early. After that only
// a change of mode does any work, since nothing here depends on the height. A width of exactly
// 1100 is stacked.
void CatalogImportSheet::arrange() {
    sideBySide_ = width() > kSideBySideAbove;
    if (arranged_ == sideBySide_) {
        return;
    }
    arranged_ = sideBySide_;
    if (sideBySide_) {
        panels_->setDirection(QBoxLayout::LeftToRight);
        // A sheet 1136 px wide has 1096 px inside its margins and 1080 after the spacing: 600 for
        // the browser and 480 for the detail, unless a minimum width gets in the way.
        panels_->setStretch(0, 5);
        panels_->setStretch(1, 4);
        browser_->setMinimumHeight(0);
        browser_->setMaximumHeight(QWIDGETSIZE_MAX);
        // Side by side, the detail panel does its own scrolling, so the outer bar is switched off
        // to avoid one scroll area inside another.
        body_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        detail_->setScrollsItself(true);
    } else {
        panels_->setDirection(QBoxLayout::TopToBottom);
        // The stretches of the wide mode must go: stacked, the browser has a fixed height and the
        // detail its natural one, and the body scrolls both together.
        panels_->setStretch(0, 0);
        panels_->setStretch(1, 0);
        browser_->setFixedHeight(kStackedBrowserHeight);
        body_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        detail_->setScrollsItself(false);
    }
}

QCoro::Task<bool> showCatalogImportSheet(QWidget* context, ProviderContainer* container,
                                         CatalogImportSheetInputs inputs) {
    // A null context leaves window null as well. Without a window or a container nothing is shown
    // and the caller gets false at once.
    QPointer<QWidget> window = context ? context->window() : nullptr;
    if (!window || !container) {
        co_return false;
    }
    QPointer<NelvoSheet> dialog = new NelvoSheet(QString(), NelvoSheet::Look::plain(), window);
    dialog->setObjectName(QStringLiteral("catalogImportDialog"));
    // The dialog is the sheet's parent, so the sheet and its controller go when the dialog is
    // destroyed.
    auto* sheet = new CatalogImportSheet(catalogImportPorts(container), std::move(inputs),
                                         posScreenServicesFor(container).format, dialog);
    dialog->column()->addWidget(sheet);
    // The dialog is also the connection's context, and the captured QPointer is tested again
    // before use, so a late request cannot reach a deleted dialog.
    QObject::connect(sheet, &CatalogImportSheet::closeRequested, dialog.data(), [dialog](bool imported) {
        if (dialog) {
            imported ? dialog->accept() : dialog->reject();
        }
    });
    // Execution stops here until the dialog finishes, and by then the dialog or the window may be
    // gone. Only the returned number is used afterwards.
    const int result =
        co_await showInWindowUntilFinished(window, dialog.data(), InWindowPlacement::sheet(1400, 0.9));
    // Accepted is the one result that means an import; closing the sheet in another way gives
    // false.
    co_return result == QDialog::Accepted;
}

}  // namespace nelvo

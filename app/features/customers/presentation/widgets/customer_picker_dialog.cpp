/*
 * Lets the user pick one customer, or create one, and hands the result back to a waiting
 * coroutine. customerPickerOver opens the dialog over a host and awaits its end;
 * customerPickerServices supplies the repository and editor calls the dialog works with. Directory
 * updates and search edits both go into one list model, after which renderStatus shows either the
 * list or a status text. A chosen row or a creation goes through the controller, whose callback
 * stores chosen_ and accepts the dialog. CustomerRowDelegate paints the rows from the model's
 * roles.
 */
#include "features/customers/presentation/widgets/customer_picker_dialog.h"

#include "core/errors/central_error_handler.h"
#include "core/errors/nelvo_error_text.h"
#include "core/state/state.h"
#include "design_system/overlay/in_window_dialog_layer.h"
#include "design_system/theme/nelvo_theme.h"
#include "features/customers/presentation/controllers/customer_picker_controller.h"
#include "features/customers/presentation/controllers/customer_picker_list_model.h"
#include "features/customers/presentation/widgets/customer_editor_sheet.h"
#include "features/sale/sale.h"
#include "l10n/app_localizations.h"
#include "l10n/localizations_of.h"
#include "settings/presentation/format_context_provider.h"

#include <QCoroSignal>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace nelvo {
namespace {

// A free coroutine, so nothing of the editor's closure is touched once the save has started.
QCoro::Task<void> saveNewCustomer(ProviderContainer* store, std::shared_ptr<std::optional<PosCustomer>> saved,
                                  Json payload) {
    // The slot is filled after the repository has answered. If the save throws, the slot keeps its
    // old content, which is none for a new editor, and the exception goes on to whoever awaits
    // this task. `store` is a raw pointer, so the container must outlive the save.
    QCoro::Task<PosCustomer> saving =
        store->read(posRepositoryProvider)->saveCustomer(std::nullopt, std::move(payload));
    *saved = co_await std::move(saving);
}

// In pixels. The gap is part of the row given to the view (96 + 10 = 106), so a click between two
// tiles still counts as the row above it.
constexpr int kRowHeight = 96;
constexpr int kRowGap = 10;

// A customer as a rounded tile: avatar, name, code and phone, the two balances, an arrow.
class CustomerRowDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The height is the same for all rows and must stay so: the list is set to uniform item sizes
    // and takes one row's size for the rest.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override {
        return {option.rect.width(), kRowHeight + kRowGap};
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const NelvoTheme& theme = NelvoTheme::current();
        const QColor primary = QColor::fromRgba(theme.colorScheme.primary);
        const bool current = index.data(CustomerPickerListModel::currentRole).toBool();
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        // One pixel on each side leaves room for the antialiased border; the gap comes off the
        // bottom. A 560 x 106 row gives a tile of 558 x 94.
        const QRectF tile = QRectF(option.rect.adjusted(1, 1, -1, -kRowGap - 1));
        QPainterPath path;
        path.addRoundedRect(tile, 14, 14);
        // The list itself is transparent (the style sheet's rule for lists): its base is no fill.
        painter->fillPath(path, QColor::fromRgba(theme.colorScheme.surface));
        // The tint is translucent and lies over the surface fill, so that fill has to be painted
        // first.
        if (current) {
            QColor tint = primary;
            tint.setAlphaF(0.08);
            painter->fillPath(path, tint);
        }
        painter->setPen(QPen(current ? primary : QColor::fromRgba(theme.divider), current ? 1.5 : 1));
        painter->drawPath(path);
        if (option.state & QStyle::State_MouseOver) {
            QColor hover = primary;
            hover.setAlphaF(0.04);
            painter->fillPath(path, hover);
        }

        const bool rtl = option.direction == Qt::RightToLeft;
        // A 94-pixel tile leaves 62 pixels of height here, which name, second line and chips must
        // share.
        const QRect inner = tile.toRect().adjusted(16, 16, -16, -16);
        // QRect::right() is the last pixel inside, hence 39 and not 40: with right() at 116 the
        // avatar covers 77 to 116.
        const QRect avatar(rtl ? inner.right() - 39 : inner.left(), inner.top() + 8, 40, 40);
        QColor avatarFill = primary;
        avatarFill.setAlphaF(0.12);
        painter->setPen(Qt::NoPen);
        painter->setBrush(avatarFill);
        painter->drawEllipse(avatar);
        // A person: head and shoulders.
        painter->setBrush(primary);
        const QPointF centre = QRectF(avatar).center();
        painter->drawEllipse(QRectF(centre.x() - 6, centre.y() - 11, 12, 12));
        // Qt counts chord angles in sixteenths of a degree, so this is the upper half of the
        // ellipse, closed by a straight base.
        painter->drawChord(QRectF(centre.x() - 11, centre.y() + 3, 22, 18), 0, 180 * 16);

        // 52 is the 40-pixel avatar plus a gap of 12; 24 keeps the text clear of the arrow. The
        // two sides swap in right-to-left layouts.
        QRect text = inner.adjusted(rtl ? 24 : 52, 0, rtl ? -52 : -24, 0);
        const Qt::Alignment lead = Qt::AlignLeading | Qt::AlignVCenter;
        QFont bold = option.font;
        bold.setBold(true);
        painter->setFont(bold);
        painter->setPen(option.palette.text().color());
        // The bold height also spaces the plain text below. At 16 pixels the name starts at 0, the
        // second line at 20 and the chips at 42, ending at 62, the full inner height; a taller
        // font needs a larger kRowHeight.
        const int line = QFontMetrics(bold).height();
        painter->drawText(QRect(text.left(), text.top(), text.width(), line), lead,
                          QFontMetrics(bold).elidedText(index.data(Qt::DisplayRole).toString(),
                                                        Qt::ElideRight, text.width()));
        painter->setFont(option.font);
        painter->setPen(option.palette.placeholderText().color());
        painter->drawText(QRect(text.left(), text.top() + line + 4, text.width(), line), lead,
                          index.data(CustomerPickerListModel::secondLineRole).toString());
        // The two balance chips.
        const QFontMetrics metrics(option.font);
        // x is the edge where the next chip begins: its left edge, or its right edge in
        // right-to-left layouts. After a chip 60 wide it moves by 68, to the right or to the left.
        int x = rtl ? text.right() : text.left();
        const int chipTop = text.top() + 2 * line + 10;
        for (int role : {int(CustomerPickerListModel::prepaidRole), int(CustomerPickerListModel::debtRole)}) {
            const QString chip = index.data(role).toString();
            const int width = metrics.horizontalAdvance(chip) + 16;
            const QRect box(rtl ? x - width : x, chipTop, width, line + 4);
            painter->setPen(QColor::fromRgba(theme.divider));
            painter->setBrush(Qt::NoBrush);
            painter->drawRoundedRect(box, 8, 8);
            painter->setPen(option.palette.text().color());
            painter->drawText(box, Qt::AlignCenter, chip);
            x = rtl ? x - width - 8 : x + width + 8;
        }
        painter->setPen(option.palette.placeholderText().color());
        painter->drawText(inner, (rtl ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter,
                          rtl ? QStringLiteral("\u2039") : QStringLiteral("\u203A"));
        painter->restore();
    }
};

}  // namespace

CustomerPickerDialog::CustomerPickerDialog(ProviderContainer& container, CustomerPickerRequest request,
                                           CustomerPickerServices services, QWidget* parent)
    : QDialog(parent), request_(std::move(request)), services_(std::move(services)) {
    setObjectName(QStringLiteral("customerPickerDialog"));
    // The ports are filled from services_, because the `services` parameter has already been moved
    // from in the initializer list.
    CustomerPickerController::Ports ports;
    ports.loadCustomer = services_.loadCustomer;
    // The port stays empty when there is no such service, so the controller isn't handed a wrapper
    // around an empty function. The wrapper holds `this`, which is fine because the dialog owns
    // the controller.
    if (services_.createCustomer) {
        ports.createCustomer = [this] { return services_.createCustomer(this, request_); };
    }
    ports.reloadDirectory = services_.reloadDirectory;
    ports.reportError = services_.reportError;
    // chosen_ is set before accept(), since code waiting for the dialog to finish reads it
    // straight afterwards. Closing by reject() leaves it empty, which the caller sees as no
    // choice.
    controller_ = std::make_unique<CustomerPickerController>(std::move(ports), [this](PosCustomer customer) {
        chosen_ = std::move(customer);
        accept();
    });
    const AppLocalizations& l10n = localizationsOf(parent ? static_cast<QObject*>(parent) : this);
    setWindowTitle(l10n.posCoreCustomerpickerSelectCustomer());
    setMaximumSize(720, 720);
    resize(560, 620);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->setSpacing(16);
    auto* header = new QHBoxLayout;
    auto* title = plainTextLabel(l10n.posCoreCustomerpickerSelectCustomer(), this);
    title->setStyleSheet(QStringLiteral("font-size:20px;font-weight:bold;"));
    header->addWidget(title, 1);
    if (request_.canCreateCustomers) {
        auto* create = new QPushButton(l10n.customersNew(), this);
        create->setObjectName(QStringLiteral("customerPickerNew"));
        connect(create, &QPushButton::clicked, this, &CustomerPickerDialog::createCustomer);
        header->addWidget(create);
    }
    layout->addLayout(header);

    search_ = new QLineEdit(this);
    search_->setObjectName(QStringLiteral("customerPickerSearch"));
    search_->setPlaceholderText(l10n.customersSearch());
    search_->setClearButtonEnabled(true);
    layout->addWidget(search_);

    // Lets the model mark the row of the customer already assigned, which the delegate then paints
    // with a tint and a thicker border.
    std::optional<std::string> currentId;
    if (request_.current) {
        currentId = request_.current->id;
    }
    model_ = new CustomerPickerListModel(l10n, container.read(formatContextProvider), currentId, this);
    list_ = new QListView(this);
    list_->setObjectName(QStringLiteral("customerPickerList"));
    list_->setModel(model_);
    list_->setItemDelegate(new CustomerRowDelegate(list_));
    list_->setUniformItemSizes(true);
    list_->setFrameShape(QFrame::NoFrame);
    list_->setMouseTracking(true);
    list_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    list_->setSelectionMode(QAbstractItemView::NoSelection);
    connect(list_, &QListView::clicked, this, [this](const QModelIndex& index) { chooseRow(index.row()); });
    // Activation brings in the keyboard; both signals end in chooseRow.
    connect(list_, &QListView::activated, this, [this](const QModelIndex& index) { chooseRow(index.row()); });
    layout->addWidget(list_, 1);
    status_ = plainTextLabel(QString(), this);
    status_->setObjectName(QStringLiteral("customerPickerStatus"));
    status_->setAlignment(Qt::AlignCenter);
    status_->setWordWrap(true);
    // List and status have the same stretch and take turns: renderStatus shows one and hides the
    // other, so the visible one fills the space.
    layout->addWidget(status_, 1);
    // The row count can change with the text, so the status is worked out again after the model
    // has filtered.
    connect(search_, &QLineEdit::textChanged, this, [this](const QString& text) {
        model_->setSearchText(text);
        renderStatus();
    });

    auto* actions = new QHBoxLayout;
    actions->addStretch(1);
    auto* close = new QPushButton(l10n.commonClose(), this);
    close->setFlat(true);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    actions->addWidget(close);
    layout->addLayout(actions);

    // Registered after the widgets are built, because the callback reaches model_, list_ and
    // status_ through showDirectory.
    container.listen(
        customerDirectoryProvider, this,
        [this](const AsyncValue<std::shared_ptr<const CustomerDirectory>>& directory) {
            showDirectory(directory);
        },
        true);
    // directory_ starts as loading, so this gives the dialog a valid look even if no directory has
    // been delivered yet.
    renderStatus();
}

// Defined here and not in the header, where CustomerPickerController is just declared: unique_ptr
// needs the complete type to destroy it.
CustomerPickerDialog::~CustomerPickerDialog() = default;

void CustomerPickerDialog::showDirectory(
    const AsyncValue<std::shared_ptr<const CustomerDirectory>>& directory) {
    directory_ = directory;
    // Points into directory_, not into the argument, so it holds until directory_ is next
    // assigned. Without a value the model gets null and renderStatus covers the list.
    const std::shared_ptr<const CustomerDirectory>* loaded = directory_.valueOrNull();
    model_->setDirectory(loaded ? *loaded : nullptr);
    renderStatus();
}

void CustomerPickerDialog::renderStatus() {
    const AppLocalizations& l10n = localizationsOf(this);
    // No value means either a failure, shown as its error text, or loading, shown as an hourglass.
    if (!directory_.valueOrNull()) {
        list_->hide();
        status_->show();
        status_->setText(directory_.hasError() ? NelvoErrorText::of(this, directory_.error())
                                               : QStringLiteral("\u231B"));
        return;
    }
    // An empty directory and a search without matches look the same here and share one text.
    const bool empty = model_->rowCount() == 0;
    list_->setVisible(!empty);
    status_->setVisible(empty);
    status_->setText(l10n.customersNoSearchResults());
}

void CustomerPickerDialog::chooseRow(int index) {
    // A row without an entry is ignored. Just the id is passed on; the whole customer is loaded
    // through the loadCustomer port, and the dialog closes when the controller calls back.
    const CustomerDirectoryEntry* entry = model_->entryAt(index);
    if (entry) {
        controller_->choose(entry->id);
    }
}

void CustomerPickerDialog::createCustomer() {
    // This method is public, so it checks the permission itself and doesn't rely on the button
    // being absent.
    if (!request_.canCreateCustomers || !services_.createCustomer) {
        return;
    }
    controller_->create();
}

CustomerPickerServices customerPickerServices(ProviderContainer& container) {
    ProviderContainer* store = &container;
    CustomerPickerServices services;
    services.loadCustomer = [store](std::string id) {
        return store->read(posRepositoryProvider)->customer(id);
    };
    services.createCustomer =
        [store](QWidget* over, CustomerPickerRequest request) -> QCoro::Task<std::optional<PosCustomer>> {
        // Shared by the save action and this coroutine: the editor reports only a bool, so the
        // saved customer travels back through this slot.
        auto saved = std::make_shared<std::optional<PosCustomer>>();
        CustomerEditorSheet::SaveAction save = [store, saved](Json payload, std::optional<std::string>) {
            return saveNewCustomer(store, saved, std::move(payload));
        };
        QCoro::Task<bool> editing = showCustomerEditorSheet(over, *store, request.storeId.value_or(""),
                                                            request.branchId, std::nullopt, std::move(save));
        // The bool is dropped, as the slot already tells whether a customer was saved. After this
        // wait only `saved` is used, which lives in the coroutine frame and not in the closure.
        co_await std::move(editing);
        co_return *saved;
    };
    // This is the provider the dialog listens to, so a fresh directory comes in through
    // showDirectory.
    services.reloadDirectory = [store] { store->invalidate(customerDirectoryProvider); };
    services.reportError = centralErrorHandler(store);
    return services;
}

CustomerPicker customerPickerOver(QWidget* host, ProviderContainer& container) {
    // The host may be destroyed before the returned picker is called; the call then answers none.
    // The container is held by reference and must outlive the picker.
    QPointer<QWidget> guard(host);
    return [guard, &container](CustomerPickerRequest request) -> QCoro::Task<std::optional<PosCustomer>> {
        if (!guard) {
            co_return std::nullopt;
        }
        // A QPointer, because the dialog can be destroyed together with its window during the
        // wait. The result is then none instead of a read from a dead object.
        QPointer<CustomerPickerDialog> dialog = new CustomerPickerDialog(
            container, std::move(request), customerPickerServices(container), guard->window());
        co_await showInWindowUntilFinished(guard, dialog.data());
        std::optional<PosCustomer> chosen;
        if (dialog) {
            chosen = dialog->chosen();
        }
        co_return chosen;
    };
}

}  // namespace nelvo

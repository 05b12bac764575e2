/*
 * Builds the card that edits the terms of one supplier link. Values enter once, in the
 * constructor: descriptive tags from the catalog, SKU and preferred state from the draft, and the
 * number texts from controllers that live outside the card. Each edit leaves through onChange with
 * the link's key and a change set in which only the edited field is assigned. The card does not
 * write to the draft itself, so the receiver of onChange has to store the edit. Because the
 * controllers outlast a card, a rebuilt card picks up the number texts where the last one left
 * them.
 */
#include "features/operations/presentation/components/supplier_link_editor_card.h"

#include "core/format/number_format.h"
#include "design_system/controls/formatted_number_field.h"
#include "design_system/controls/nelvo_input_frame.h"
#include "design_system/controls/select_all_focus_node.h"
#include "design_system/controls/text_controller.h"
#include "design_system/display/nelvo_text.h"
#include "design_system/display/wrap_layout.h"
#include "design_system/icons/nelvo_icons.h"
#include "design_system/theme/nelvo_theme.h"
#include "l10n/app_localizations.h"
#include "l10n/localizations_of.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QVBoxLayout>

namespace nelvo {
namespace {

// fromRgba keeps the alpha channel, which the plain QRgb constructor of QColor ignores, and
// HexArgb writes it out as #AARRGGBB, a form that Qt style sheets understand.
QString colorName(QRgb rgb) {
    return QColor::fromRgba(rgb).name(QColor::HexArgb);
}

QLabel* tag(const QString& text, QWidget* parent) {
    const NelvoThemeTokens& tokens = NelvoTheme::current().tokens;
    auto* label = NelvoText::label(text, NelvoTextStyle::labelSmall, parent);
    label->setObjectName(QStringLiteral("supplierLinkTag"));
    label->setStyleSheet(QStringLiteral("#supplierLinkTag { border: 1px solid %1; background: %2; "
                                        "border-radius: 10px; padding: 2px 8px; }")
                             .arg(colorName(tokens.border), colorName(tokens.surfaceAlt)));
    return label;
}

// Makes the SKU field findable per link: product "p1" with variant "v2" gives "sku-p1-v2", and
// without a variant "sku-p1".
QString cardKeyName(const SupplierLinkKey& key) {
    QString name = QStringLiteral("sku-") + QString::fromStdString(key.productId);
    if (key.variantId) {
        name += u'-' + QString::fromStdString(*key.variantId);
    }
    return name;
}

}  // namespace

// The draft's texts are copied in here once; later changes to the draft do not reach the
// controllers. They are children of this object and are destroyed with it.
SupplierLinkControllers::SupplierLinkControllers(const SupplierProductLinkDraft& link, QObject* parent)
    : QObject(parent),
      leadTime_(new TextController(QString::fromStdString(link.leadTimeDaysText), this)),
      minOrder_(new TextController(QString::fromStdString(link.minOrderQuantityText), this)),
      lastCost_(new TextController(QString::fromStdString(link.lastPurchaseCostText), this)) {}

// `controllers` must be non-null and outlive the card, whose handlers keep pointers into it.
// `onChange` must be callable, since it is invoked without a test, whereas `onRemove` may be empty
// and `catalog` may be null.
SupplierLinkEditorCard::SupplierLinkEditorCard(const SupplierProductLinkDraft& link,
                                               SupplierLinkControllers* controllers,
                                               const SupplierAssignmentCatalog* catalog, FormatContext format,
                                               std::string currency, Change onChange,
                                               std::function<void(const SupplierLinkKey&)> onRemove,
                                               QWidget* parent)
    : QFrame(parent), key_(link.key()) {
    setObjectName(QStringLiteral("supplierLinkEditorCard"));
    const AppLocalizations& t = localizationsOf(parent);
    const NelvoThemeTokens& tokens = NelvoTheme::current().tokens;
    // The selector names this object, so the border and background do not spread to the child
    // widgets. The colours are written into the sheet as text and stay those of the theme at
    // construction.
    setStyleSheet(QStringLiteral("#supplierLinkEditorCard { border: 1px solid %1; border-radius: 14px; "
                                 "background: %2; }")
                      .arg(colorName(tokens.border), colorName(tokens.surface)));
    // Null when there is no catalog or it does not know the product. The card is still built, with
    // the product id as title and zero for stock and price, so the link can be edited or removed.
    // The pointer is used only during construction.
    const SupplierAssignmentProduct* product = catalog ? catalog->find(link.storeProductId) : nullptr;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(14, 12, 14, 12);
    column->setSpacing(10);

    auto* header = new QHBoxLayout;
    auto* heading = new QVBoxLayout;
    heading->setSpacing(6);
    QLabel* title = NelvoText::label(QString::fromStdString(product ? product->name : link.storeProductId),
                                     NelvoTextStyle::titleSmall, this);
    title->setObjectName(QStringLiteral("supplierLinkEditorTitle"));
    heading->addWidget(title);
    auto* tags = new QWidget(this);
    auto* tagLayout = new WrapLayout(tags, 6, 6);
    // A non-null product implies a non-null catalog, so the catalog needs no test of its own here.
    const std::string category = product ? catalog->categoryLabel(*product) : std::string();
    if (!category.empty()) {
        tagLayout->addWidget(tag(QString::fromStdString(category), tags));
    }
    if (product && product->sku && !product->sku->empty()) {
        tagLayout->addWidget(tag(QString::fromStdString(*product->sku), tags));
    }
    tagLayout->addWidget(tag(
        t.productsStock() + QStringLiteral(": ") + formatQuantity(format, product ? product->stockOnHand : 0),
        tags));
    MoneyFormatOptions money;
    if (!currency.empty()) {
        money.currencyCode = currency;
    }
    // priceMinor counts hundredths: 1250 becomes 12.5. Dividing by a double keeps the fraction
    // that integer division would drop.
    tagLayout->addWidget(
        tag(t.productsPrice() + QStringLiteral(": ") +
                formatMoney(format, product ? double(product->priceMinor) / 100.0 : 0, money),
            tags));
    heading->addWidget(tags);
    header->addLayout(heading, 1);
    auto* remove = new QToolButton(this);
    remove->setObjectName(QStringLiteral("supplierLinkRemove"));
    remove->setIcon(nelvoIcon(NelvoIconName::close));
    remove->setToolTip(t.commonDelete());
    remove->setAccessibleName(t.commonDelete());
    remove->setAutoRaise(true);
    // A local copy that the handlers capture by value, so they do not have to reach the key
    // through the card.
    const SupplierLinkKey key = key_;
    connect(remove, &QToolButton::clicked, this, [onRemove, key] {
        if (onRemove) {
            onRemove(key);
        }
    });
    header->addWidget(remove, 0, Qt::AlignTop);
    column->addLayout(header);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(10);
    sku_ = new NelvoInputFrame(this);
    sku_->setObjectName(cardKeyName(key_));
    sku_->setLabel(t.suppliersSupplierSku());
    // The SKU has no controller. A rebuilt card shows what the draft holds, so typed text survives
    // only if the receiver of onChange has saved it.
    sku_->editor()->setText(QString::fromStdString(link.supplierSku.value_or(std::string())));
    connect(sku_->editor(), &QLineEdit::textEdited, this, [onChange, key](const QString& text) {
        SupplierProductLinkDraft::Changes changes;
        changes.supplierSku = supplierEmptyToNull(text.toStdString());
        onChange(key, changes, false);
    });
    grid->addWidget(sku_, 0, 0);

    leadTime_ = new NelvoInputFrame(this);
    leadTime_->setObjectName(QStringLiteral("supplierLinkLeadTime"));
    leadTime_->setLabel(t.suppliersLeadTime());
    // The pattern has to match the whole text, so signs, separators and spaces are refused while
    // an empty field is allowed. The input method hint below merely suggests a keypad to on-screen
    // keyboards and restricts nothing.
    leadTime_->editor()->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), leadTime_->editor()));
    leadTime_->editor()->setInputMethodHints(Qt::ImhDigitsOnly);
    // Read from the controller and not from the link, so text typed on an earlier card for this
    // link reappears.
    leadTime_->editor()->setText(controllers->leadTime()->text());
    new SelectAllFocusNode(leadTime_->editor());
    TextController* leadController = controllers->leadTime();
    // This plain input frame is not bound to its controller, so the text is copied over by hand.
    // That happens before onChange, so a card rebuilt during the callback already finds the new
    // text.
    connect(leadTime_->editor(), &QLineEdit::textEdited, this,
            [onChange, key, leadController](const QString& text) {
                leadController->setText(text);
                SupplierProductLinkDraft::Changes changes;
                changes.leadTimeDaysText = text.trimmed().toStdString();
                onChange(key, changes, false);
            });
    grid->addWidget(leadTime_, 0, 1);

    // Shared by the two decimal fields, with minOrder selecting which change is filled in. The
    // outer lambda may capture by reference because it is called only within this constructor; the
    // inner one outlives it and therefore captures by value.
    const auto numberField = [&](TextController* controller, const QString& label, const QString& name,
                                 bool minOrder) {
        auto* field = new FormattedNumberField(controller, this);
        field->setObjectName(name);
        field->setLabel(label);
        field->setDecimalPlaces(2);
        field->setRequired(false);
        new SelectAllFocusNode(field->editor());
        // The parsed number is ignored and the controller's raw text is sent instead, so an
        // emptied or half-typed entry reaches the draft as text and is not lost as a missing
        // number.
        field->setOnChanged([onChange, key, controller, minOrder](std::optional<double>) {
            SupplierProductLinkDraft::Changes changes;
            const std::string raw = controller->text().trimmed().toStdString();
            if (minOrder) {
                changes.minOrderQuantityText = raw;
            } else {
                changes.lastPurchaseCostText = raw;
            }
            onChange(key, changes, false);
        });
        return field;
    };
    minOrder_ = numberField(controllers->minOrder(), t.suppliersMinOrder(),
                            QStringLiteral("supplierLinkMinOrder"), true);
    lastCost_ = numberField(controllers->lastCost(), t.suppliersLastCost(),
                            QStringLiteral("supplierLinkLastCost"), false);
    grid->addWidget(minOrder_, 1, 0);
    grid->addWidget(lastCost_, 1, 1);
    column->addLayout(grid);

    preferred_ = new QCheckBox(t.suppliersPreferred(), this);
    preferred_->setObjectName(QStringLiteral("supplierLinkPreferred"));
    // Set before the signal is connected, so showing the stored state is not reported as an edit.
    preferred_->setChecked(link.isPreferred);
    connect(preferred_, &QCheckBox::toggled, this, [onChange, key](bool on) {
        SupplierProductLinkDraft::Changes changes;
        changes.isPreferred = on;
        // The switch is the one control that asks for a relayout. The text fields pass false, as
        // laying out again in the middle of typing could take away the editor in use.
        onChange(key, changes, true);
    });
    column->addWidget(preferred_);
}

void SupplierLinkEditorCard::setPreferred(bool preferred) {
    // Keeps toggled from firing, so a state set from outside is not sent back through onChange as
    // if the user had clicked. Signals resume when the blocker leaves scope.
    const QSignalBlocker blocker(preferred_);
    preferred_->setChecked(preferred);
}

}  // namespace nelvo

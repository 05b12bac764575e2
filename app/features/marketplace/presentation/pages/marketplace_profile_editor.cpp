/*
 * Builds the scrolling form of the merchant profile and runs the sheet around it, from opening to
 * the notification. Editor and coroutine share one form object: each field starts from it and
 * writes every change straight back, so the coroutine can read the result without asking the
 * widgets. Pressing Save only emits a signal; the coroutine turns that into a flag, closes the
 * sheet, waits for its end and then sends the form through the marketplace actions. After each
 * wait it checks again what may have gone in the meantime.
 */
#include "features/marketplace/presentation/pages/marketplace_profile_editor.h"

#include "core/errors/nelvo_error_text.h"
#include "design_system/controls/nelvo_button.h"
#include "design_system/controls/nelvo_dropdown.h"
#include "design_system/controls/nelvo_input_frame.h"
#include "design_system/display/nelvo_text.h"
#include "design_system/display/start_alignment.h"
#include "design_system/overlay/in_window_dialog_layer.h"
#include "design_system/overlay/nelvo_sheet.h"
#include "features/marketplace/presentation/controllers/marketplace_actions.h"
#include "features/marketplace/presentation/pages/marketplace_labels.h"
#include "features/notifications/notifications.h"
#include "l10n/app_localizations.h"
#include "l10n/localizations_of.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include <functional>

#include <QCoroSignal>

namespace nelvo {
namespace {

constexpr int kSheetWidth = 640;

}  // namespace

// The form must not be null: the fields read it here without a check. The editor keeps a share of
// it for as long as its change handlers can run.
MarketplaceProfileEditor::MarketplaceProfileEditor(std::shared_ptr<MarketplaceProfileForm> form,
                                                   QWidget* parent)
    : QWidget(parent), form_(std::move(form)) {
    setObjectName(QStringLiteral("marketplaceProfileEditor"));
    const AppLocalizations& t = localizationsOf(this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    // The content follows the width of the scroll area, and with the horizontal bar off the fields
    // are laid out to the sheet's width, leaving only vertical scrolling.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* content = new QWidget(scroll);
    // Kept for sizeHint(), which measures the content and not the scroll area around it.
    content_ = content;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(12);
    scroll->setWidget(content);
    outer->addWidget(scroll);

    auto* title = NelvoText::label(t.marketplaceProfileTitle(), NelvoTextStyle::titleLarge, content);
    title->setObjectName(QStringLiteral("marketplaceProfileEditorTitle"));
    QFont bold = title->font();
    bold.setWeight(QFont::Bold);
    title->setFont(bold);
    keepStartAligned(title);
    column->addWidget(title);
    column->addSpacing(4);

    // The constructor's parameter was moved into form_ and is empty by now, so the form is reached
    // through the member from here on.
    MarketplaceProfileForm* held = form_.get();
    // Makes a one-line field bound to one QString member of the form. The member pointer is
    // captured by value, as the handler outlives this lambda; get() is needed because shared_ptr
    // has no ->* operator. The text is set before the signal is connected, so filling the field
    // does not write back to the form.
    const auto textField = [this, content](QString MarketplaceProfileForm::*field, const QString& label,
                                           const char* name) {
        auto* frame = new NelvoInputFrame(content);
        frame->setObjectName(QString::fromLatin1(name));
        frame->setLabel(label);
        frame->editor()->setText(form_.get()->*field);
        connect(frame->editor(), &QLineEdit::textChanged, this,
                [this, field](const QString& value) { form_.get()->*field = value; });
        return frame;
    };
    displayName_ = textField(&MarketplaceProfileForm::displayName, t.marketplaceDisplayName(),
                             "marketplaceProfileDisplayName");
    column->addWidget(displayName_);

    auto* descriptionLabel =
        NelvoText::label(t.marketplaceShortDescription(), NelvoTextStyle::labelLarge, content);
    keepStartAligned(descriptionLabel);
    column->addWidget(descriptionLabel);
    shortDescription_ = new QPlainTextEdit(content);
    shortDescription_->setObjectName(QStringLiteral("marketplaceProfileShortDescription"));
    shortDescription_->setPlainText(held->shortDescription);
    // Room for three lines plus 20 pixels for frame and margins: with a line spacing of 17 the box
    // is 17 * 3 + 20 = 71 high. Longer text scrolls inside it.
    shortDescription_->setFixedHeight(QFontMetrics(shortDescription_->font()).lineSpacing() * 3 + 20);
    // This signal carries no text, unlike that of the one-line fields, so the handler fetches it
    // from the box.
    connect(shortDescription_, &QPlainTextEdit::textChanged, this,
            [this] { form_->shortDescription = shortDescription_->toPlainText(); });
    column->addWidget(shortDescription_);

    // The business type is typed freely, while the sales model further down is picked from a fixed
    // list.
    businessType_ = textField(&MarketplaceProfileForm::businessType, t.marketplaceBusinessType(),
                              "marketplaceProfileBusinessType");
    column->addWidget(businessType_);
    categoryFocus_ = textField(&MarketplaceProfileForm::categoryFocus, t.marketplaceCategoryFocus(),
                               "marketplaceProfileCategoryFocus");
    column->addWidget(categoryFocus_);
    auto* place = new QHBoxLayout;
    place->setSpacing(12);
    city_ = textField(&MarketplaceProfileForm::city, t.marketplaceCity(), "marketplaceProfileCity");
    area_ = textField(&MarketplaceProfileForm::area, t.marketplaceArea(), "marketplaceProfileArea");
    place->addWidget(city_, 1);
    place->addWidget(area_, 1);
    column->addLayout(place);
    locationText_ = textField(&MarketplaceProfileForm::locationText, t.marketplaceLocationText(),
                              "marketplaceProfileLocationText");
    column->addWidget(locationText_);

    // The label functions below capture this pointer; they are called only while the items are
    // built, so it is not used after the constructor.
    const AppLocalizations* texts = &t;
    // Makes a picker bound to one std::string member of the form. The items carry the stored code
    // as value and the translated label as text, so the form holds "market_seller" in whatever
    // language the label is shown.
    const auto dropdown = [this, content](std::string MarketplaceProfileForm::*field, const QString& label,
                                          const std::vector<const char*>& values,
                                          const std::function<QString(const std::string&)>& labelOf,
                                          const char* name) {
        auto* picker = new NelvoDropdown(content);
        picker->setObjectName(QString::fromLatin1(name));
        picker->setLabel(label);
        QList<NelvoDropdownItem> items;
        for (const char* value : values) {
            items.push_back({QString::fromLatin1(value), labelOf(value), {}});
        }
        picker->setItems(items);
        // A stored value outside the choices shows none and goes back as it was.
        picker->setValue(QString::fromStdString(form_.get()->*field));
        // An invalid or empty value is ignored and leaves the form's code untouched. Otherwise the
        // form is updated first and the picker is then set to the same value.
        picker->setOnChanged([this, field, picker](const QVariant& value) {
            if (value.isValid() && !value.toString().isEmpty()) {
                form_.get()->*field = value.toString().toStdString();
                picker->setValue(value);
            }
        });
        return picker;
    };
    auto* models = new QHBoxLayout;
    models->setSpacing(12);
    salesModel_ = dropdown(
        &MarketplaceProfileForm::salesModel, t.marketplaceSalesModel(),
        {"mixed", "wholesaler", "retailer", "market_seller"},
        [texts](const std::string& v) { return marketplaceSalesModelLabel(*texts, v); },
        "marketplaceProfileSalesModel");
    visibility_ = dropdown(
        &MarketplaceProfileForm::visibility, t.marketplaceVisibility(), {"public", "private", "paused"},
        [texts](const std::string& v) { return marketplaceVisibilityLabel(*texts, v); },
        "marketplaceProfileVisibility");
    models->addWidget(salesModel_, 1);
    models->addWidget(visibility_, 1);
    column->addLayout(models);

    contact_ = new QCheckBox(t.marketplaceShowContactDetails(), content);
    contact_->setObjectName(QStringLiteral("marketplaceProfileContact"));
    contact_->setChecked(held->showContactDetails);
    connect(contact_, &QCheckBox::toggled, this, [this](bool on) { form_->showContactDetails = on; });
    column->addWidget(contact_);
    column->addSpacing(4);

    save_ = new NelvoButton(t.marketplaceSaveProfile(), NelvoButtonVariant::primary, NelvoButtonSize::md,
                            content);
    save_->setObjectName(QStringLiteral("marketplaceProfileSave"));
    // Nothing is checked or sent here; the form is already up to date, so the signal needs no
    // arguments.
    save_->setOnPressed([this] { emit saveRequested(); });
    column->addWidget(save_);
}

// A QScrollArea limits its own size hint, which would make the sheet shorter than the fields need,
// so the content's hint is given instead.
QSize MarketplaceProfileEditor::sizeHint() const {
    return content_->sizeHint();
}

// Profile and pointers are taken by value because the coroutine goes on after its caller's
// statement has ended. The container is used again after the sheet closes, so it must outlive this
// task.
QCoro::Task<void> showMarketplaceProfileEditor(QWidget* page, ProviderContainer* container,
                                               std::optional<MarketplaceMerchantProfileRecord> profile) {
    if (!page || !container || container->isDisposed()) {
        co_return;
    }
    // The page can be destroyed while the sheet is open or the save is running; the guarded
    // pointer then reads as null.
    QPointer<QWidget> self(page);
    // Shared with the editor, so the typed values are still there once the sheet and its content
    // are gone. The profile's values are copied, and an empty profile gives the form's defaults.
    auto form =
        std::make_shared<MarketplaceProfileForm>(MarketplaceProfileForm::of(profile ? &*profile : nullptr));
    auto* editor = new MarketplaceProfileEditor(form);
    QPointer<NelvoSheet> layer = showContentSheet(page, editor, kSheetWidth);
    // The sheet's end looks the same whether it was saved or dismissed; this flag tells them
    // apart. It is shared because both the handler and the coroutine hold it.
    auto saved = std::make_shared<bool>(false);
    QObject::connect(editor, &MarketplaceProfileEditor::saveRequested, layer.data(), [layer, saved] {
        *saved = true;
        if (layer) {
            layer->finish();
        }
    });
    co_await dialogFinished(layer.data());
    if (!*saved || container->isDisposed()) {
        co_return;
    }
    // The exception is kept beyond the handler so that one check of the page covers both outcomes
    // before anything is shown.
    std::exception_ptr failure;
    try {
        // The input is built only now, from the last state of the form. Looking up the actions is
        // inside the try as well, so an error there is reported like a failed save.
        QCoro::Task<void> saving = container->read(marketplaceActionsProvider)->saveProfile(form->toInput());
        co_await std::move(saving);
    } catch (...) {
        failure = std::current_exception();
    }
    // Both the translations and the error text are looked up through the page, so without it the
    // outcome is not shown; a save that went through still stands.
    if (!self) {
        co_return;
    }
    const AppLocalizations& t = localizationsOf(self);
    if (failure) {
        NotificationService::showError(t.marketplaceTitle(), NelvoErrorText::of(self, failure));
    } else {
        NotificationService::showSuccess(t.marketplaceTitle(), t.marketplaceProfileUpdated());
    }
}

}  // namespace nelvo

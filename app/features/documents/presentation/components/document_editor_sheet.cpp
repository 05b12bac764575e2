/*
 * Builds and runs the form that creates or edits a commercial document. The constructor derives
 * the initial form, builds the widgets and queues primeReferenceData; until products, customers
 * and branches have arrived, a state page with a retry button stands in front of the form. form()
 * reads the widgets back, and submit() turns the result into a payload for the controller.
 * renderState() has to follow each change of the loading and busy flags, since it alone brings the
 * page and the buttons in line with them. The sheet's coroutines check a QPointer after waiting,
 * because the sheet may be gone by then.
 */
#include "features/documents/presentation/components/document_editor_sheet.h"

#include "core/async/start_guarded.h"
#include "core/errors/nelvo_api_exception.h"
#include "core/errors/nelvo_error_text.h"
#include "design_system/controls/formatted_number_field.h"
#include "design_system/controls/nelvo_button.h"
#include "design_system/controls/text_controller.h"
#include "design_system/display/nelvo_text.h"
#include "design_system/display/wrap_layout.h"
#include "design_system/icons/nelvo_icons.h"
#include "design_system/overlay/in_window_dialog_layer.h"
#include "design_system/theme/nelvo_theme.h"
#include "features/customers/customers.h"
#include "features/documents/data/repositories/document_refused_error.h"
#include "features/documents/presentation/controllers/document_editor_controller.h"
#include "features/documents/presentation/controllers/documents_actions.h"
#include "features/documents/presentation/controllers/documents_view_providers.h"
#include "features/notifications/notifications.h"
#include "features/operations/operations.h"
#include "features/products/products.h"
#include "features/sale/sale.h"
#include "features/shortcuts/shortcuts.h"
#include "l10n/app_localizations.h"
#include "l10n/localizations_of.h"

#include <QComboBox>
#include <QCoroSignal>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollArea>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace nelvo {
namespace {

QString qtext(const std::string& text) {
    return QString::fromStdString(text);
}

std::string plainText(const QLineEdit* field) {
    return field->text().toStdString();
}

// Puts a caption above a control and returns the holder of both, so that hiding or resizing the
// holder takes the caption along. The layout makes the control a child of the holder, whatever
// parent it had before. A width of 0 leaves the size to the surrounding layout.
QWidget* captioned(QWidget* parent, const QString& caption, QWidget* control, int width = 0) {
    auto* holder = new QWidget(parent);
    auto* column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    QLabel* label = NelvoText::label(caption, NelvoTextStyle::labelSmall, holder);
    NelvoText::setTone(label, NelvoTextTone::secondary);
    column->addWidget(label);
    column->addWidget(control);
    if (width > 0) {
        holder->setFixedWidth(width);
    }
    return holder;
}

// Hands the card's layout back through body for the caller to fill. An empty title adds no
// heading, which the line items card uses to put its own heading next to the add button.
QFrame* card(QWidget* parent, const QString& title, QVBoxLayout** body) {
    auto* frame = new QFrame(parent);
    frame->setObjectName(QStringLiteral("documentEditorCard"));
    const NelvoThemeTokens& tokens = NelvoTheme::current().tokens;
    // The selector by object name keeps the border and background on the frame itself; a bare
    // declaration would also apply to the labels and fields inside it.
    frame->setStyleSheet(
        QStringLiteral("#documentEditorCard { background: %1; border: 1px solid %2; "
                       "border-radius: 12px; }")
            .arg(QColor::fromRgba(tokens.surface).name(), QColor::fromRgba(tokens.border).name()));
    auto* column = new QVBoxLayout(frame);
    column->setContentsMargins(12, 10, 12, 12);
    if (!title.isEmpty()) {
        QLabel* heading = NelvoText::label(title, NelvoTextStyle::titleSmall, frame);
        QFont bold = heading->font();
        bold.setBold(true);
        heading->setFont(bold);
        column->addWidget(heading);
    }
    *body = column;
    return frame;
}

}  // namespace

// One line of the form. The struct belongs to lines_, while the widgets it points to belong to Qt
// through the card, so removing a line has to let go of both.
struct DocumentEditorSheet::LineWidgets {
    QWidget* card = nullptr;
    QComboBox* product = nullptr;
    QLineEdit* description = nullptr;
    // The plain texts of the two 2-decimal number fields.
    TextController* quantity = nullptr;
    TextController* unitPrice = nullptr;
    QToolButton* remove = nullptr;
    // The chosen product is held here and not read from the picker, because the picker can show
    // its blank row while the line still has a product that the list lacks.
    std::optional<std::string> productId;
    // Data of the line that has no field on the card. It travels from the initial line to form(),
    // and picking a product may rewrite it.
    Json kept = Json::object();
};

DocumentEditorSheet::DocumentEditorSheet(ProviderContainer& container,
                                         std::optional<CommercialDocumentRecord> document, QWidget* parent)
    : NelvoSheet(QString(), Look::plain(), parent),
      container_(container),
      controller_(container),
      document_(std::move(document)) {
    setObjectName(QStringLiteral("documentEditorSheet"));
    // The starting form stays available after the widgets are built: form() falls back on it for
    // the branch, the customer and the type. It and the product model must exist before
    // buildForm(), which reads both.
    initial_ = documentEditorFormFor(document_, container_.read(activeBranchIdProvider), DateTime::now());
    productModel_ = new QStandardItemModel(this);
    buildForm();
    const std::string id = document_ ? document_->id : std::string("new");
    // The scope id ends in the document's id, or in "new" for a document not yet created, as in
    // "sheet.document-editor.new". The save shortcut asks canSave() itself, since a key press does
    // not pass through the disabled state of the button.
    scope_ = new ShortcutScope(&container_,
                               {"sheet.document-editor." + id,
                                "sheet:document-editor",
                                300,
                                {{"documents.editor.save",
                                  [this] {
                                      if (canSave()) {
                                          startGuarded(this, submit(), {}, {}, "document save");
                                      }
                                  }},
                                 {"documents.editor.cancel", [this] { cancel(); }}},
                                {}},
                               this);
    renderState();
    // Loading starts from the event loop, after the constructor has returned. With the sheet as
    // context object, the call is dropped if the sheet is destroyed first.
    QTimer::singleShot(0, this,
                       [this] { startGuarded(this, primeReferenceData(), {}, {}, "document editor data"); });
}

DocumentEditorSheet::~DocumentEditorSheet() = default;

// Creates the widgets once, from initial_. The order matters in places: the branch and customer
// pickers must exist before the first line card is added, because addLineCard() ends in
// fillPickers(), which reads and refills both.
void DocumentEditorSheet::buildForm() {
    const AppLocalizations& t = localizationsOf(this);
    QVBoxLayout* outer = column();
    outer->setContentsMargins(20, 16, 20, 16);
    outer->setSpacing(12);
    QLabel* heading = NelvoText::label(initial_.isNew ? t.invoicesNewDocument() : t.docEditDocument(),
                                       NelvoTextStyle::headlineSmall, this);
    heading->setObjectName(QStringLiteral("documentEditorHeading"));
    outer->addWidget(heading);

    stack_ = new QStackedWidget(this);
    outer->addWidget(stack_, 1);
    auto* stateCard = new QWidget(stack_);
    auto* stateColumn = new QVBoxLayout(stateCard);
    stateText_ = NelvoText::label(t.docLoadingData(), NelvoTextStyle::bodyMedium, stateCard);
    stateText_->setObjectName(QStringLiteral("documentEditorState"));
    stateText_->setAlignment(Qt::AlignCenter);
    stateText_->setWordWrap(true);
    stateColumn->addStretch(1);
    stateColumn->addWidget(stateText_);
    retry_ = new NelvoButton(t.shellRetry(), NelvoButtonVariant::secondary, NelvoButtonSize::sm);
    retry_->setObjectName(QStringLiteral("documentEditorRetry"));
    retry_->setIcon(nelvoIcon(NelvoIconName::refresh));
    retry_->setOnPressed(
        [this] { startGuarded(this, primeReferenceData(), {}, {}, "document editor data"); });
    stateColumn->addWidget(retry_, 0, Qt::AlignCenter);
    stateColumn->addStretch(1);
    // The state page is added first and the form second, which gives them the indexes 0 and 1 that
    // renderState() switches between.
    stack_->addWidget(stateCard);

    auto* scroll = new QScrollArea(stack_);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* formWidget = new QWidget;
    auto* column = new QVBoxLayout(formWidget);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    scroll->setWidget(formWidget);
    stack_->addWidget(scroll);

    auto* header = new QWidget(formWidget);
    auto* wrap = new WrapLayout(header, 12, 8);
    wrap->setContentsMargins(0, 0, 0, 0);
    type_ = new QComboBox(header);
    type_->setObjectName(QStringLiteral("documentEditorType"));
    // The item data holds the type code that renderTypeFields() and form() compare and send; the
    // visible text is only a translation.
    type_->addItem(t.docTypeInvoice(), QStringLiteral("invoice"));
    type_->addItem(t.docTypeQuotation(), QStringLiteral("quotation"));
    type_->addItem(t.docTypeProforma(), QStringLiteral("proforma_invoice"));
    type_->addItem(t.docTypeDelivery(), QStringLiteral("delivery_note"));
    // A stored type outside these four gives index -1 and a blank picker. form() still returns the
    // stored type, because it reads the picker only for a new document.
    type_->setCurrentIndex(type_->findData(qtext(initial_.documentType)));
    type_->setEnabled(initial_.isNew);
    // Connected after the items are added and the first one is selected, since both emit this
    // signal and renderTypeFields() needs holders that are created further down. The call at the
    // end of buildForm() sets the first state instead.
    connect(type_, &QComboBox::currentIndexChanged, this, [this] { renderTypeFields(); });
    header_ = header;
    header->installEventFilter(this);
    // Remembers each holder with its normal width, so layoutHeaderFields() can stretch the fields
    // in a narrow sheet and restore them in a wide one.
    const auto headerField = [this, wrap, header](const QString& caption, QWidget* control, int width) {
        QWidget* holder = captioned(header, caption, control, width);
        headerFields_.emplace_back(holder, width);
        wrap->addWidget(holder);
        return holder;
    };
    headerField(t.docType(), type_, 220);
    branch_ = new QComboBox(header);
    branch_->setObjectName(QStringLiteral("documentEditorBranch"));
    headerField(t.docBranch(), branch_, 220);
    customer_ = new QComboBox(header);
    customer_->setObjectName(QStringLiteral("documentEditorCustomer"));
    // activated fires only for a choice by the user. The index changes made by fillPickers()
    // therefore never overwrite party texts that were typed or stored.
    connect(customer_, &QComboBox::activated, this, [this](int index) { chooseCustomer(index); });
    headerField(t.checkoutCustomer(), customer_, 320);
    const auto field = [this](const QString& name, const std::string& text) {
        auto* edit = new QLineEdit(qtext(text), this);
        edit->setObjectName(name);
        return edit;
    };
    reference_ = field(QStringLiteral("documentEditorReference"), initial_.reference);
    headerField(t.docReference(), reference_, 220);
    title_ = field(QStringLiteral("documentEditorTitle"), initial_.title);
    headerField(t.docTitle(), title_, 320);
    dueDate_ = field(QStringLiteral("documentEditorDueDate"), initial_.dueDate);
    dueHolder_ = headerField(t.docDueDate(), dueDate_, 220);
    validityDate_ = field(QStringLiteral("documentEditorValidity"), initial_.validityDate);
    validityHolder_ = headerField(t.docValidUntil(), validityDate_, 220);
    driver_ = field(QStringLiteral("documentEditorDriver"), initial_.driver);
    driverHolder_ = headerField(t.docDriver(), driver_, 220);
    column->addWidget(header);

    // Fills a party's four fields in the order name, phone, email, address. form() and
    // fillPartiesFrom() rely on the same positions, so a reordering here has to be made there too.
    // The position also ends the object name, as in "documentEditorBilling1" for the billing
    // phone.
    const auto party = [&](const QString& title, std::array<QLineEdit*, 4>& fields,
                           const DocumentEditorParty& given, const QString& prefix) {
        QVBoxLayout* body = nullptr;
        QFrame* frame = card(formWidget, title, &body);
        auto* row = new QWidget(frame);
        auto* rowWrap = new WrapLayout(row, 12, 8);
        rowWrap->setContentsMargins(0, 0, 0, 0);
        const std::array<QString, 4> captions{t.checkoutName(), t.suppliersPhone(), t.suppliersEmail(),
                                              t.invoicesDocumenteditorAddress()};
        const std::array<std::string, 4> values{given.name, given.phone, given.email, given.address};
        for (std::size_t i = 0; i < fields.size(); ++i) {
            fields[i] = field(prefix + QString::number(i), values[i]);
            rowWrap->addWidget(captioned(row, captions[i], fields[i], 220));
        }
        body->addWidget(row);
        column->addWidget(frame);
    };
    party(t.customersBillingTo(), billing_, initial_.billing, QStringLiteral("documentEditorBilling"));
    party(t.customersShippingTo(), shipping_, initial_.shipping, QStringLiteral("documentEditorShipping"));

    QVBoxLayout* linesBody = nullptr;
    QFrame* linesCard = card(formWidget, QString(), &linesBody);
    auto* linesHeader = new QHBoxLayout;
    QLabel* linesTitle = NelvoText::label(t.docLineItems(), NelvoTextStyle::titleSmall, linesCard);
    linesHeader->addWidget(linesTitle, 1);
    auto* add = new NelvoButton(t.docAddLine(), NelvoButtonVariant::ghost, NelvoButtonSize::sm);
    add->setObjectName(QStringLiteral("documentEditorAddLine"));
    add->setIcon(nelvoIcon(NelvoIconName::add));
    add->setOnPressed([this] { addLine(); });
    linesHeader->addWidget(add);
    linesBody->addLayout(linesHeader);
    linesColumn_ = new QVBoxLayout;
    linesColumn_->setSpacing(8);
    linesBody->addLayout(linesColumn_);
    column->addWidget(linesCard);
    // The products have not been loaded at this point, so the pickers start on the blank row;
    // fillPickers() selects each line's product once the list is in.
    for (const DocumentEditorLine& line : initial_.lines) {
        addLineCard(line);
    }

    notes_ = new QPlainTextEdit(qtext(initial_.notes), formWidget);
    notes_->setObjectName(QStringLiteral("documentEditorNotes"));
    notes_->setFixedHeight(72);
    column->addWidget(captioned(formWidget, t.docNotes(), notes_));
    terms_ = new QPlainTextEdit(qtext(initial_.terms), formWidget);
    terms_->setObjectName(QStringLiteral("documentEditorTerms"));
    terms_->setFixedHeight(72);
    column->addWidget(captioned(formWidget, t.docTerms(), terms_));
    column->addStretch(1);

    auto* bottom = new QHBoxLayout;
    cancel_ = new NelvoButton(t.commonCancel(), NelvoButtonVariant::secondary, NelvoButtonSize::md);
    cancel_->setObjectName(QStringLiteral("documentEditorCancel"));
    cancel_->setOnPressed([this] { cancel(); });
    attachShortcutTooltip(&container_, cancel_, "documents.editor.cancel", t.commonCancel());
    save_ = new NelvoButton(initial_.isNew ? t.docSaveDraft() : t.docUpdate(), NelvoButtonVariant::primary,
                            NelvoButtonSize::md);
    save_->setObjectName(QStringLiteral("documentEditorSave"));
    save_->setIcon(nelvoIcon(NelvoIconName::check));
    save_->setOnPressed([this] { startGuarded(this, submit(), {}, {}, "document save"); });
    attachShortcutTooltip(&container_, save_, "documents.editor.save", save_->text());
    bottom->addWidget(cancel_);
    bottom->addStretch(1);
    bottom->addWidget(save_);
    outer->addLayout(bottom);
    renderTypeFields();
}

// Adds a card for one line and its entry in lines_. The frame starts without a parent and gets one
// when linesColumn_ takes it in. The pickers of the lines share productModel_, so a product is
// listed once however many lines there are.
QWidget* DocumentEditorSheet::addLineCard(const DocumentEditorLine& line) {
    const AppLocalizations& t = localizationsOf(this);
    auto widgets = std::make_unique<LineWidgets>();
    auto* frame = new QFrame;
    frame->setObjectName(QStringLiteral("documentEditorLine"));
    frame->setStyleSheet(QStringLiteral("#documentEditorLine { border: 1px solid %1; border-radius: 10px; }")
                             .arg(QColor::fromRgba(NelvoTheme::current().tokens.border).name()));
    auto* wrap = new WrapLayout(frame, 12, 8);
    wrap->setContentsMargins(10, 8, 10, 8);
    widgets->card = frame;
    widgets->productId = line.productId;
    widgets->kept = line.kept;
    widgets->product = new QComboBox(frame);
    widgets->product->setModel(productModel_);
    widgets->product->setObjectName(QStringLiteral("documentEditorLineProduct"));
    wrap->addWidget(captioned(frame, t.transfersProduct(), widgets->product, 260));
    widgets->description = new QLineEdit(qtext(line.description), frame);
    wrap->addWidget(captioned(frame, t.barcodeDialogsDescription(), widgets->description, 260));
    const auto numberField = [frame](TextController* controller, const char* name) {
        auto* field = new FormattedNumberField(controller, frame);
        field->setObjectName(QString::fromLatin1(name));
        field->setDecimalPlaces(2);
        field->setRequired(false);
        return field;
    };
    widgets->quantity = new TextController(qtext(line.quantity), frame);
    wrap->addWidget(captioned(frame, t.docQuantityShort(),
                              numberField(widgets->quantity, "documentEditorLineQuantity"), 100));
    widgets->unitPrice = new TextController(qtext(line.unitPrice), frame);
    wrap->addWidget(captioned(frame, t.docUnitPrice(),
                              numberField(widgets->unitPrice, "documentEditorLineUnitPrice"), 120));
    widgets->remove = new QToolButton(frame);
    widgets->remove->setIcon(nelvoIcon(NelvoIconName::close));
    widgets->remove->setAutoRaise(true);
    wrap->addWidget(widgets->remove);
    // lines_ holds pointers, not the structs themselves, so this address stays the same when the
    // vector grows and moves its elements.
    LineWidgets* raw = widgets.get();
    connect(widgets->remove, &QToolButton::clicked, this, [this, frame] { removeLine(frame); });
    connect(widgets->product, &QComboBox::activated, this,
            [this, raw](int index) { chooseLineProduct(*raw, index); });
    linesColumn_->addWidget(frame);
    lines_.push_back(std::move(widgets));
    // The button's visibility depends on the number of lines, so the older cards need the update
    // too: adding a second line brings the button back on the first.
    for (const auto& entry : lines_) {
        entry->remove->setVisible(lines_.size() > 1);
    }
    fillPickers();
    return frame;
}

// Watches the header for size changes only, and passes the event on so that the header still
// handles its own resize.
bool DocumentEditorSheet::eventFilter(QObject* watched, QEvent* event) {
    if (watched == header_ && event->type() == QEvent::Resize) {
        layoutHeaderFields();
    }
    return QDialog::eventFilter(watched, event);
}

std::vector<QWidget*> DocumentEditorSheet::headerFieldHolders() const {
    std::vector<QWidget*> holders;
    for (const auto& entry : headerFields_) {
        holders.push_back(entry.first);
    }
    return holders;
}

void DocumentEditorSheet::layoutHeaderFields() {
    // Below 480 pixels every header field takes the row's whole width.
    const int row = header_->width();
    // At a row of 400 a field of 220 becomes 400 wide, one field to a row; at 480 or more it
    // returns to 220. The lower bound of 1 keeps the fixed width positive while the header has no
    // width yet.
    for (const auto& [holder, width] : headerFields_) {
        holder->setFixedWidth(row < 480 ? std::max(row, 1) : width);
    }
}

// Applies a picked row to a line in one of three ways: a known product is handed to
// applyDocumentEditorProduct(), the blank row goes there as a null product, and an id missing from
// products_ is only stored. A row that does not exist counts as blank.
void DocumentEditorSheet::chooseLineProduct(LineWidgets& widgets, int index) {
    const QString id =
        productModel_->item(index) ? productModel_->item(index)->data(Qt::UserRole).toString() : QString();
    const DocumentEditorProduct* chosen = nullptr;
    for (const DocumentEditorProduct& product : products_) {
        if (!id.isEmpty() && qtext(product.id) == id) {
            chosen = &product;
            break;
        }
    }
    // Quantity is left out of this working copy because it is not written back, so the number the
    // user entered survives a change of product.
    DocumentEditorLine line;
    line.productId = widgets.productId;
    line.description = widgets.description->text().toStdString();
    line.unitPrice = widgets.unitPrice->text().toStdString();
    line.kept = widgets.kept;
    if (!chosen && !id.isEmpty()) {
        // A product the list no longer holds: the line keeps its own texts.
        line.productId = id.toStdString();
        widgets.productId = line.productId;
        return;
    }
    applyDocumentEditorProduct(line, chosen);
    widgets.productId = line.productId;
    widgets.kept = line.kept;
    widgets.description->setText(qtext(line.description));
    widgets.unitPrice->setText(qtext(line.unitPrice));
}

// Picks a product from code with the same effect as a user's choice. An index outside the lines is
// ignored, and a null or unknown id ends on the blank row.
void DocumentEditorSheet::pickLineProduct(int line, const std::optional<std::string>& id) {
    if (line < 0 || line >= int(lines_.size())) {
        return;
    }
    int row = 0;
    for (int i = 1; id && i < productModel_->rowCount(); ++i) {
        if (productModel_->item(i)->data(Qt::UserRole).toString() == qtext(*id)) {
            row = i;
            break;
        }
    }
    lines_[std::size_t(line)]->product->setCurrentIndex(row);
    // setCurrentIndex() does not emit activated, so the choice has to be applied by hand.
    chooseLineProduct(*lines_[std::size_t(line)], row);
}

// An id that is not in the picker changes nothing, unlike pickLineProduct(), which falls back to
// the blank row. chooseCustomer() is called directly because activated is not emitted for a change
// from code.
void DocumentEditorSheet::pickCustomer(const std::string& id) {
    const int index = customer_->findData(qtext(id));
    if (index >= 0) {
        customer_->setCurrentIndex(index);
        chooseCustomer(index);
    }
}

void DocumentEditorSheet::addLine() {
    addLineCard(DocumentEditorLine{});
}

void DocumentEditorSheet::setLineTexts(int line, const QString& description, const QString& quantity,
                                       const QString& unitPrice) {
    // at() throws std::out_of_range for a missing line. A negative index throws as well, since it
    // becomes a huge number when converted to size_t.
    LineWidgets& widgets = *lines_.at(std::size_t(line));
    widgets.description->setText(description);
    widgets.quantity->setText(quantity);
    widgets.unitPrice->setText(unitPrice);
}

// The last remaining line cannot be removed, so the form always keeps a card to type in once it
// has one.
void DocumentEditorSheet::removeLine(QWidget* card) {
    if (lines_.size() <= 1) {
        return;
    }
    for (auto it = lines_.begin(); it != lines_.end(); ++it) {
        if ((*it)->card == card) {
            // The click comes from a button inside this card. Deleting the card at once would
            // destroy the sender while its signal is still being handled, so that waits for the
            // event loop.
            card->deleteLater();
            lines_.erase(it);
            break;
        }
    }
    for (const auto& entry : lines_) {
        entry->remove->setVisible(lines_.size() > 1);
    }
}

// Shows the due date for an invoice, the validity date for a quotation or proforma, and the driver
// for a delivery note. Hiding a holder leaves its text in place, so switching the type back and
// forth loses nothing.
void DocumentEditorSheet::renderTypeFields() {
    const QString type = type_->currentData().toString();
    dueHolder_->setVisible(type == u"invoice");
    validityHolder_->setVisible(type == u"quotation" || type == u"proforma_invoice");
    driverHolder_->setVisible(type == u"delivery_note");
}

// All three lists must have arrived at least once and no load may be running. primeReferenceData()
// only ever sets the loaded flags, so a list that came in earlier still counts when a later
// attempt fails to bring it.
bool DocumentEditorSheet::isReady() const {
    return requested_ && !loading_ && productsLoaded_ && customersLoaded_ && branchesLoaded_;
}

void DocumentEditorSheet::renderState() {
    const AppLocalizations& t = localizationsOf(this);
    if (isReady()) {
        stack_->setCurrentIndex(1);
    } else {
        // A refresh error is shown in preference to a list error. While a load is running neither
        // is shown: the loading text takes their place and the retry button is hidden.
        const std::exception_ptr error = refreshError_ ? refreshError_ : listError_;
        stack_->setCurrentIndex(0);
        if (error && !loading_) {
            stateText_->setText(t.docLoadError() + QStringLiteral("\n") + NelvoErrorText::of(this, error));
            retry_->show();
        } else {
            stateText_->setText(t.docLoadingData());
            retry_->hide();
        }
        retry_->setEnabled(!loading_);
    }
    save_->setEnabled(canSave());
    save_->setLoading(busy_);
    cancel_->setEnabled(!busy_);
}

// Refills the pickers while keeping what is selected in them. It runs after each added line as
// well as after a load, so it has to cope with lists that are still empty.
void DocumentEditorSheet::fillPickers() {
    // The product model is shared by every line's picker.
    if (productModel_->rowCount() != int(products_.size()) + 1) {
        productModel_->clear();
        auto* none = new QStandardItem(QString());
        none->setData(QString(), Qt::UserRole);
        productModel_->appendRow(none);
        for (const DocumentEditorProduct& product : products_) {
            auto* item = new QStandardItem(qtext(product.name));
            item->setData(qtext(product.id), Qt::UserRole);
            productModel_->appendRow(item);
        }
    }
    // Clearing the shared model drops the selection of every picker, so each is set again from its
    // line's productId. An id that is not listed shows as the blank row but stays in the line, and
    // form() still sends it.
    for (const auto& line : lines_) {
        int row = 0;
        if (line->productId) {
            for (int i = 1; i < productModel_->rowCount(); ++i) {
                if (productModel_->item(i)->data(Qt::UserRole).toString() == qtext(*line->productId)) {
                    row = i;
                    break;
                }
            }
        }
        line->product->setCurrentIndex(row);
    }
    // The selection has to be read before clear() removes it. An empty picker stands for the
    // initial branch, which is how that branch survives the calls made before the branches are
    // loaded.
    const QString currentBranch =
        branch_->count() ? branch_->currentData().toString() : qtext(initial_.branchId.value_or(""));
    branch_->clear();
    for (const auto& [id, name] : branches_) {
        branch_->addItem(qtext(name), qtext(id));
    }
    // A branch that is not in the list gives -1 and leaves nothing selected. The picker's data is
    // then empty, and form() uses the initial branch.
    branch_->setCurrentIndex(branch_->findData(currentBranch));
    // The empty entry stands for the document's own customer (the form sends that one), so a list
    // filled before the directory was read still starts at it once the directory is in.
    QString currentCustomer = customer_->count() ? customer_->currentData().toString() : QString();
    if (currentCustomer.isEmpty()) {
        currentCustomer = qtext(initial_.customerId.value_or(""));
    }
    customer_->clear();
    customer_->addItem(QString(), QString());
    for (const DocumentEditorCustomer& customer : customers_) {
        customer_->addItem(qtext(customer.name), qtext(customer.id));
    }
    // findData() returns -1 for a customer the list lacks; max() turns that into 0, the empty
    // entry.
    customer_->setCurrentIndex(std::max(0, customer_->findData(currentCustomer)));
}

// A row whose id matches no customer, such as the empty one, leaves the party fields as they are.
void DocumentEditorSheet::chooseCustomer(int index) {
    const QString id = customer_->itemData(index).toString();
    for (const DocumentEditorCustomer& customer : customers_) {
        if (qtext(customer.id) == id) {
            startGuarded(this, fillPartiesFrom(customer), {}, {}, "document editor customer");
            return;
        }
    }
}

// Takes the customer by value, because the entry in customers_ can be replaced by a new load while
// this coroutine is suspended.
QCoro::Task<void> DocumentEditorSheet::fillPartiesFrom(DocumentEditorCustomer customer) {
    QPointer<DocumentEditorSheet> self(this);
    // Numbers the picks so that only the latest one fills the fields. If customer A is pick 1 and
    // B is pick 2, a late answer for A finds customerPick_ at 2 and is thrown away.
    const std::uint64_t pick = ++customerPick_;
    auto reading = controller_.withContacts(std::move(customer));
    customer = co_await std::move(reading);
    // The pointer is tested first, since customerPick_ is a member and cannot be read once the
    // sheet is gone.
    if (!self || pick != customerPick_) {
        co_return;
    }
    // An empty form serves as a scratch pad: the customer is applied to it and only the eight
    // party texts are copied out, which leaves the rest of the sheet untouched. Texts already in
    // those fields are replaced, also by empty ones.
    DocumentEditorForm filled;
    applyDocumentEditorCustomer(filled, customer);
    const std::array<std::string, 4> b{filled.billing.name, filled.billing.phone, filled.billing.email,
                                       filled.billing.address};
    const std::array<std::string, 4> s{filled.shipping.name, filled.shipping.phone, filled.shipping.email,
                                       filled.shipping.address};
    for (std::size_t i = 0; i < 4; ++i) {
        billing_[i]->setText(qtext(b[i]));
        shipping_[i]->setText(qtext(s[i]));
    }
    emit partiesFilled();
}

// Loads the lists behind the pickers, for the first time or on retry. A call made while another
// load is running returns at once, so two answers never compete.
QCoro::Task<void> DocumentEditorSheet::primeReferenceData() {
    if (loading_) {
        co_return;
    }
    QPointer<DocumentEditorSheet> self(this);
    requested_ = true;
    loading_ = true;
    refreshError_ = nullptr;
    renderState();
    // The controller gets a way to ask whether the sheet still exists. The callback holds its own
    // QPointer, so it can be called even after the sheet is destroyed.
    auto loading = controller_.loadReferenceData([self] { return !self.isNull(); });
    DocumentEditorReferenceData data = co_await std::move(loading);
    if (!self) {
        co_return;
    }
    refreshError_ = data.refreshError;
    listError_ = data.listError;
    // Each list is replaced only if this load brought it, so a partial failure keeps the lists of
    // an earlier attempt, and a retry needs to add only what is lacking.
    if (data.products) {
        products_ = std::move(*data.products);
        productsLoaded_ = true;
    }
    if (data.customers) {
        customers_ = std::move(*data.customers);
        customersLoaded_ = true;
    }
    if (data.branches) {
        branches_ = std::move(*data.branches);
        branchesLoaded_ = true;
    }
    // The flag must be cleared before renderState(), because isReady() is false while it is set.
    // The pickers are filled first, so the form is complete when it comes into view.
    loading_ = false;
    fillPickers();
    renderState();
}

std::vector<DocumentEditorProduct> DocumentEditorSheet::productList() const {
    return products_;
}

// Reads the current state of the widgets without checking it. The store id is not set here;
// submit() adds it. An existing document keeps its stored type, and a new one without a type
// becomes an invoice.
DocumentEditorForm DocumentEditorSheet::form() const {
    DocumentEditorForm form;
    form.isNew = initial_.isNew;
    form.documentType =
        initial_.isNew ? type_->currentData().toString().toStdString() : initial_.documentType;
    if (form.documentType.empty()) {
        form.documentType = "invoice";
    }
    const QString branch = branch_->currentData().toString();
    // An empty picker means "unchanged", not "none": the initial branch is sent, and the customer
    // below follows the same rule.
    form.branchId = branch.isEmpty() ? initial_.branchId : std::optional<std::string>(branch.toStdString());
    const QString customer = customer_->currentData().toString();
    form.customerId =
        customer.isEmpty() ? initial_.customerId : std::optional<std::string>(customer.toStdString());
    form.title = plainText(title_);
    form.reference = plainText(reference_);
    form.notes = notes_->toPlainText().toStdString();
    form.terms = terms_->toPlainText().toStdString();
    form.billing = {plainText(billing_[0]), plainText(billing_[1]), plainText(billing_[2]),
                    plainText(billing_[3])};
    form.shipping = {plainText(shipping_[0]), plainText(shipping_[1]), plainText(shipping_[2]),
                     plainText(shipping_[3])};
    form.driver = plainText(driver_);
    form.dueDate = plainText(dueDate_);
    form.validityDate = plainText(validityDate_);
    for (const auto& line : lines_) {
        DocumentEditorLine entry;
        entry.productId = line->productId;
        entry.description = plainText(line->description);
        // The two number texts are trimmed here, while the other texts go out exactly as typed.
        entry.quantity = line->quantity->text().trimmed().toStdString();
        entry.unitPrice = line->unitPrice->text().trimmed().toStdString();
        entry.kept = line->kept;
        form.lines.push_back(std::move(entry));
    }
    return form;
}

// Saves the form and closes the sheet only on success; after a failure it stays open with the
// user's input. The checks before the wait end silently, except for missing line items, which
// bring a warning.
QCoro::Task<void> DocumentEditorSheet::submit() {
    if (!canSave()) {
        co_return;
    }
    const AppLocalizations& t = localizationsOf(this);
    const std::optional<std::string> storeId = controller_.activeStoreId();
    if (!storeId || storeId->empty()) {
        co_return;
    }
    DocumentEditorForm current = form();
    current.storeId = *storeId;
    std::optional<DocumentEditorCustomer> customer;
    // The customer may be one the loaded list does not hold, as with the initial customer of an
    // older document. The payload is then built with the id alone.
    for (const DocumentEditorCustomer& entry : customers_) {
        if (current.customerId && entry.id == *current.customerId) {
            customer = entry;
        }
    }
    std::optional<Json> payload = buildDocumentEditorPayload(current, products_, customer);
    // No payload means that there are no usable lines. This is settled before busy_ is set, so the
    // form stays open for editing.
    if (!payload) {
        NotificationService::showWarning(t.docMissingLineItems(), t.docMissingLineItemsMessage());
        co_return;
    }
    QPointer<DocumentEditorSheet> self(this);
    busy_ = true;
    renderState();
    // A document stays new for the whole life of the sheet, even after a refusal. The id passed to
    // save() is therefore one of three: none on the first attempt, the refused document's id on
    // the next ones, and the document's own id when editing.
    const bool isNew = current.isNew;
    // The texts are copied before the wait, so nothing after it has to go back to the
    // localizations reference.
    const QString queuedTitle = t.docQueuedSync();
    const QString queuedMessage = t.docQueuedSyncMsg();
    const QString done = isNew ? t.docSaved() : t.docUpdated();
    const QString failedTitle = t.docRequestFailed();
    // The outcome is collected in these variables and acted on after the try block, so that
    // success and the kinds of failure share the same check of the sheet and the same reset of
    // busy_.
    std::optional<CommercialDocumentRecord> saved;
    std::optional<QString> apiMessage;
    std::exception_ptr other;
    std::optional<std::string> refusedId;
    try {
        // A new document the service refused is stored here already: saving again edits it.
        auto saving =
            controller_.save(std::move(*payload), isNew && !refusedDocumentId_ ? std::nullopt
                                                  : isNew                      ? refusedDocumentId_
                                                          : std::optional<std::string>(document_->id));
        saved = co_await std::move(saving);
    } catch (const DocumentRefusedError& error) {
        apiMessage = error.message();
        refusedId = error.documentId();
    } catch (const NelvoApiException& error) {
        apiMessage = error.message();
    } catch (...) {
        other = std::current_exception();
    }
    if (!self) {
        co_return;
    }
    if (isNew && refusedId) {
        // Its type is stored with it now.
        refusedDocumentId_ = std::move(refusedId);
        type_->setEnabled(false);
    }
    busy_ = false;
    // The buttons are released before any outcome is handled, which includes the rethrow at the
    // end; otherwise a failed save would leave the sheet locked.
    renderState();
    if (saved) {
        accept();
        // A record that is still pending was accepted locally but has not reached the service, so
        // the user is told it is queued and not that it is saved.
        if (isDocumentPendingSync(*saved)) {
            NotificationService::showSuccess(queuedTitle, queuedMessage);
        } else {
            NotificationService::showSuccess(done, done);
        }
    } else if (apiMessage) {
        // An empty error message is replaced by the title, so the notification never has a blank
        // body.
        NotificationService::showError(failedTitle, apiMessage->isEmpty() ? failedTitle : *apiMessage);
    } else if (other) {
        // Errors of other kinds leave the coroutine here, for whoever started it to deal with.
        std::rethrow_exception(other);
    }
}

// Does nothing during a save. The button is disabled then, but the shortcut calls this method
// directly.
void DocumentEditorSheet::cancel() {
    if (!busy_) {
        reject();
    }
}

// Ends without showing anything when there is no context or window. Otherwise it finishes when the
// sheet does, and it returns no result: the sheet itself reports a save through its notifications.
QCoro::Task<void> showDocumentEditorSheet(QWidget* context, ProviderContainer& container,
                                          std::optional<CommercialDocumentRecord> document) {
    QPointer<QWidget> window = context ? context->window() : nullptr;
    if (!window) {
        co_return;
    }
    QPointer<DocumentEditorSheet> sheet = new DocumentEditorSheet(container, std::move(document), window);
    co_await showInWindowUntilFinished(window, sheet.data(), InWindowPlacement::sheet(960, 0.9));
}

}  // namespace nelvo

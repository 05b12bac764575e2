#include "features/sale/presentation/widgets/pos_search_field.h"

#include "core/async/start_guarded.h"
#include "core/search/pos_recent_searches.h"
#include "design_system/icons/nelvo_icons.h"
#include "features/products/products.h"
#include "features/sale/presentation/controllers/pos_search_controller.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <utility>

namespace nelvo {

namespace {

constexpr std::size_t kSuggestedProductNames = 6;

}  // namespace

PosSearchField::PosSearchField(PosSearchFieldInputs inputs, QWidget* page)
    : QObject(page), inputs_(std::move(inputs)), page_(page) {
    header_ = makeField(QStringLiteral("posHeaderSearch"));
    header_->setClearButtonEnabled(false);
    floating_ = makeField(QStringLiteral("posFloatingSearch"));
    suggestions_ = new QListWidget(page);
    suggestions_->setObjectName(QStringLiteral("posSearchSuggestions"));
    suggestions_->setFocusPolicy(Qt::NoFocus);
    // Lists are see-through in the application's style; this one floats over the chips and the grid.
    suggestions_->setStyleSheet(
        QStringLiteral("#posSearchSuggestions { background-color: palette(base); "
                       "border: 1px solid palette(mid); border-radius: 10px; }"));
    suggestions_->setAutoFillBackground(true);
    suggestions_->hide();
    connect(suggestions_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { pickSuggestion(item->data(Qt::UserRole).toString()); });
}

QLineEdit* PosSearchField::makeField(const QString& name) {
    auto* field = new QLineEdit;
    field->setObjectName(name);
    field->addAction(nelvoIcon(NelvoIconName::search), QLineEdit::LeadingPosition);
    field->installEventFilter(this);
    connect(field, &QLineEdit::textEdited, this, [this, field](const QString& t) { edited(field, t); });
    return field;
}

void PosSearchField::reportError(std::exception_ptr error) {
    if (inputs_.reportError)
        inputs_.reportError(std::move(error));
}

QLineEdit* PosSearchField::suggestingField() const {
    switch (inputs_.suggestingForm ? inputs_.suggestingForm() : PosSearchForm::header) {
        case PosSearchForm::header:
            return header_;
        case PosSearchForm::floating:
            return floating_;
        case PosSearchForm::none:
            break;
    }
    return nullptr;
}

void PosSearchField::syncToQuery(const QString& query) {
    for (QLineEdit* field : {header_, floating_}) {
        if (auto text = inputs_.search->syncedText(query, field->text())) {
            field->setText(*text);
            field->setCursorPosition(static_cast<int>(text->size()));
        }
    }
}

void PosSearchField::clear() {
    inputs_.search->clear();
    header_->clear();
    floating_->clear();
    hideSuggestions();
}

void PosSearchField::edited(QLineEdit* field, const QString& text) {
    QLineEdit* other = field == header_ ? floating_ : header_;
    if (other->text() != text)
        other->setText(text);
    inputs_.search->textEdited(text);
    if (field == suggestingField()) {
        showSuggestions(field);
    }
}

void PosSearchField::showSuggestions(QLineEdit* field) {
    const QString text = field->text();
    const std::uint64_t asked = ++suggestionGeneration_;
    if (text.trimmed().isEmpty()) {
        presentSuggestions(field, {});
        return;
    }
    // One lookup at a time: keys typed meanwhile wait for it and then ask once for the latest text.
    if (suggestionLookupRunning_) {
        suggestionsWanted_ = field;
        return;
    }
    suggestionLookupRunning_ = true;
    // The names come from the search's index over the whole list, never from decoded rows.
    startGuarded<std::vector<ProductNameMatch>>(
        this, inputs_.listedNames(text.trimmed().toStdString(), false, kSuggestedProductNames),
        [this, field, text, asked](std::vector<ProductNameMatch> matches) {
            suggestionLookupRunning_ = false;
            if (QLineEdit* again = std::exchange(suggestionsWanted_, nullptr)) {
                if (again == suggestingField())
                    showSuggestions(again);
                return;
            }
            if (asked != suggestionGeneration_ || field->text() != text || field != suggestingField())
                return;
            QStringList names;
            for (const ProductNameMatch& match : matches)
                names << QString::fromStdString(match.name);
            presentSuggestions(field, names);
        },
        [this](std::exception_ptr e) {
            suggestionLookupRunning_ = false;
            suggestionsWanted_ = nullptr;
            reportError(e);
        },
        "sale page suggestions");
}

void PosSearchField::presentSuggestions(QLineEdit* field, const QStringList& names) {
    const auto options = posSearchSuggestions(field->text(), inputs_.search->recent().entries(), names);
    suggestions_->clear();
    if (options.empty()) {
        hideSuggestions();
        return;
    }
    for (const auto& option : options) {
        auto* item = new QListWidgetItem(suggestions_);
        const QString glyph = option.kind == PosSuggestionKind::product  ? QStringLiteral("▦")
                              : option.kind == PosSuggestionKind::recent ? QStringLiteral("↺")
                                                                         : QStringLiteral("⌕");
        item->setText(glyph + QStringLiteral("  ") + option.text);
        item->setData(Qt::UserRole, option.text);
        if (option.removable) {
            auto* remove = new QToolButton;
            remove->setObjectName(QStringLiteral("posRemoveRecent"));
            remove->setText(QStringLiteral("×"));
            remove->setAutoRaise(true);
            const QString text = option.text;
            connect(remove, &QToolButton::clicked, this, [this, text] {
                inputs_.search->recent().remove(text);
                if (suggestionsFor_)
                    showSuggestions(suggestionsFor_);
            });
            auto* holder = new QWidget;
            auto* row = new QHBoxLayout(holder);
            row->setContentsMargins(0, 0, 4, 0);
            row->addStretch(1);
            row->addWidget(remove);
            suggestions_->setItemWidget(item, holder);
        }
    }
    suggestions_->setCurrentRow(0);
    suggestionsFor_ = field;
    const QPoint origin = field->mapTo(page_, QPoint(0, field->height()));
    const int height = std::min(320, suggestions_->sizeHintForRow(0) * static_cast<int>(options.size()) + 4);
    suggestions_->setGeometry(origin.x(), origin.y(), field->width(), height);
    suggestions_->raise();
    suggestions_->show();
}

void PosSearchField::hideSuggestions() {
    suggestions_->hide();
    suggestionsFor_ = nullptr;
}

void PosSearchField::pickSuggestion(const QString& option) {
    hideSuggestions();
    ++suggestionGeneration_;
    suggestionsWanted_ = nullptr;
    startGuarded<std::optional<PosProduct>>(
        this, inputs_.productNamed(option),
        [this, option](std::optional<PosProduct> product) {
            const QString text = inputs_.search->pick(option, [this, &product](const QString&) {
                if (!product)
                    return false;
                inputs_.productTapped(*product);
                return true;
            });
            for (QLineEdit* field : {header_, floating_}) {
                field->setText(text);
            }
        },
        [this](std::exception_ptr e) { reportError(e); }, "sale page suggestion pick");
}

void PosSearchField::submitText(QString text, std::optional<QString> highlighted, bool suggesting) {
    const auto answerAsSearch = [this, text, highlighted, suggesting] {
        if (!suggesting)
            return;
        inputs_.search->submitted(text);
        if (highlighted) {
            pickSuggestion(*highlighted);
        }
    };
    const QString code = text.trimmed();
    if (!inputs_.scanIntoCart || code.isEmpty()) {
        answerAsSearch();
        return;
    }
    // A wedge scanner types into whatever has the focus: a code of the store that ends up in the
    // search field is a scan, anything else is the cashier's search.
    startGuarded<bool>(
        this, inputs_.scanIntoCart(code),
        [this, answerAsSearch](bool scanned) {
            if (scanned)
                clear();
            else
                answerAsSearch();
        },
        [this](std::exception_ptr e) { reportError(e); }, "sale page search scan");
}

bool PosSearchField::handleFieldKey(QLineEdit* field, const QKeyEvent& key) {
    const bool enter = key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
    if (field != suggestingField()) {
        // The plain form answers no search on Enter, but a code scanned into it still sells.
        if (enter)
            submitText(field->text(), std::nullopt, false);
        return enter;
    }
    const bool open = suggestions_->isVisible() && suggestionsFor_ == field;
    if (open && (key.key() == Qt::Key_Down || key.key() == Qt::Key_Up)) {
        const int step = key.key() == Qt::Key_Down ? 1 : -1;
        suggestions_->setCurrentRow(
            std::clamp(suggestions_->currentRow() + step, 0, suggestions_->count() - 1));
        return true;
    }
    if (enter) {
        std::optional<QString> highlighted;
        if (open && suggestions_->currentItem()) {
            highlighted = suggestions_->currentItem()->data(Qt::UserRole).toString();
        }
        submitText(field->text(), std::move(highlighted), true);
        return true;
    }
    if (key.key() == Qt::Key_Escape && open) {
        hideSuggestions();
        return true;
    }
    return false;
}

bool PosSearchField::eventFilter(QObject* watched, QEvent* event) {
    auto* field = qobject_cast<QLineEdit*>(watched);
    if (!field || (field != header_ && field != floating_))
        return QObject::eventFilter(watched, event);
    if (event->type() == QEvent::FocusOut) {
        QTimer::singleShot(150, this, [this] {
            if (suggestionsFor_ && !suggestionsFor_->hasFocus())
                hideSuggestions();
        });
    } else if (event->type() == QEvent::FocusIn && field == suggestingField() &&
               field->text().trimmed().isEmpty()) {
        showSuggestions(field);
    } else if (event->type() == QEvent::KeyPress) {
        return handleFieldKey(field, *static_cast<QKeyEvent*>(event));
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace nelvo

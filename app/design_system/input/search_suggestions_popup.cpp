/*
 * Shows a list of suggestions under a search field while the keyboard stays in that field. An
 * event filter on the field opens, closes and steers the list, and refresh() rebuilds it from the
 * source and positions it. Enter, a click on a row and the highlight all end in choose(), which
 * hides the popup and reports the text. The rows of list_ and the entries of shown_ are filled
 * together in the same order, so a row number indexes both. Edits to the text are not watched
 * here: refresh() or refreshIfOpen() has to be called for them.
 */
#include "design_system/input/search_suggestions_popup.h"

#include "design_system/display/nelvo_text.h"
#include "design_system/icons/nelvo_icons.h"
#include "design_system/theme/nelvo_theme.h"
#include "l10n/app_localizations.h"
#include "l10n/localizations_of.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace nelvo {
namespace {

constexpr int kRowHeight = 36;
// Reached at nine rows: 9 * 36 + 12 = 336 is cut to 320 and the list scrolls, while eight rows
// take 300.
constexpr int kMaxHeight = 320;
// The focus moving to a suggestion's own button must not close the list under the click.
constexpr int kCloseDelayMs = 150;

NelvoIconName iconOf(SearchSuggestion::Kind kind) {
    switch (kind) {
        case SearchSuggestion::Kind::recent:
            return NelvoIconName::calendar;
        case SearchSuggestion::Kind::item:
            return NelvoIconName::box;
        case SearchSuggestion::Kind::search:
            break;
    }
    return NelvoIconName::search;
}

}  // namespace

SearchSuggestionsPopup::SearchSuggestionsPopup(QLineEdit* field, QWidget* anchor, QWidget* host,
                                               const QString& name, Source source, RecentSearches* recent)
    : QFrame(host),
      field_(field),
      watchedField_(field),
      anchor_(anchor),
      name_(name),
      source_(std::move(source)),
      recent_(recent) {
    const QString objectName = name + QStringLiteral("Suggestions");
    setObjectName(objectName);
    setAttribute(Qt::WA_StyledBackground, true);
    const NelvoThemeTokens& tokens = NelvoTheme::current().tokens;
    // The rule selects by object name, so the border and rounding apply to this frame and not to
    // the widgets inside it.
    setStyleSheet(QStringLiteral("#%1 { background: %2; border: 1px solid %3; border-radius: 12px; }")
                      .arg(objectName, QColor::fromRgba(tokens.surface).name(),
                           QColor::fromRgba(tokens.border).name()));
    const AppLocalizations& t = localizationsOf(host);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(4, 4, 4, 4);

    header_ = new QWidget(this);
    auto* headerRow = new QHBoxLayout(header_);
    headerRow->setContentsMargins(8, 0, 4, 0);
    headerRow->addWidget(NelvoText::label(t.inventoryRecentSearches(), NelvoTextStyle::labelMedium, header_),
                         1);
    auto* clearAll = new QPushButton(t.inventoryClearAll(), header_);
    clearAll->setObjectName(name + QStringLiteral("ClearRecent"));
    clearAll->setFlat(true);
    connect(clearAll, &QPushButton::clicked, this, [this] {
        if (recent_) {
            recent_->clear();
        }
        refresh();
    });
    headerRow->addWidget(clearAll);
    column->addWidget(header_);

    list_ = new QListWidget(this);
    list_->setObjectName(name + QStringLiteral("SuggestionList"));
    list_->setFrameShape(QFrame::NoFrame);
    // A click on the list must leave the focus in the field; otherwise the field's FocusOut would
    // start the closing timer.
    list_->setFocusPolicy(Qt::NoFocus);
    column->addWidget(list_);
    connect(list_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { choose(item->data(Qt::UserRole).toString()); });

    connect(field_, &QLineEdit::returnPressed, this, [this] {
        // The line the user sees highlighted, taken before the submit saves a recent search that
        // shifts the list.
        const int row = list_->currentRow();
        const std::optional<QString> shownHighlight = highlighted();
        emit submitted(field_->text());
        if (shownHighlight) {
            choose(*shownHighlight);
            return;
        }
        // Nothing was highlighted, as when the popup is closed, so the source is asked now, after
        // the slots of submitted() may have changed its answer. The old row is clamped to the new
        // options: -1 becomes 0, and 5 with three options becomes 2.
        const std::vector<SearchSuggestion> options = source_ ? source_() : std::vector<SearchSuggestion>{};
        if (!options.empty()) {
            choose(options[std::size_t(std::clamp(row, 0, int(options.size()) - 1))].text);
        }
        hide();
    });
    field_->installEventFilter(this);
    // The popup lies in no layout of the host, so it has to follow the host's resizing itself.
    host->installEventFilter(this);
    hide();
}

void SearchSuggestionsPopup::refresh() {
    // A destroyed field leaves shown_ empty, and the test below then stops before it reads field_.
    shown_ = source_ && field_ ? source_() : std::vector<SearchSuggestion>{};
    list_->clear();
    if (shown_.empty() || !field_->hasFocus()) {
        hide();
        return;
    }
    const bool blank = field_->text().trimmed().isEmpty();
    const bool anyRecent = std::any_of(shown_.begin(), shown_.end(), [](const SearchSuggestion& s) {
        return s.kind == SearchSuggestion::Kind::recent;
    });
    // Set before place(), which adds a row's height when the header is to be seen.
    header_->setVisible(blank && anyRecent && recent_);
    for (const SearchSuggestion& suggestion : shown_) {
        auto* item = new QListWidgetItem(list_);
        item->setData(Qt::UserRole, suggestion.text);
        item->setSizeHint(QSize(100, kRowHeight));
        // The list takes ownership of the row widget and deletes it with its item at the next
        // clear().
        list_->setItemWidget(item, rowWidget(suggestion));
    }
    // Each rebuild puts the highlight back on the first row, so Enter without an arrow key chooses
    // that one.
    list_->setCurrentRow(0);
    place();
    show();
    raise();
}

// Empty while the popup is hidden, even though the list keeps its current row then; this is how
// the Enter handler tells an open list from a closed one.
std::optional<QString> SearchSuggestionsPopup::highlighted() const {
    const int row = list_->currentRow();
    if (!isVisible() || row < 0 || row >= int(shown_.size())) {
        return std::nullopt;
    }
    return shown_[std::size_t(row)].text;
}

void SearchSuggestionsPopup::refreshIfOpen() {
    if (isVisible()) {
        refresh();
    }
}

QWidget* SearchSuggestionsPopup::rowWidget(const SearchSuggestion& suggestion) {
    auto* row = new QWidget;
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(8, 2, 4, 2);
    auto* icon = new QLabel(row);
    icon->setPixmap(nelvoIcon(iconOf(suggestion.kind)).pixmap(16, 16));
    line->addWidget(icon);
    line->addWidget(NelvoText::label(suggestion.text, NelvoTextStyle::bodyMedium, row), 1);
    if (suggestion.kind == SearchSuggestion::Kind::recent && recent_) {
        auto* remove = new QToolButton(row);
        remove->setObjectName(name_ + QStringLiteral("RemoveRecent"));
        remove->setIcon(nelvoIcon(NelvoIconName::close));
        remove->setAutoRaise(true);
        // Copied for the lambdas, since `suggestion` refers to an element of shown_, which the
        // next refresh() replaces.
        const QString text = suggestion.text;
        // Showing the list again deletes this button: that waits until its click is over.
        connect(remove, &QToolButton::clicked, this, [this, text] {
            QTimer::singleShot(0, this, [this, text] {
                if (recent_) {
                    recent_->remove(text);
                }
                refresh();
            });
        });
        line->addWidget(remove);
    }
    return row;
}

// Hides first, so slots connected to chosen() find the popup already closed.
void SearchSuggestionsPopup::choose(const QString& text) {
    hide();
    emit chosen(text);
}

void SearchSuggestionsPopup::place() {
    QWidget* host = parentWidget();
    if (!anchor_ || !host) {
        return;
    }
    const QPoint at = anchor_->mapTo(host, QPoint(0, anchor_->height() + 4));
    // Three rows under a header give 3 * 36 + 36 + 12 = 156. isVisibleTo() is asked because
    // isVisible() would be false for the header while the popup itself is still hidden.
    const int height = std::min(
        kMaxHeight, list_->count() * kRowHeight + (header_->isVisibleTo(this) ? kRowHeight : 0) + 12);
    setGeometry(at.x(), at.y(), anchor_->width(), height);
}

bool SearchSuggestionsPopup::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget()) {
        if (event->type() == QEvent::Resize && isVisible()) {
            place();
        }
        return QFrame::eventFilter(watched, event);
    }
    if (watched != watchedField_) {
        return QFrame::eventFilter(watched, event);
    }
    if (event->type() == QEvent::FocusIn) {
        // Runs once the field has finished handling the event. refresh() tests the focus again, so
        // a focus that has already moved on opens nothing.
        QTimer::singleShot(0, this, [this] { refresh(); });
    } else if (event->type() == QEvent::FocusOut) {
        QTimer::singleShot(kCloseDelayMs, this, [this] {
            // Asked again when the delay is over: a focus that came back in the meantime keeps the
            // list open.
            if (field_ && !field_->hasFocus()) {
                hide();
            }
        });
    } else if (event->type() == QEvent::KeyPress && isVisible()) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const int count = list_->count();
        if (key == Qt::Key_Down && count > 0) {
            // Wraps at the end: with five rows, row 4 goes to (4 + 1) % 5 = 0.
            list_->setCurrentRow((list_->currentRow() + 1) % count);
            return true;
        }
        if (key == Qt::Key_Up && count > 0) {
            // Adding count keeps the left side of % from going negative: with five rows, row 0
            // goes to (0 + 5 - 1) % 5 = 4.
            list_->setCurrentRow((list_->currentRow() + count - 1) % count);
            return true;
        }
        if (key == Qt::Key_Escape) {
            hide();
            // Swallowed only while the popup is open; once it is closed, Escape reaches the field
            // as usual.
            return true;
        }
    }
    return QFrame::eventFilter(watched, event);
}

}  // namespace nelvo

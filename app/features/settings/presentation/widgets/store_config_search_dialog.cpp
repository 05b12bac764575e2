/*
 * Shows a fixed set of options that is filtered as the user types, and keeps the code of the row
 * picked. filter() rebuilds shown_ and the list widget together, row for row, so a row number in
 * the widget is also an index into shown_; chooseRow() depends on that to find the code. Picking a
 * row stores the code and then accepts the dialog, while closing it any other way leaves the
 * choice empty.
 */
#include "features/settings/presentation/widgets/store_config_search_dialog.h"

#include "design_system/controls/nelvo_input_frame.h"
#include "design_system/display/nelvo_text.h"
#include "design_system/display/start_alignment.h"
#include "design_system/icons/nelvo_icons.h"
#include "l10n/app_localizations.h"
#include "l10n/localizations_of.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace nelvo {

StoreConfigSearchDialog::StoreConfigSearchDialog(const QString& title, const QString& searchHint,
                                                 std::vector<StoreConfigOption> options,
                                                 const QString& current, QWidget* parent)
    : QDialog(parent), options_(std::move(options)), current_(current) {
    setObjectName(QStringLiteral("storeConfigSearchDialog"));
    const AppLocalizations& texts = localizationsOf(parent ? static_cast<QObject*>(parent) : this);
    setMinimumSize(380, 460);
    resize(420, 560);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 16, 20, 16);
    column->setSpacing(10);

    auto* header = new QHBoxLayout;
    auto* heading = NelvoText::label(title, NelvoTextStyle::titleMedium, this);
    keepStartAligned(heading);
    header->addWidget(heading, 1);
    auto* close = new QToolButton(this);
    close->setObjectName(QStringLiteral("storeConfigSearchClose"));
    close->setIcon(nelvoIcon(NelvoIconName::close));
    close->setToolTip(texts.commonClose());
    connect(close, &QToolButton::clicked, this, &QDialog::reject);
    header->addWidget(close);
    column->addLayout(header);

    search_ = new NelvoInputFrame(this);
    search_->setDense(true);
    search_->setHint(searchHint);
    search_->setPrefixIcon(nelvoIcon(NelvoIconName::search));
    auto* clear = new QToolButton;
    clear->setObjectName(QStringLiteral("storeConfigSearchClear"));
    clear->setIcon(nelvoIcon(NelvoIconName::close));
    clear->setIconSize(QSize(16, 16));
    // Clearing the editor emits textChanged, and the handler below then hides this button and
    // filters again, so nothing more is needed here.
    connect(clear, &QToolButton::clicked, this, [this] { search_->editor()->clear(); });
    search_->setSuffixWidget(clear);
    search_->setSuffixVisible(false);
    connect(search_->editor(), &QLineEdit::textChanged, this, [this](const QString& query) {
        search_->setSuffixVisible(!query.isEmpty());
        filter(query);
    });
    column->addWidget(search_);

    auto* line = new QFrame(this);
    line->setProperty("nelvoRole", QStringLiteral("divider"));
    column->addWidget(line);

    noResults_ = NelvoText::label(texts.settingsNoResults(), NelvoTextStyle::bodyMedium, this);
    NelvoText::setTone(noResults_, NelvoTextTone::muted);
    noResults_->setAlignment(Qt::AlignCenter);
    column->addWidget(noResults_);
    results_ = new QListWidget(this);
    results_->setObjectName(QStringLiteral("storeConfigSearchResults"));
    results_->setFrameShape(QFrame::NoFrame);
    results_->setUniformItemSizes(true);
    connect(results_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { chooseRow(results_->row(item)); });
    // itemClicked is a mouse signal; this one adds the keyboard, where the platform's activation
    // key, usually Enter, picks the current row.
    connect(results_, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { chooseRow(results_->row(item)); });
    column->addWidget(results_, 1);
    // No text has changed yet, so the first list is filled by hand. It needs results_ and
    // noResults_, which is why it comes after both.
    filter(QString());
    // The layer that shows the dialog focuses it: typing goes straight into the search.
    setFocusProxy(search_->editor());
}

void StoreConfigSearchDialog::filter(const QString& query) {
    shown_ = filterStoreConfigOptions(options_, query);
    results_->clear();
    const QIcon check = nelvoIcon(NelvoIconName::check);
    for (const StoreConfigOption& option : shown_) {
        // Passing the list as the parent appends the item, so it lands on the row number its
        // option has in shown_. A label "Germany" with the code "DE" shows as two lines.
        auto* item = new QListWidgetItem(option.label + QLatin1Char('\n') + option.code, results_);
        item->setData(Qt::UserRole, option.code);
        // The mark is set again on each run, because clear() has deleted the old items along with
        // their icons and selection.
        if (option.code == current_) {
            item->setIcon(check);
            item->setSelected(true);
        }
    }
    // Exactly one of the two is visible: the list, or the message when nothing matches.
    results_->setVisible(!shown_.empty());
    noResults_->setVisible(shown_.empty());
}

void StoreConfigSearchDialog::chooseRow(int row) {
    // Also turns away the -1 that QListWidget::row() gives for an item it doesn't hold. With three
    // rows shown, 0 to 2 pass, while 3 changes nothing and the dialog stays open.
    if (row < 0 || row >= static_cast<int>(shown_.size())) {
        return;
    }
    // Set before accept(), whose finished signal is where the opener reads chosen(). The index is
    // into the filtered options: if typing leaves a single one, row 0 is that one, wherever it
    // stands in options_.
    chosen_ = shown_[static_cast<std::size_t>(row)].code;
    accept();
}

}  // namespace nelvo

#pragma once

#include "features/shell/domain/global_search_item.h"

#include "shell/pressable_widget.h"

#include <QIcon>
#include <QWidget>

#include <functional>

namespace nelvo {

// The parts the search dialog draws its lists from: each is told what it shows and reports taps.

// A result row: the kind's coloured icon box, the title and subtitle with the query marked, the
// kind's badge and, for entries that open a page, a chevron.
class SearchResultTile final : public PressableWidget {
    Q_OBJECT

public:
    SearchResultTile(const GlobalSearchItem& item, const QString& query, bool selected,
                     QWidget* parent = nullptr);
    std::function<void()> onTap;
    const QString& title() const { return title_; }
    bool isSelected() const { return selected_; }
    QSize sizeHint() const override { return {360, 8 + 8 + 34 + 2}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString title_;
    QString subtitle_;
    QString icon_;
    SearchItemType type_;
    bool hasRoute_;
    QString query_;
    bool selected_;
};

// A recent search term; its remove button shows while hovered.
class SearchRecentTile final : public QWidget {
    Q_OBJECT

public:
    SearchRecentTile(const QString& term, QWidget* parent = nullptr);
    std::function<void()> onTap;
    std::function<void()> onRemove;
    QSize sizeHint() const override { return {360, 8 + 8 + 30 + 2}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QRect removeRect() const;
    QString term_;
    bool hovered_ = false;
};

// A selectable line of the filter pane, or a chip of the narrow layout's scope row.
class SearchChoice final : public PressableWidget {
    Q_OBJECT

public:
    enum class Look { option, chip, activeChip };
    SearchChoice(const QString& label, const QIcon& icon, bool selected, Look look,
                 QWidget* parent = nullptr);
    std::function<void()> onTap;
    bool isSelected() const { return selected_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString label_;
    QIcon icon_;
    bool selected_;
    Look look_;
};

// The kind colour of a result type.
QRgb searchTypeColor(SearchItemType type);

// Where the first case-insensitive match of `query` lies in `text`, or none. A text whose lower
// case changes its length is left unmarked, so the mark never leaves the text.
std::optional<std::pair<int, int>> searchMatchRange(const QString& text, const QString& query);

}  // namespace nelvo

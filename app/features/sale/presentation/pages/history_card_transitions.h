#pragma once

#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>
#include <QTimer>

#include <cstdint>
#include <functional>

namespace nelvo {

// How far each history card is through its expand or collapse: the height of its open part, its
// border and colour, and its arrow move on separate clocks, each from wherever it stood when the
// card was last toggled. Only a card that moves keeps a timer running; a still list costs nothing.
class HistoryCardTransitions final : public QObject {
    Q_OBJECT
public:
    static constexpr int kSizeMs = 300;
    static constexpr int kDecorationMs = 220;
    static constexpr int kArrowMs = 250;
    static constexpr int kFrameMs = 16;

    // 0 is collapsed and 1 expanded, eased.
    struct Frame {
        double size = 0;
        double decoration = 0;
        double arrow = 0;
    };

    using Clock = std::function<std::int64_t()>;  // milliseconds, monotonic
    explicit HistoryCardTransitions(Clock clock = {}, QObject* parent = nullptr);

    // The card starts moving towards `expanded` from where it stands now.
    void toggle(const QString& id, bool expanded);
    // Every card at rest, the given ones open.
    void settle(const QSet<QString>& expanded);
    Frame frame(const QString& id) const;
    bool isMoving() const { return !moving_.isEmpty(); }

signals:
    // The ids whose frame changed since the last tick; the last tick of a card names it once more
    // at rest.
    void advanced(const QSet<QString>& ids);

private:
    struct Track {
        double from = 0;
        double to = 0;
        int durationMs = 0;
    };
    struct Motion {
        Track size;
        Track decoration;
        Track arrow;
        std::int64_t startedMs = 0;
    };

    std::int64_t now() const;
    Frame frameAt(const Motion& motion, std::int64_t at) const;
    bool finishedAt(const Motion& motion, std::int64_t at) const;
    void tick();

    Clock clock_;
    QSet<QString> open_;
    QHash<QString, Motion> moving_;
    QTimer timer_;
};

}  // namespace nelvo

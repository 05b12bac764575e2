#pragma once

#include <QWidget>

namespace nelvo {

// One key drawn as a small raised cap ("Ctrl", "K").
class Keycap final : public QWidget {
    Q_OBJECT

public:
    explicit Keycap(const QString& label, QWidget* parent = nullptr);

    const QString& label() const { return label_; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QFont capFont() const;

    QString label_;
};

}  // namespace nelvo

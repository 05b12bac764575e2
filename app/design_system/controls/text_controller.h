#pragma once

#include <QObject>
#include <QString>

namespace nelvo {

// A piece of text that an editor and the code behind it share: the code reads and writes the
// value, fields show it. Number fields keep the plain number here ("1234.5"), never the grouped
// display.
class TextController final : public QObject {
    Q_OBJECT

public:
    explicit TextController(QString text = {}, QObject* parent = nullptr)
        : QObject(parent), text_(std::move(text)) {}

    const QString& text() const { return text_; }
    void setText(const QString& text) {
        if (text_ != text) {
            text_ = text;
            emit textChanged(text_);
        }
    }

signals:
    void textChanged(const QString& text);

private:
    QString text_;
};

}  // namespace nelvo

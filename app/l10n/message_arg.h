#pragma once

#include <QString>
#include <QtGlobal>

namespace nelvo {

// One argument of a catalogue message, borrowed for the duration of the call that formats it.
class MessageArg {
public:
    enum class Kind { Text, Integer, Real };

    explicit MessageArg(const QString& text) : kind_(Kind::Text), text_(&text) {}
    explicit MessageArg(qint64 integer) : kind_(Kind::Integer), integer_(integer) {}
    explicit MessageArg(double real) : kind_(Kind::Real), real_(real) {}

    Kind kind() const { return kind_; }
    qint64 integer() const { return integer_; }

    // Texts unchanged; integers in plain decimal digits with a leading "-" when negative, no
    // grouping, no locale digits; reals as the shortest text that reads back as the same value,
    // always with a decimal point ("5.0").
    void appendTo(QString& out) const;

private:
    Kind kind_;
    const QString* text_ = nullptr;
    qint64 integer_ = 0;
    double real_ = 0.0;
};

}  // namespace nelvo

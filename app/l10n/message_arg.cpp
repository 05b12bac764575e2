/*
 * Writes an argument by the kind its constructor fixed, since only that kind's member holds the
 * value; a text is read through a borrowed pointer.
 */
#include "l10n/message_arg.h"

#include "core/text/shortest_real_text.h"

namespace nelvo {

void MessageArg::appendTo(QString& out) const {
    switch (kind_) {
        case Kind::Text:
            out += *text_;
            return;
        case Kind::Integer:
            out += QString::number(integer_);
            return;
        case Kind::Real:
            out += shortestRealText(real_);
            return;
    }
}

}  // namespace nelvo

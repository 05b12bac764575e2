/*
 * Assembles the search box from an input frame and a tool button and returns plain pointers to
 * both. No signal is connected here, so clearing the text on a click is left to the caller.
 */
#include "design_system/input/search_field.h"

#include "design_system/controls/nelvo_input_frame.h"
#include "design_system/icons/nelvo_icons.h"

#include <QToolButton>

namespace nelvo {

SearchField makeSearchField(const QString& name, QWidget* parent) {
    SearchField field;
    field.frame = new NelvoInputFrame(parent);
    field.frame->setObjectName(name + QStringLiteral("SearchField"));
    field.frame->setPrefixIcon(nelvoIcon(NelvoIconName::search));
    // Created without a parent, then handed to the frame as its suffix.
    field.clear = new QToolButton;
    field.clear->setObjectName(name + QStringLiteral("SearchClear"));
    field.clear->setIcon(nelvoIcon(NelvoIconName::close));
    field.clear->setAutoRaise(true);
    field.frame->setSuffixWidget(field.clear);
    return field;
}

}  // namespace nelvo

/*
 * Creates a widget container whose anchor is the bottom-left corner (0,0), set only after the base
 * init succeeds.
 */
#include "extensions/ui/UILayout.h"

NS_CC_BEGIN
namespace ui {

Layout* Layout::create() {
    Layout* layout = new Layout();
    if (layout->init()) {
        layout->autorelease();
        return layout;
    }
    delete layout;
    return NULL;
}

bool Layout::init() {
    if (!Widget::init())
        return false;
    setAnchorPoint(CCPointZero);
    return true;
}

} // namespace ui
NS_CC_END

// ui::Layout: a plain widget container; a touch group keeps its widgets under one.
#ifndef ONETAP_ENGINE_EXTENSIONS_UI_UILAYOUT_H
#define ONETAP_ENGINE_EXTENSIONS_UI_UILAYOUT_H

#include "extensions/ui/UIWidget.h"

NS_CC_BEGIN
namespace ui {

/** A widget that only holds other widgets: anchor (0,0), size (0,0), never hit (touch off). */
class Layout : public Widget {
public:
    static Layout* create();
    virtual bool init();
};

} // namespace ui
NS_CC_END

#endif

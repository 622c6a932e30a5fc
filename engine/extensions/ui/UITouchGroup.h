// ui::TouchGroup: the layer that hands touches to its widgets.
#ifndef ONETAP_ENGINE_EXTENSIONS_UI_UITOUCHGROUP_H
#define ONETAP_ENGINE_EXTENSIONS_UI_UITOUCHGROUP_H

#include "extensions/ui/UILayout.h"
#include "nodes/CCLayer.h"

NS_CC_BEGIN
namespace ui {

/**
 * A CCLayer holding a root widget. addWidget() puts widgets under the root; addChild() adds plain
 * nodes to the layer.
 *
 * On enter it switches to one-by-one touches and registers a targeted handler at priority 0 that
 * swallows (before its children enter, as any layer); on exit it removes it.
 * A touch is claimed only when a widget is selected: the widget tree is searched depth-first,
 * children last to first (topmost first) and before their parent; the first enabled, touch-enabled
 * widget hit is selected. Visibility is not checked. The selected widget then gets the moves, the
 * end and the cancel of that touch.
 */
class TouchGroup : public CCLayer {
public:
    TouchGroup();
    virtual ~TouchGroup();

    static TouchGroup* create();
    virtual bool init();

    virtual void onEnter();
    virtual void onExit();

    virtual bool ccTouchBegan(CCTouch* touch, CCEvent* event);
    virtual void ccTouchMoved(CCTouch* touch, CCEvent* event);
    virtual void ccTouchEnded(CCTouch* touch, CCEvent* event);
    virtual void ccTouchCancelled(CCTouch* touch, CCEvent* event);

    /** Adds a widget under the root widget. */
    void addWidget(Widget* widget);
    void removeWidget(Widget* widget);
    /** Removes every widget. */
    void clear();

    /** The first widget directly under the root with that tag. */
    Widget* getWidgetByTag(int tag);
    /** The first widget anywhere under the root with that name. */
    Widget* getWidgetByName(const char* name);
    Layout* getRootWidget() { return m_pRootWidget; }

protected:
    /** Depth-first search for the widget taking the touch; fills m_pSelectedWidgets. */
    bool checkTouchEvent(Widget* root, CCTouch* touch, CCEvent* event);
    /** Hands the end (or cancel) of the claimed touch to the selected widgets and forgets them. */
    void finishTouch(CCTouch* touch, CCEvent* event, bool cancelled);

    Layout* m_pRootWidget;       // child holding every widget
    CCArray* m_pSelectedWidgets; // widgets following the claimed touch (retained)
};

} // namespace ui
NS_CC_END

#endif

// The one modal prompt: a dimmed screen, a framed text, OK on the right and Cancel on the left.
#ifndef ONETAP_SHELL_MYMESSAGEBOX_H
#define ONETAP_SHELL_MYMESSAGEBOX_H

#include "cocos2d.h"

/** The prompts, by the tag that says what a box is about. */
enum MessageBoxTag {
    kMessageBoxUnlock = 789,  // rate to unlock the pin game's levels
    kMessageBoxRate = 10000,  // rate the app
    kMessageBoxShare = 12345, // share the result
};

/**
 * Put on top of the running scene (z order 200) by create; it swallows every touch (targeted, priority
 * -128), while its own menu, registered after it at the same priority, still gets its buttons. The
 * menu items act on the release of a touch.
 *
 * The handlers are members of the screen that opens the box; their bodies call handleOk / handleCancel,
 * which close the pressed box and do what its tag asks:
 *
 * | tag          | OK caption | OK           | Cancel                           |
 * |--------------|------------|--------------|----------------------------------|
 * | 789, 10000   | "rateok"   | rateApp      | rateApp when g_configRate is set |
 * | 12345, other | "shareok"* | nothing more | nothing more                     |
 * (* "rateok" for tags other than 12345)
 */
class MyMessageBox : public cocos2d::CCLayer {
public:
    /**
     * Makes a box with the text and the two handlers of target (not retained: the opener outlives the
     * box), scales it to 0.8 and adds it to the running scene at z order 200 with the tag. Returns it
     * (the running scene holds it); NULL when it could not be made. Without a running scene the box is
     * not shown (logged).
     */
    static MyMessageBox* create(const char* text, cocos2d::CCObject* target, cocos2d::SEL_MenuHandler onOk,
                                cocos2d::SEL_MenuHandler onCancel, int tag);

    /** The shared body of every opener's OK handler: closes the box of sender, then acts on its tag. */
    static void handleOk(cocos2d::CCObject* sender);
    /** The shared body of every opener's Cancel handler. */
    static void handleCancel(cocos2d::CCObject* sender);

    virtual bool ccTouchBegan(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    virtual void ccTouchMoved(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    virtual void ccTouchEnded(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    virtual void registerWithTouchDispatcher() override;

    using cocos2d::CCLayer::init;
    /** Builds the box (see create); false only when the layer itself cannot be made. */
    virtual bool init(const char* text, cocos2d::CCObject* target, cocos2d::SEL_MenuHandler onOk,
                      cocos2d::SEL_MenuHandler onCancel, int tag);

private:
    /** Removes the box that holds the pressed item; returns its tag, or -1 when sender is no box's item. */
    static int closeBoxOf(cocos2d::CCObject* sender);
};

#endif

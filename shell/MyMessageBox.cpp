/*
 * Builds the modal prompt and routes its buttons back to the opener. create initialises the box
 * and adds it to the running scene under the caller's tag. init lays out the images that load, the
 * message, and a two-item menu bound to the opener's selectors. Those selectors call handleOk or
 * handleCancel, which climb from the pressed item to its box, remove it and act on the saved tag.
 */
#include "shell/MyMessageBox.h"

#include "cocos-ext.h"

#include "shell/Bridge.h"
#include "shell/Config.h"
#include "shell/Localization.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const int s_zOrder = 200;         // above the game (0), its hint (20) and its panel (100)
const float s_scale = 0.8f;       // the frame shows 496 x 280 on screen
const int s_touchPriority = -128; // the menus' priority: nothing under the box gets a touch
const char* const s_fontName = "Verdana-Bold";

bool isRateTag(int tag) {
    return tag == kMessageBoxRate || tag == kMessageBoxUnlock;
}

} // namespace

// ------------------------------------------------------------------------------------------------

MyMessageBox* MyMessageBox::create(const char* text, CCObject* target, SEL_MenuHandler onOk,
                                   SEL_MenuHandler onCancel, int tag) {
    MyMessageBox* box = new MyMessageBox();
    if (!box->init(text, target, onOk, onCancel, tag)) {
        CCLOG("MyMessageBox: could not make the box (tag %d)", tag);
        // Not yet autoreleased, so deleting it directly is the only release it needs.
        delete box;
        return NULL;
    }
    // From here the scene's addChild holds the box; if no scene takes it, the current autorelease
    // pool frees it when it drains.
    box->autorelease();
    box->setScale(s_scale);

    CCScene* scene = CCDirector::sharedDirector()->getRunningScene();
    if (!scene) {
        CCLOG("MyMessageBox: no running scene, box (tag %d) not shown", tag);
        return box;
    }
    scene->addChild(box, s_zOrder, tag);
    return box;
}

bool MyMessageBox::init(const char* text, CCObject* target, SEL_MenuHandler onOk, SEL_MenuHandler onCancel,
                        int tag) {
    if (!CCLayer::init()) {
        return false;
    }
    setTouchEnabled(true);

    CCDirector* director = CCDirector::sharedDirector();
    const CCPoint origin = director->getVisibleOrigin();
    const CCSize size = director->getVisibleSize();
    const CCPoint center = ccp(origin.x + size.width / 2, origin.y + size.height / 2);

    CCScale9Sprite* dimmer = CCScale9Sprite::create("black.png");
    if (dimmer) {
        dimmer->setOpacity(125);
        // 2000 x 2000 still covers the visible area around the centre after the 0.8 scale shrinks
        // it to 1600 x 1600.
        dimmer->setPreferredSize(CCSizeMake(2000, 2000));
        dimmer->setPosition(center);
        addChild(dimmer);
    }

    CCScale9Sprite* frame = CCScale9Sprite::create("kuang.png");
    if (frame) {
        frame->setPreferredSize(CCSizeMake(620, 350));
        frame->setPosition(center);
        addChild(frame);
    }

    CCSprite* horizontalRule = CCSprite::create("xian.png");
    if (horizontalRule) {
        horizontalRule->setPosition(ccp(center.x, center.y - 20));
        horizontalRule->setScaleY(0.5f);
        addChild(horizontalRule);
    }

    CCSprite* verticalRule = CCSprite::create("xian.png");
    if (verticalRule) {
        verticalRule->setRotation(90);
        verticalRule->setScaleX(0.2f);
        verticalRule->setScaleY(0.2f);
        verticalRule->setPosition(ccp(center.x, center.y - 70));
        addChild(verticalRule);
    }

    CCLabelTTF* message = CCLabelTTF::create(text ? text : "", s_fontName, 32);
    message->setPosition(ccp(center.x, center.y + 50));
    message->setColor(ccc3(0, 0, 0));
    addChild(message);

    // Only the share prompt gets the share caption; every other tag, unknown ones included, gets
    // the rate caption.
    const char* okKey = tag == kMessageBoxShare ? "shareok" : "rateok";
    CCLabelTTF* okLabel = CCLabelTTF::create(localizedString(okKey), s_fontName, 35);
    okLabel->setColor(ccc3(0, 0, 0));
    CCMenuItemLabel* okItem = CCMenuItemLabel::create(okLabel, target, onOk);
    // Item positions are relative to the menu, so OK lands 140 right and Cancel 140 left of the
    // centre line, with the vertical rule between them.
    okItem->setPosition(ccp(140, 0));

    CCLabelTTF* cancelLabel = CCLabelTTF::create(localizedString("ratecancel"), s_fontName, 35);
    cancelLabel->setColor(ccc3(0, 0, 0));
    CCMenuItemLabel* cancelItem = CCMenuItemLabel::create(cancelLabel, target, onCancel);
    cancelItem->setPosition(ccp(-140, 0));

    CCMenu* menu = CCMenu::create(okItem, cancelItem, NULL);
    menu->setPosition(ccp(center.x, center.y - 70));
    addChild(menu);
    return true;
}

// ------------------------------------------------------------------------------------------------ touches

void MyMessageBox::registerWithTouchDispatcher() {
    CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, s_touchPriority, true);
}

// Claiming every touch, with the swallow flag set at registration, keeps the game below from
// reacting while the box is open. Moved and Ended are empty because the claimed touch needs
// nothing more.
bool MyMessageBox::ccTouchBegan(CCTouch*, CCEvent*) {
    return true; // every touch stops here
}

void MyMessageBox::ccTouchMoved(CCTouch*, CCEvent*) {}

void MyMessageBox::ccTouchEnded(CCTouch*, CCEvent*) {}

// ------------------------------------------------------------------------------------------------ handlers

int MyMessageBox::closeBoxOf(CCObject* sender) {
    // Expects sender to be a menu item whose parent is the menu and whose grandparent is the box,
    // the layout init builds.
    CCNode* item = dynamic_cast<CCNode*>(sender);
    CCNode* menu = item ? item->getParent() : NULL;
    CCNode* box = menu ? menu->getParent() : NULL;
    if (!box) {
        CCLOG("MyMessageBox: a handler was called without a box");
        return -1;
    }
    // Read first, since removal can free the box when the scene held its last reference.
    const int tag = box->getTag();
    // NOTE: the pressed box itself goes, not the first child of the scene with its tag, so with two
    // boxes open each button closes its own.
    box->removeFromParentAndCleanup(true);
    return tag;
}

void MyMessageBox::handleOk(CCObject* sender) {
    const int tag = closeBoxOf(sender);
    if (isRateTag(tag)) {
        rateApp();
    }
}

void MyMessageBox::handleCancel(CCObject* sender) {
    const int tag = closeBoxOf(sender);
    // With g_configRate set, Cancel also leads to rating. A handler without a box gets -1, which
    // matches no tag.
    if (isRateTag(tag) && g_configRate != 0) {
        rateApp();
    }
}

/*
 * Small builders for widget buttons and nine-slice backgrounds. makeGameButton sets up a pressable
 * button, setButtonTitle styles its title, and makeNineSliceBackground falls back to an empty
 * nine-slice sprite when the image is missing.
 */
#include "shell/GameWidgets.h"

USING_NS_CC;
USING_NS_CC_EXT;
using namespace cocos2d::ui;

Button* makeGameButton(const char* image, int tag, const CCPoint& position, CCObject* target,
                       SEL_TouchEvent listener) {
    Button* button = Button::create();
    button->setTouchEnabled(true);
    // The empty disabled image leaves the disabled state without a texture.
    button->loadTextures(image, image, "");
    button->setTag(tag);
    button->setPosition(position);
    button->addTouchEventListener(target, listener);
    return button;
}

void setButtonTitle(Button* button, const char* text, const char* fontName, float fontSize) {
    // Font before text: each setter renders the title afresh, and an empty title renders nothing.
    if (fontName)
        button->setTitleFontName(fontName);
    button->setTitleFontSize(fontSize);
    // A NULL text becomes an empty title instead of being passed on.
    button->setTitleText(text ? text : "");
}

CCScale9Sprite* makeNineSliceBackground(const char* file, const CCSize& size, const CCPoint& position) {
    CCScale9Sprite* background = CCScale9Sprite::create(file);
    if (!background) {
        CCLOG("game: image %s missing; an empty background stands in", file);
        background = CCScale9Sprite::create();
    }
    background->setPreferredSize(size);
    background->setPosition(position);
    return background;
}

// Building blocks of the games that play on widget buttons or stretch a flat image over the screen:
// a pressable widget button and a nine-slice background.
#ifndef ONETAP_SHELL_GAMEWIDGETS_H
#define ONETAP_SHELL_GAMEWIDGETS_H

#include "cocos2d.h"
#include "cocos-ext.h"

/**
 * A touch-enabled widget button showing image both normally and while pressed (no disabled image),
 * with tag at position, whose touch events go to listener on target. The listener is called for every
 * touch event; the games act on TOUCH_EVENT_BEGAN only.
 */
cocos2d::ui::Button* makeGameButton(const char* image, int tag, const cocos2d::CCPoint& position,
                                    cocos2d::CCObject* target, cocos2d::ui::SEL_TouchEvent listener);

/** Sets a button's title: text, font (NULL keeps the button's default) and size. */
void setButtonTitle(cocos2d::ui::Button* button, const char* text, const char* fontName, float fontSize);

/**
 * A nine-slice sprite of file stretched to size at position: the screen backgrounds that outgrow any
 * screen. An empty nine-slice sprite (logged) stands in when the image cannot be loaded.
 */
cocos2d::extension::CCScale9Sprite* makeNineSliceBackground(const char* file, const cocos2d::CCSize& size,
                                                            const cocos2d::CCPoint& position);

#endif

// A panel drawn above the game by the root view controller: a title, lines of text, an optional image
// and a row of buttons. The desktop's alerts, share sheet, interstitials and leaderboard are made of it.
#ifndef ONETAP_PLATFORM_OVERLAYPANEL_H
#define ONETAP_PLATFORM_OVERLAYPANEL_H

#include <functional>
#include <string>
#include <vector>

#include "cocos2d.h"

/**
 * Covers the whole visible area (so it takes every touch the modal stack hands it). A button acts
 * when a touch begins and ends on it; a touch elsewhere does nothing, or the tap-anywhere action when
 * one is set. Buttons are laid out in rows of up to three at the bottom, in the order added.
 */
class OverlayPanel : public cocos2d::CCLayerColor {
public:
    typedef std::function<void()> Action;

    /** A new autoreleased panel with the given background. */
    static OverlayPanel* create(const cocos2d::ccColor4B& background);

    void setTitle(const std::string& title);
    void addLine(const std::string& line);
    /** Shows the sprite between the text and the buttons, scaled down to fit there (NULL removes it). */
    void setImage(cocos2d::CCSprite* image);
    /** Adds a button; returns its index. */
    int addButton(const std::string& caption, const Action& action);
    /** What a tap outside every button does (nothing by default). */
    void setTapAnywhereAction(const Action& action) { m_tapAnywhere = action; }

    // ---- read-only views (tests, the autoplay runner)
    const std::string& getTitle() const { return m_title; }
    const std::vector<std::string>& getLines() const { return m_lines; }
    cocos2d::CCSprite* getImage() const { return m_image; }
    int getButtonCount() const { return static_cast<int>(m_buttons.size()); }
    std::string getButtonCaption(int index) const;
    /** The button's centre in design coordinates (y up); the origin for an unknown index. */
    cocos2d::CCPoint getButtonCenter(int index);
    /** Runs the button's action as a press would; nothing for an unknown index. */
    void pressButton(int index);

    virtual bool ccTouchBegan(cocos2d::CCTouch* touch, cocos2d::CCEvent* event);
    virtual void ccTouchEnded(cocos2d::CCTouch* touch, cocos2d::CCEvent* event);

private:
    struct Button {
        std::string caption;
        Action action;
        cocos2d::CCLayerColor* node; // child of the panel
    };

    bool initPanel(const cocos2d::ccColor4B& background);
    void layout();
    /** The index of the button under the design point, or -1. */
    int buttonAt(const cocos2d::CCPoint& point);

    std::string m_title;
    std::vector<std::string> m_lines;
    cocos2d::CCNode* m_text = NULL;    // child holding the title and line labels
    cocos2d::CCSprite* m_image = NULL; // child, or NULL
    std::vector<Button> m_buttons;
    Action m_tapAnywhere;
    int m_pressedButton = -1; // the button a touch began on, or -1
};

/**
 * Takes the full-window overlay in `overlay` (retained by its holder) off the root view controller,
 * releases it and clears the holder; nothing when it holds none.
 */
void dismissFullWindowOverlay(OverlayPanel*& overlay);

#endif

// A panel drawn above the game by the root view controller: a title and lines of text on an opaque bar,
// an optional image and rows of buttons. The desktop's alerts, share sheet, interstitials, photo picker and
// leaderboard are made of it.
#ifndef ONETAP_PLATFORM_OVERLAYPANEL_H
#define ONETAP_PLATFORM_OVERLAYPANEL_H

#include <functional>
#include <string>
#include <vector>

#include "cocos2d.h"
#include "platform/OverlayTextFit.h"
#include "touch/CCNavigationDispatcher.h"

/**
 * Covers the visible area of the design size showing (so it takes every touch the modal stack hands
 * it) and lays itself out there, whatever that size: buttons in rows at the bottom, the first row on
 * top; the title and lines from the top down, smaller when they would reach the buttons; each caption
 * shrunk, then cut with an ellipsis, to fit its button. The title and lines stand on a title bar of
 * the background's colour made opaque, so no text of the game shows through them when the background
 * lets the game show (an alert's). A button acts when a touch begins and ends on it; a touch elsewhere does
 * nothing, or the tap-anywhere action when one is set. Escape presses the cancel button and Enter the default
 * button, when they are set. With a navigation action set, the mouse wheel, the list keys and a vertical drag
 * go to it as list keys (a drag up and a wheel turned towards the player are PageDown).
 */
class OverlayPanel : public cocos2d::CCLayerColor, public cocos2d::CCNavigationDelegate {
public:
    typedef std::function<void()> Action;
    typedef std::function<void(cocos2d::CCNavigationKey)> NavigationAction;

    /** The distance in design points a touch moves for a drag rather than a press. */
    static const int kDragDistance = 60;

    /** A new autoreleased panel with the given background. */
    static OverlayPanel* create(const cocos2d::ccColor4B& background);

    void setTitle(const std::string& title);
    void addLine(const std::string& line);
    void removeAllLines();
    /** Shows the sprite between the text and the buttons, scaled down to fit there (NULL removes it). */
    void setImage(cocos2d::CCSprite* image);
    /**
     * Adds a button to the last row, or to a new row when the last holds getButtonsPerRow() buttons or
     * one was asked for; returns its index. cut says where a caption too long for the button loses
     * characters.
     */
    int addButton(const std::string& caption, const Action& action, TextCut cut = TextCut::End);
    /** The next button starts a row that holds up to buttonsPerRow buttons (3 at first). */
    void startButtonRow(int buttonsPerRow);
    int getButtonsPerRow() const { return m_buttonsPerRow; }
    /** Removes every button; the cancel and default buttons are none again. */
    void removeAllButtons();
    /** The button Escape presses, as a touch would (-1: none, the default). */
    void setCancelButton(int index) { m_cancelButton = index; }
    int getCancelButton() const { return m_cancelButton; }
    /** The button Return and keypad Enter press, as a touch would (-1: none, the default). */
    void setDefaultButton(int index) { m_defaultButton = index; }
    int getDefaultButton() const { return m_defaultButton; }
    /** What a tap outside every button does (nothing by default). */
    void setTapAnywhereAction(const Action& action) { m_tapAnywhere = action; }
    /** What the wheel, the list keys and drags do (nothing by default). */
    void setNavigationAction(const NavigationAction& action) { m_navigation = action; }
    /**
     * How many more rows of buttons would fit below the title and lines set (taking extraLines lines of
     * text more) and above the rows already added plus `reservedRows`; at least 1.
     */
    int freeButtonRows(const std::vector<std::string>& extraLines, int reservedRows);

    // ---- read-only views (tests, the autoplay runner)
    const std::string& getTitle() const { return m_title; }
    const std::vector<std::string>& getLines() const { return m_lines; }
    cocos2d::CCSprite* getImage() const { return m_image; }
    int getButtonCount() const { return static_cast<int>(m_buttons.size()); }
    /** The caption given; the label may show it shortened. */
    std::string getButtonCaption(int index) const;
    /** The label showing the caption, or NULL for an unknown index. */
    cocos2d::CCLabelTTF* getButtonLabel(int index);
    /** The button's box in design coordinates (y up); an empty rect for an unknown index. */
    cocos2d::CCRect getButtonBox(int index);
    /** The button's centre in design coordinates (y up); the origin for an unknown index. */
    cocos2d::CCPoint getButtonCenter(int index);
    /** The labels of the title and lines. */
    cocos2d::CCArray* getTextLabels();
    /** The opaque bar behind the title and lines (hidden without either). */
    cocos2d::CCLayerColor* getTitleBar() const { return m_titleBar; }
    /** Runs the button's action as a press would; nothing for an unknown index. */
    void pressButton(int index);

    virtual bool ccTouchBegan(cocos2d::CCTouch* touch, cocos2d::CCEvent* event);
    virtual void ccTouchEnded(cocos2d::CCTouch* touch, cocos2d::CCEvent* event);
    virtual void navigationKeyPressed(cocos2d::CCNavigationKey key);
    virtual void wheelScrolled(float steps);

private:
    struct Button {
        std::string caption;
        Action action;
        TextCut cut;
        int row;
        cocos2d::CCLayerColor* node; // child of the panel
        cocos2d::CCLabelTTF* label;  // child of node, or NULL
        float fittedWidth;           // the button width the label's caption was fitted to, or -1
    };

    bool initPanel(const cocos2d::ccColor4B& background);
    void layout();
    /** Lays the title and `lines` out from the top down at the largest share of their sizes that ends
     * above `bottom`; returns where the text ends. */
    float layoutText(const std::vector<std::string>& lines, float bottom, cocos2d::CCNode* into);
    int rowCount() const { return m_buttons.empty() ? 0 : m_buttons.back().row + 1; }
    /** The top of `rows` rows of buttons standing on the bottom margin. */
    static float buttonRowsTop(int rows);
    /** The index of the button under the design point, or -1. */
    int buttonAt(const cocos2d::CCPoint& point);
    /** Runs action, keeping this panel alive while it runs (it may dismiss the panel). */
    void runKeepingPanel(const std::function<void()>& action);

    std::string m_title;
    std::vector<std::string> m_lines;
    cocos2d::CCNode* m_text = NULL;           // child holding the title and line labels
    cocos2d::CCLayerColor* m_titleBar = NULL; // child below m_text
    cocos2d::CCSprite* m_image = NULL;        // child, or NULL
    std::vector<Button> m_buttons;
    int m_buttonsPerRow = 3; // of the last row
    bool m_rowBreak = false; // the next button starts a row
    Action m_tapAnywhere;
    NavigationAction m_navigation;
    int m_pressedButton = -1;      // the button a touch began on, or -1
    int m_cancelButton = -1;       // the button Escape presses, or -1
    int m_defaultButton = -1;      // the button Enter presses, or -1
    cocos2d::CCPoint m_touchStart; // where the touch began (design coordinates)
};

/**
 * Takes the full-window overlay in `overlay` (retained by its holder) off the root view controller,
 * releases it and clears the holder; nothing when it holds none.
 */
void dismissFullWindowOverlay(OverlayPanel*& overlay);

#endif

#include "platform/OverlayPanel.h"

#include <algorithm>
#include <cmath>

#include "platform/AppController.h"
#include "platform/RootViewController.h"

USING_NS_CC;

namespace {

const char* const s_fontName = "Arial";
const float s_titleFontSize = 40;
const float s_lineFontSize = 28;
const float s_smallestFontShare = 0.75f; // a text shrinks this far at most to keep its longest word whole
const float s_buttonFontSize = 30;
const float s_margin = 30;          // from the panel's edges
const float s_buttonHeight = 80;    // each row of buttons
const float s_buttonGap = 16;       // between buttons and rows
const int s_buttonsPerRow = 3;      // the share sheet's six targets take two rows
const float s_imageBoxShare = 0.4f; // the image fits in this share of the panel's width and height

const ccColor4B s_buttonColour = {40, 120, 220, 255};
const ccColor3B s_textColour = {30, 30, 40};
const ccColor3B s_buttonTextColour = {255, 255, 255};

float textWidth(const std::string& text, float fontSize) {
    CCLabelTTF* label = CCLabelTTF::create(text.c_str(), s_fontName, fontSize);
    return label ? label->getContentSize().width : 0;
}

/**
 * The font size at which text's longest word (a shared link, say) fits a line of this width: fontSize
 * when it fits, else smaller, down to s_smallestFontShare of it. Lines wrap at spaces; a word still too
 * long at the smallest size breaks where the line ends.
 */
float fontSizeKeepingWordsWhole(const std::string& text, float fontSize, float lineWidth) {
    std::string widestWord;
    float widest = 0;
    for (size_t start = 0; start < text.size();) {
        const size_t end = std::min(text.find_first_of(" \n", start), text.size());
        const std::string word = text.substr(start, end - start);
        const float width = word.empty() ? 0 : textWidth(word, fontSize);
        if (width > widest) {
            widest = width;
            widestWord = word;
        }
        start = end + 1;
    }
    if (widest <= lineWidth)
        return fontSize;
    const float smallest = std::ceil(fontSize * s_smallestFontShare);
    for (float size = std::floor(fontSize * lineWidth / widest); size > smallest; --size) {
        if (textWidth(widestWord, size) <= lineWidth)
            return size;
    }
    return smallest;
}

} // namespace

OverlayPanel* OverlayPanel::create(const ccColor4B& background) {
    OverlayPanel* panel = new OverlayPanel();
    if (!panel->initPanel(background)) {
        delete panel;
        return NULL;
    }
    panel->autorelease();
    return panel;
}

bool OverlayPanel::initPanel(const ccColor4B& background) {
    CCDirector* director = CCDirector::sharedDirector();
    const CCSize size = director->getVisibleSize();
    if (!initWithColor(background, size.width, size.height))
        return false;
    setPosition(director->getVisibleOrigin());
    m_text = CCNode::create();
    addChild(m_text, 1);
    return true;
}

void OverlayPanel::setTitle(const std::string& title) {
    m_title = title;
    layout();
}

void OverlayPanel::addLine(const std::string& line) {
    m_lines.push_back(line);
    layout();
}

void OverlayPanel::setImage(CCSprite* image) {
    if (m_image)
        m_image->removeFromParentAndCleanup(true);
    m_image = image;
    if (m_image)
        addChild(m_image, 1);
    layout();
}

int OverlayPanel::addButton(const std::string& caption, const Action& action) {
    CCLayerColor* node = CCLayerColor::create(s_buttonColour);
    CCLabelTTF* label = CCLabelTTF::create(caption.c_str(), s_fontName, s_buttonFontSize);
    if (label) {
        label->setColor(s_buttonTextColour);
        node->addChild(label);
    }
    addChild(node, 2);
    m_buttons.push_back(Button{caption, action, node});
    layout();
    return static_cast<int>(m_buttons.size()) - 1;
}

std::string OverlayPanel::getButtonCaption(int index) const {
    return index >= 0 && index < getButtonCount() ? m_buttons[index].caption : std::string();
}

CCPoint OverlayPanel::getButtonCenter(int index) {
    if (index < 0 || index >= getButtonCount())
        return CCPointZero;
    const CCRect box = m_buttons[index].node->boundingBox();
    return ccpAdd(getPosition(), CCPoint(box.getMidX(), box.getMidY()));
}

void OverlayPanel::pressButton(int index) {
    if (index < 0 || index >= getButtonCount())
        return;
    // NOTE: the action may dismiss (and so release) this panel; keep it until the action returns.
    const Action action = m_buttons[index].action;
    retain();
    if (action)
        action();
    release();
}

bool OverlayPanel::ccTouchBegan(CCTouch* touch, CCEvent*) {
    m_pressedButton = buttonAt(touch->getLocation());
    return true;
}

void OverlayPanel::ccTouchEnded(CCTouch* touch, CCEvent*) {
    const int began = m_pressedButton;
    m_pressedButton = -1;
    const int ended = buttonAt(touch->getLocation());
    if (began >= 0 && began == ended) {
        pressButton(ended);
    } else if (began < 0 && ended < 0 && m_tapAnywhere) {
        const Action action = m_tapAnywhere;
        retain();
        action();
        release();
    }
}

int OverlayPanel::buttonAt(const CCPoint& point) {
    const CCPoint local = ccpSub(point, getPosition());
    for (size_t i = 0; i < m_buttons.size(); ++i) {
        if (m_buttons[i].node->boundingBox().containsPoint(local))
            return static_cast<int>(i);
    }
    return -1;
}

void OverlayPanel::layout() {
    const CCSize size = getContentSize();

    // Title and lines from the top down.
    m_text->removeAllChildrenWithCleanup(true);
    float y = size.height - s_margin;
    const CCSize textBox(size.width - 2 * s_margin, 0);
    auto addText = [&](const std::string& text, float fontSize) {
        fontSize = fontSizeKeepingWordsWhole(text, fontSize, textBox.width);
        CCLabelTTF* label =
            CCLabelTTF::create(text.c_str(), s_fontName, fontSize, textBox, kCCTextAlignmentCenter);
        if (!label)
            return;
        label->setColor(s_textColour);
        label->setAnchorPoint(CCPoint(0.5f, 1));
        label->setPosition(CCPoint(size.width / 2, y));
        m_text->addChild(label);
        y -= label->getContentSize().height + s_buttonGap;
    };
    if (!m_title.empty())
        addText(m_title, s_titleFontSize);
    for (const std::string& line : m_lines)
        addText(line, s_lineFontSize);

    // The buttons' rows fill the bottom; the image sits in the room left between them and the text.
    const int count = getButtonCount();
    const int rows = (count + s_buttonsPerRow - 1) / s_buttonsPerRow;
    const float roomBottom = s_margin + rows * (s_buttonHeight + s_buttonGap);
    const float roomTop = y;

    // The image in the middle of that room, scaled down to fit it, never scaled up.
    if (m_image) {
        const CCSize imageSize = m_image->getContentSize();
        float scale = 1;
        if (imageSize.width > 0 && imageSize.height > 0)
            scale = std::min({1.0f, size.width * s_imageBoxShare / imageSize.width,
                              size.height * s_imageBoxShare / imageSize.height,
                              std::max(0.0f, roomTop - roomBottom) / imageSize.height});
        m_image->setScale(scale);
        m_image->setPosition(CCPoint(size.width / 2, (roomTop + roomBottom) / 2));
    }

    // Buttons in rows from the bottom up, the first row on top.
    for (int i = 0; i < count; ++i) {
        const int row = i / s_buttonsPerRow;
        const int inRow = std::min(s_buttonsPerRow, count - row * s_buttonsPerRow);
        const int column = i % s_buttonsPerRow;
        const float width = (size.width - 2 * s_margin - (inRow - 1) * s_buttonGap) / inRow;
        CCLayerColor* node = m_buttons[i].node;
        node->setContentSize(CCSize(width, s_buttonHeight));
        node->setPosition(CCPoint(s_margin + column * (width + s_buttonGap),
                                  s_margin + (rows - 1 - row) * (s_buttonHeight + s_buttonGap)));
        if (CCNode* label = node->getChildrenCount() > 0
                                ? static_cast<CCNode*>(node->getChildren()->objectAtIndex(0))
                                : NULL)
            label->setPosition(CCPoint(width / 2, s_buttonHeight / 2));
    }
}

void dismissFullWindowOverlay(OverlayPanel*& overlay) {
    if (!overlay)
        return;
    OverlayPanel* gone = overlay;
    overlay = NULL;
    if (RootViewController* root = AppController::shared()->viewController())
        root->dismissFullWindow(gone);
    gone->release();
}

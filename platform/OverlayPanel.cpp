/*
 * Builds a full-window panel holding a title, wrapped text lines, an optional image and rows of
 * buttons, and turns touches, keys and the wheel into button presses or navigation. Every change
 * calls layout(), which sets the text from the top, shrinking it in steps to end above the button
 * rows, and places the title bar behind it, the image between text and buttons, and the buttons in
 * rows from the bottom. Button indices are positions in m_buttons, and actions run through
 * runKeepingPanel so the panel outlives them.
 */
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
const float s_smallestCaptionShare = 0.6f; // a caption shrinks this far before it is cut
const float s_captionPadding = 6;          // between a caption and its button's sides
const float s_margin = 30;                 // from the panel's edges
const float s_buttonHeight = 80;           // each row of buttons
const float s_buttonGap = 16;              // between buttons and rows
const float s_imageBoxShare = 0.4f;        // the image fits in this share of the panel's width and height
// The title and lines shrink in these steps, down to the last, to end above the buttons.
const float s_textShares[] = {1.0f, 0.9f, 0.8f, 0.7f, 0.6f};

const ccColor4B s_buttonColour = {40, 120, 220, 255};
const ccColor3B s_textColour = {30, 30, 40};
const ccColor3B s_buttonTextColour = {255, 255, 255};

/**
 * The font size at which text's longest word (a shared link, say) fits a line of this width: fontSize
 * when it fits, else smaller, down to s_smallestFontShare of it. Lines wrap at spaces; a word still too
 * long at the smallest size breaks where the line ends.
 */
float fontSizeKeepingWordsWhole(const std::string& text, float fontSize, float lineWidth) {
    std::string widestWord;
    float widest = 0;
    // Words are split at spaces and newlines, skipping the delimiter each time; the widest word at
    // fontSize decides the result.
    for (size_t start = 0; start < text.size();) {
        const size_t end = std::min(text.find_first_of(" \n", start), text.size());
        const std::string word = text.substr(start, end - start);
        const float width = overlayTextWidth(word, s_fontName, fontSize);
        if (width > widest) {
            widest = width;
            widestWord = word;
        }
        start = end + 1;
    }
    if (widest <= lineWidth)
        return fontSize;
    // Only the fitted font size is used, never the fitted text; with fontSize 28 the bounds passed
    // are 28 and 21.
    return fitTextToWidth(widestWord, s_fontName, fontSize, fontSize * s_smallestFontShare, lineWidth,
                          TextCut::End)
        .fontSize;
}

} // namespace

OverlayPanel* OverlayPanel::create(const ccColor4B& background) {
    OverlayPanel* panel = new OverlayPanel();
    // On failure the panel is deleted; on success it is autoreleased, so a caller that keeps it
    // must retain it.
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
    // The title bar takes the background's colour, fully opaque, and stays hidden until a title or
    // line exists.
    const ccColor4B bar = {background.r, background.g, background.b, 255};
    m_titleBar = CCLayerColor::create(bar);
    m_titleBar->setVisible(false);
    addChild(m_titleBar, 0);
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

void OverlayPanel::removeAllLines() {
    m_lines.clear();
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

int OverlayPanel::addButton(const std::string& caption, const Action& action, TextCut cut) {
    int row = 0;
    if (!m_buttons.empty()) {
        const int lastRow = m_buttons.back().row;
        // A new row starts after startButtonRow, or when the last row already holds
        // m_buttonsPerRow buttons: with 2 per row, buttons A and B share row 0 and C opens row 1.
        const auto inLastRow =
            std::count_if(m_buttons.begin(), m_buttons.end(),
                          [lastRow](const Button& button) { return button.row == lastRow; });
        row = m_rowBreak || inLastRow >= m_buttonsPerRow ? lastRow + 1 : lastRow;
    }
    m_rowBreak = false;
    CCLayerColor* node = CCLayerColor::create(s_buttonColour);
    CCLabelTTF* label = CCLabelTTF::create(caption.c_str(), s_fontName, s_buttonFontSize);
    if (label) {
        label->setColor(s_buttonTextColour);
        node->addChild(label);
    }
    addChild(node, 2);
    // fittedWidth -1 matches no real width, so the first layout fits the caption; a button whose
    // label failed is kept without one.
    m_buttons.push_back(Button{caption, action, cut, row, node, label, -1});
    layout();
    return static_cast<int>(m_buttons.size()) - 1;
}

void OverlayPanel::startButtonRow(int buttonsPerRow) {
    m_buttonsPerRow = std::max(1, buttonsPerRow);
    // The break applies only after an existing button, so the first row stays row 0; a count below
    // 1 becomes 1.
    m_rowBreak = !m_buttons.empty();
}

void OverlayPanel::removeAllButtons() {
    for (const Button& button : m_buttons)
        button.node->removeFromParentAndCleanup(true);
    m_buttons.clear();
    m_pressedButton = -1;
    m_cancelButton = -1;
    m_defaultButton = -1;
    m_rowBreak = false;
    layout();
}

int OverlayPanel::freeButtonRows(const std::vector<std::string>& extraLines, int reservedRows) {
    std::vector<std::string> lines = m_lines;
    lines.insert(lines.end(), extraLines.begin(), extraLines.end());
    CCNode* scratch = CCNode::create();
    // A bottom of -1e9 is reached by the first share, so the text is measured at full size in a
    // scratch node, leaving the shown labels alone.
    const float textEnd = layoutText(lines, -1e9f, scratch);
    const float room = textEnd - buttonRowsTop(rowCount() + reservedRows);
    // The room below the text is divided by the row pitch of 96 and rounded down, at least 1: text
    // ending at 500 over one row gives (500 - 126) / 96 = 3.9, so 3.
    return std::max(1, static_cast<int>(std::floor(room / (s_buttonHeight + s_buttonGap))));
}

std::string OverlayPanel::getButtonCaption(int index) const {
    return index >= 0 && index < getButtonCount() ? m_buttons[index].caption : std::string();
}

CCLabelTTF* OverlayPanel::getButtonLabel(int index) {
    if (index < 0 || index >= getButtonCount())
        return NULL;
    return m_buttons[index].label;
}

CCRect OverlayPanel::getButtonBox(int index) {
    if (index < 0 || index >= getButtonCount())
        return CCRectZero;
    const CCRect box = m_buttons[index].node->boundingBox();
    return CCRect(box.origin.x + getPositionX(), box.origin.y + getPositionY(), box.size.width,
                  box.size.height);
}

CCPoint OverlayPanel::getButtonCenter(int index) {
    const CCRect box = getButtonBox(index);
    return CCPoint(box.getMidX(), box.getMidY());
}

CCArray* OverlayPanel::getTextLabels() {
    return m_text->getChildren();
}

void OverlayPanel::pressButton(int index) {
    if (index < 0 || index >= getButtonCount())
        return;
    runKeepingPanel(m_buttons[index].action);
}

void OverlayPanel::runKeepingPanel(const std::function<void()>& action) {
    if (!action)
        return;
    // NOTE: the action may dismiss (and so release) this panel, or replace its buttons (and so the
    // function the caller passed): keep both until it returns.
    const std::function<void()> kept = action;
    retain();
    kept();
    release();
}

bool OverlayPanel::ccTouchBegan(CCTouch* touch, CCEvent*) {
    m_touchStart = touch->getLocation();
    // Returning true claims the touch, so its end reaches ccTouchEnded; the button under the start
    // is remembered.
    m_pressedButton = buttonAt(m_touchStart);
    return true;
}

void OverlayPanel::ccTouchEnded(CCTouch* touch, CCEvent*) {
    const int began = m_pressedButton;
    m_pressedButton = -1;
    const CCPoint end = touch->getLocation();
    const float rise = end.y - m_touchStart.y;
    // A vertical drag of at least kDragDistance, more vertical than horizontal, pages when a
    // navigation handler exists and then presses nothing; a rising drag pages down.
    if (m_navigation && std::fabs(rise) >= kDragDistance &&
        std::fabs(rise) > std::fabs(end.x - m_touchStart.x)) {
        navigationKeyPressed(rise > 0 ? kCCNavigationKeyPageDown : kCCNavigationKeyPageUp);
        return;
    }
    const int ended = buttonAt(end);
    // A button fires only when the touch starts and ends on it; a tap that starts and ends off
    // every button runs the tap-anywhere action; a drag off or onto a button does nothing.
    if (began >= 0 && began == ended)
        pressButton(ended);
    else if (began < 0 && ended < 0)
        runKeepingPanel(m_tapAnywhere);
}

void OverlayPanel::navigationKeyPressed(CCNavigationKey key) {
    // Cancel and confirm press the button at m_cancelButton or m_defaultButton; -1 fails
    // pressButton's range check and does nothing.
    if (key == kCCNavigationKeyCancel)
        pressButton(m_cancelButton);
    else if (key == kCCNavigationKeyConfirm)
        pressButton(m_defaultButton);
    else if (m_navigation)
        runKeepingPanel([this, key]() { m_navigation(key); });
}

void OverlayPanel::wheelScrolled(float steps) {
    navigationKeyPressed(steps < 0 ? kCCNavigationKeyPageDown : kCCNavigationKeyPageUp);
}

int OverlayPanel::buttonAt(const CCPoint& point) {
    for (int i = 0; i < getButtonCount(); ++i) {
        if (getButtonBox(i).containsPoint(point))
            return i;
    }
    return -1;
}

float OverlayPanel::buttonRowsTop(int rows) {
    // The height the button rows take from the bottom, including the gap above the top row: two
    // rows give 30 + 2 * 96 = 222.
    return s_margin + rows * (s_buttonHeight + s_buttonGap);
}

float OverlayPanel::layoutText(const std::vector<std::string>& lines, float bottom, CCNode* into) {
    const CCSize size = getContentSize();
    const CCSize textBox(size.width - 2 * s_margin, 0);
    float y = size.height - s_margin;
    for (const float share : s_textShares) {
        into->removeAllChildrenWithCleanup(true);
        y = size.height - s_margin;
        auto addText = [&](const std::string& text, float fontSize) {
            fontSize = fontSizeKeepingWordsWhole(text, fontSize * share, textBox.width);
            CCLabelTTF* label =
                CCLabelTTF::create(text.c_str(), s_fontName, fontSize, textBox, kCCTextAlignmentCenter);
            if (!label)
                return;
            label->setColor(s_textColour);
            // Each label hangs from its top centre and the next starts a gap below it, so the
            // returned y lies one gap under the last text.
            label->setAnchorPoint(CCPoint(0.5f, 1));
            label->setPosition(CCPoint(size.width / 2, y));
            into->addChild(label);
            y -= label->getContentSize().height + s_buttonGap;
        };
        if (!m_title.empty())
            addText(m_title, s_titleFontSize);
        for (const std::string& line : lines)
            addText(line, s_lineFontSize);
        if (y >= bottom)
            break;
    }
    return y;
}

void OverlayPanel::layout() {
    const CCSize size = getContentSize();
    const int rows = rowCount();
    const float roomBottom = buttonRowsTop(rows);
    const float roomTop = layoutText(m_lines, roomBottom, m_text);
    // The title bar holds the title and the lines, and reaches halfway into the gap below them.
    const float barBottom = roomTop + s_buttonGap / 2;
    m_titleBar->setVisible(!m_title.empty() || !m_lines.empty());
    m_titleBar->setContentSize(CCSize(size.width, std::max(0.0f, size.height - barBottom)));
    m_titleBar->setPosition(CCPoint(0, barBottom));

    // The image in the middle of the room between the text and the buttons, scaled down to fit it,
    // never scaled up.
    if (m_image) {
        const CCSize imageSize = m_image->getContentSize();
        float scale = 1;
        // A zero-sized image keeps scale 1; otherwise the smallest limit wins: a 400 x 300 image
        // in 960 x 640 with 274 free gets min(1, 0.96, 0.85, 0.91) = 0.85.
        if (imageSize.width > 0 && imageSize.height > 0)
            scale = std::min({1.0f, size.width * s_imageBoxShare / imageSize.width,
                              size.height * s_imageBoxShare / imageSize.height,
                              std::max(0.0f, roomTop - roomBottom) / imageSize.height});
        m_image->setScale(scale);
        m_image->setPosition(CCPoint(size.width / 2, (roomTop + roomBottom) / 2));
    }

    // Buttons in rows from the bottom up, the first row on top; a row's buttons share its width.
    for (size_t first = 0; first < m_buttons.size();) {
        // A row is a run of consecutive buttons with one row number; addButton only keeps or
        // raises the row, so each row forms one run.
        const int row = m_buttons[first].row;
        size_t end = first;
        while (end < m_buttons.size() && m_buttons[end].row == row)
            ++end;
        const int inRow = static_cast<int>(end - first);
        const float width = (size.width - 2 * s_margin - (inRow - 1) * s_buttonGap) / inRow;
        for (size_t i = first; i < end; ++i) {
            Button& button = m_buttons[i];
            button.node->setContentSize(CCSize(width, s_buttonHeight));
            // Row 0 sits highest: with two rows it is at y 126 and row 1 at y 30.
            button.node->setPosition(CCPoint(s_margin + (i - first) * (width + s_buttonGap),
                                             s_margin + (rows - 1 - row) * (s_buttonHeight + s_buttonGap)));
            // NOTE: fitting measures the caption at several sizes; only a new width asks for it again.
            if (!button.label || button.fittedWidth == width)
                continue;
            button.fittedWidth = width;
            const FittedText fitted = fitTextToWidth(button.caption, s_fontName, s_buttonFontSize,
                                                     s_buttonFontSize * s_smallestCaptionShare,
                                                     width - 2 * s_captionPadding, button.cut);
            button.label->setFontSize(fitted.fontSize);
            button.label->setString(fitted.text.c_str());
            button.label->setPosition(CCPoint(width / 2, s_buttonHeight / 2));
        }
        first = end;
    }
}

void dismissFullWindowOverlay(OverlayPanel*& overlay) {
    if (!overlay)
        return;
    OverlayPanel* gone = overlay;
    // The caller's pointer is cleared before the dismissal, so code reached from it sees no
    // overlay; the held reference is released even without a root view controller.
    overlay = NULL;
    if (RootViewController* root = AppController::shared()->viewController())
        root->dismissFullWindow(gone);
    gone->release();
}

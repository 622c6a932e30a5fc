/*
 * Wraps one TTF label whose rendered size becomes the widget's logical size after every text, font
 * or size change; the stored name and size only echo what was last set.
 */
#include "extensions/ui/UILabel.h"

#include "cocos2d.h"

NS_CC_BEGIN
namespace ui {

namespace {
const int s_labelRendererZ = -1;
}

Label::Label() : m_pLabelRenderer(NULL), m_sFontName("Thonburi"), m_nFontSize(10) {}

Label::~Label() {}

Label* Label::create() {
    Label* label = new Label();
    if (label->init()) {
        label->autorelease();
        return label;
    }
    delete label;
    return NULL;
}

void Label::initRenderer() {
    m_pLabelRenderer = CCLabelTTF::create();
    CCNode::addChild(m_pLabelRenderer, s_labelRendererZ, -1);
    // Takes the empty label's size at once, so m_size is valid before any text is set.
    labelSizeChanged();
}

void Label::setText(const std::string& text) {
    m_pLabelRenderer->setString(text.c_str());
    labelSizeChanged();
}

const char* Label::getStringValue() {
    return m_pLabelRenderer->getString();
}

// Counts bytes, not characters: a multibyte character counts more than once.
int Label::getStringLength() {
    return static_cast<int>(std::string(m_pLabelRenderer->getString()).size());
}

void Label::setFontSize(int size) {
    m_nFontSize = size;
    m_pLabelRenderer->setFontSize(static_cast<float>(size));
    labelSizeChanged();
}

void Label::setFontName(const std::string& name) {
    m_sFontName = name;
    m_pLabelRenderer->setFontName(name.c_str());
    labelSizeChanged();
}

const CCSize& Label::getContentSize() const {
    // Before initRenderer runs, the stored m_size is returned instead.
    return m_pLabelRenderer ? m_pLabelRenderer->getContentSize() : m_size;
}

void Label::labelSizeChanged() {
    m_size = m_pLabelRenderer->getContentSize();
    onSizeChanged();
}

// Only the renderer's anchor changes; onSizeChanged is not called here.
void Label::updateRendererAnchor() {
    m_pLabelRenderer->setAnchorPoint(getAnchorPoint());
}

void Label::updateTextureColor() {
    updateColorToRenderer(m_pLabelRenderer);
}

void Label::updateTextureOpacity() {
    updateOpacityToRenderer(m_pLabelRenderer);
}

} // namespace ui
NS_CC_END

/*
 * Builds the button from three image sprites and one TTF label, all plain child nodes. Loading an
 * image swaps a new sprite in for the old one, carrying over visibility, anchor, colour and
 * opacity; the normal image also sets the logical size. Press-state changes only choose which
 * sprite is visible and, when no pressed image exists, scale the normal one up.
 */
#include "extensions/ui/UIButton.h"

#include "cocos2d.h"

NS_CC_BEGIN
namespace ui {

namespace {

// Renderers sit below any widget children.
const int s_imageRendererZ = -2;
const int s_titleRendererZ = -1;
// Scale of the normal image while pressed when no pressed image was given.
const float s_pressedZoom = 0.1f;

// Plist names are sprite frame names looked up in the frame cache; any other type is a file path.
CCSprite* spriteForTexture(const char* name, TextureResType texType) {
    if (texType == UI_TEX_TYPE_PLIST)
        return CCSprite::createWithSpriteFrameName(name);
    return CCSprite::create(name);
}

} // namespace

Button::Button()
    : m_pButtonNormalRenderer(NULL), m_pButtonClickedRenderer(NULL), m_pButtonDisableRenderer(NULL),
      m_pTitleRenderer(NULL), m_bPressedTextureLoaded(false), m_titleColor(ccWHITE) {}

Button::~Button() {}

// On a failed init the object is deleted outright, since it was never autoreleased.
Button* Button::create() {
    Button* button = new Button();
    if (button->init()) {
        button->autorelease();
        return button;
    }
    delete button;
    return NULL;
}

bool Button::init() {
    if (!Widget::init())
        return false;
    setTouchEnabled(true);
    return true;
}

// Empty sprites make every renderer pointer valid before any image loads; the qualified
// CCNode::addChild skips any Widget override of addChild.
void Button::initRenderer() {
    m_pButtonNormalRenderer = CCSprite::create();
    m_pButtonClickedRenderer = CCSprite::create();
    m_pButtonDisableRenderer = CCSprite::create();
    m_pTitleRenderer = CCLabelTTF::create();
    CCNode::addChild(m_pButtonNormalRenderer, s_imageRendererZ, -1);
    CCNode::addChild(m_pButtonClickedRenderer, s_imageRendererZ, -1);
    CCNode::addChild(m_pButtonDisableRenderer, s_imageRendererZ, -1);
    CCNode::addChild(m_pTitleRenderer, s_titleRendererZ, -1);
}

bool Button::replaceRenderer(CCSprite*& renderer, const char* name, TextureResType texType) {
    // A NULL or empty name changes nothing and returns false, so the caller keeps its old state.
    if (!name || !*name)
        return false;
    CCSprite* sprite = spriteForTexture(name, texType);
    if (!sprite) {
        CCLOG("ui::Button: cannot load image \"%s\"", name);
        return false;
    }
    // Copying visibility and anchor means swapping an image mid-press still shows the same state.
    sprite->setVisible(renderer->isVisible());
    sprite->setAnchorPoint(getAnchorPoint());
    // The old sprite leaves with cleanup, and may be freed here since the parent held it.
    CCNode::removeChild(renderer, true);
    CCNode::addChild(sprite, s_imageRendererZ, -1);
    renderer = sprite;
    // Colour and opacity are reapplied after the pointer is updated, so they reach the new sprite.
    updateColorToRenderer(renderer);
    updateOpacityToRenderer(renderer);
    return true;
}

void Button::loadTextures(const char* normal, const char* selected, const char* disabled,
                          TextureResType texType) {
    // Each image loads on its own; a NULL or failing one keeps its previous sprite.
    loadTextureNormal(normal, texType);
    loadTexturePressed(selected, texType);
    loadTextureDisabled(disabled, texType);
}

void Button::loadTextureNormal(const char* normal, TextureResType texType) {
    if (!replaceRenderer(m_pButtonNormalRenderer, normal, texType))
        return;
    // Only the normal image sets the logical size: a 100x40 image gives m_size 100x40 and
    // recentres the title.
    m_size = m_pButtonNormalRenderer->getContentSize();
    onSizeChanged();
}

void Button::loadTexturePressed(const char* selected, TextureResType texType) {
    // Once an image loads, the flag stays set; nothing here clears it.
    if (replaceRenderer(m_pButtonClickedRenderer, selected, texType))
        m_bPressedTextureLoaded = true;
}

void Button::loadTextureDisabled(const char* disabled, TextureResType texType) {
    replaceRenderer(m_pButtonDisableRenderer, disabled, texType);
}

void Button::onSizeChanged() {
    // The title sits at the centre of the logical box, whatever the anchor.
    const CCPoint& anchor = getAnchorPoint();
    // Offsets the title from the anchor to the box centre: with size 100x40, anchor (0,0) puts the
    // title at (50,20) and anchor (0.5,0.5) puts it at (0,0).
    m_pTitleRenderer->setPosition(ccp(m_size.width * (0.5f - anchor.x), m_size.height * (0.5f - anchor.y)));
}

// All three images share the widget's anchor; the title moves too because its offset depends on
// the anchor.
void Button::updateRendererAnchor() {
    const CCPoint& anchor = getAnchorPoint();
    m_pButtonNormalRenderer->setAnchorPoint(anchor);
    m_pButtonClickedRenderer->setAnchorPoint(anchor);
    m_pButtonDisableRenderer->setAnchorPoint(anchor);
    onSizeChanged();
}

void Button::onPressStateChangedToNormal() {
    m_pButtonNormalRenderer->setVisible(true);
    m_pButtonClickedRenderer->setVisible(false);
    m_pButtonDisableRenderer->setVisible(false);
    // Undoes the zoom that the pressed state applies when no pressed image exists.
    m_pButtonNormalRenderer->setScale(1.0f);
}

void Button::onPressStateChangedToPressed() {
    // Without a pressed image the normal sprite stays visible and grows by s_pressedZoom, so 100
    // points wide becomes 110.
    if (m_bPressedTextureLoaded) {
        m_pButtonNormalRenderer->setVisible(false);
        m_pButtonClickedRenderer->setVisible(true);
        m_pButtonDisableRenderer->setVisible(false);
    } else {
        m_pButtonNormalRenderer->setVisible(true);
        m_pButtonClickedRenderer->setVisible(false);
        m_pButtonDisableRenderer->setVisible(false);
        m_pButtonNormalRenderer->setScale(1.0f + s_pressedZoom);
    }
}

void Button::onPressStateChangedToDisabled() {
    m_pButtonNormalRenderer->setVisible(false);
    m_pButtonClickedRenderer->setVisible(false);
    m_pButtonDisableRenderer->setVisible(true);
    m_pButtonNormalRenderer->setScale(1.0f);
}

// The title is left out here: its colour comes only from setTitleColor.
void Button::updateTextureColor() {
    updateColorToRenderer(m_pButtonNormalRenderer);
    updateColorToRenderer(m_pButtonClickedRenderer);
    updateColorToRenderer(m_pButtonDisableRenderer);
}

// Unlike colour, opacity also reaches the title.
void Button::updateTextureOpacity() {
    updateOpacityToRenderer(m_pButtonNormalRenderer);
    updateOpacityToRenderer(m_pButtonClickedRenderer);
    updateOpacityToRenderer(m_pButtonDisableRenderer);
    updateOpacityToRenderer(m_pTitleRenderer);
}

void Button::setTitleText(const std::string& text) {
    m_pTitleRenderer->setString(text.c_str());
}

const char* Button::getTitleText() const {
    return m_pTitleRenderer->getString();
}

void Button::setTitleColor(const ccColor3B& color) {
    m_titleColor = color;
    m_pTitleRenderer->setColor(color);
}

void Button::setTitleFontSize(float size) {
    m_pTitleRenderer->setFontSize(size);
}

float Button::getTitleFontSize() const {
    return m_pTitleRenderer->getFontSize();
}

void Button::setTitleFontName(const char* fontName) {
    m_pTitleRenderer->setFontName(fontName);
}

const char* Button::getTitleFontName() const {
    return m_pTitleRenderer->getFontName();
}

} // namespace ui
NS_CC_END

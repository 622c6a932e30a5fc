// ui::Button: a touchable widget with normal, pressed and disabled images and a text title.
#ifndef ONETAP_ENGINE_EXTENSIONS_UI_UIBUTTON_H
#define ONETAP_ENGINE_EXTENSIONS_UI_UIBUTTON_H

#include <string>

#include "extensions/ui/UIWidget.h"

NS_CC_BEGIN
class CCLabelTTF;
class CCSprite;

namespace ui {

/**
 * A button: touch enabled from create(). Its logical size is the normal image's size.
 * While it has focus the pressed image shows instead of the normal one; without a pressed image
 * the normal image is drawn 0.1 larger in scale. The title is a TTF label centred on the button,
 * "Helvetica" 12 white until set.
 */
class Button : public Widget {
public:
    Button();
    virtual ~Button();

    static Button* create();
    virtual bool init();

    /** Loads the three images; an empty or NULL name leaves that image out. */
    void loadTextures(const char* normal, const char* selected, const char* disabled,
                      TextureResType texType = UI_TEX_TYPE_LOCAL);
    void loadTextureNormal(const char* normal, TextureResType texType = UI_TEX_TYPE_LOCAL);
    void loadTexturePressed(const char* selected, TextureResType texType = UI_TEX_TYPE_LOCAL);
    void loadTextureDisabled(const char* disabled, TextureResType texType = UI_TEX_TYPE_LOCAL);

    void setTitleText(const std::string& text);
    const char* getTitleText() const;
    /** Sets the title's colour (not cascaded from the button). */
    void setTitleColor(const ccColor3B& color);
    const ccColor3B& getTitleColor() const { return m_titleColor; }
    void setTitleFontSize(float size);
    float getTitleFontSize() const;
    void setTitleFontName(const char* fontName);
    const char* getTitleFontName() const;

protected:
    virtual void initRenderer();
    virtual void onSizeChanged();
    virtual void updateRendererAnchor();
    virtual void onPressStateChangedToNormal();
    virtual void onPressStateChangedToPressed();
    virtual void onPressStateChangedToDisabled();
    virtual void updateTextureColor();
    virtual void updateTextureOpacity();

    /** Swaps in a sprite for the image name; keeps the old renderer (and logs) if it fails. */
    bool replaceRenderer(CCSprite*& renderer, const char* name, TextureResType texType);

    CCSprite* m_pButtonNormalRenderer;  // normal image
    CCSprite* m_pButtonClickedRenderer; // pressed image
    CCSprite* m_pButtonDisableRenderer; // disabled image
    CCLabelTTF* m_pTitleRenderer;       // title text
    bool m_bPressedTextureLoaded;       // a pressed image was given
    ccColor3B m_titleColor;             // title colour
};

} // namespace ui
NS_CC_END

#endif

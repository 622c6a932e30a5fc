// ui::Label: a widget showing one TTF text.
#ifndef ONETAP_ENGINE_EXTENSIONS_UI_UILABEL_H
#define ONETAP_ENGINE_EXTENSIONS_UI_UILABEL_H

#include <string>

#include "extensions/ui/UIWidget.h"

NS_CC_BEGIN
class CCLabelTTF;

namespace ui {

/**
 * A text widget; its size is the rendered text's size, anchor (0.5,0.5), touch off.
 * The text renders in "Helvetica" 12, white, until a font or size is set. NOTE: getFontName() and
 * getFontSize() report "Thonburi" and 10 until then: the stored defaults never reach the renderer.
 */
class Label : public Widget {
public:
    Label();
    virtual ~Label();

    static Label* create();

    void setText(const std::string& text);
    const char* getStringValue();
    int getStringLength();

    void setFontSize(int size);
    int getFontSize() const { return m_nFontSize; }
    void setFontName(const std::string& name);
    const char* getFontName() const { return m_sFontName.c_str(); }

    /** The rendered text's size. */
    virtual const CCSize& getContentSize() const;

    /** The TTF label that draws the text. */
    CCLabelTTF* getVirtualRenderer() { return m_pLabelRenderer; }

protected:
    virtual void initRenderer();
    virtual void updateRendererAnchor();
    virtual void updateTextureColor();
    virtual void updateTextureOpacity();
    /** The logical size follows the rendered text. */
    void labelSizeChanged();

    CCLabelTTF* m_pLabelRenderer; // draws the text
    std::string m_sFontName;      // reported font name
    int m_nFontSize;              // reported font size
};

} // namespace ui
NS_CC_END

#endif

// Small interfaces several node families implement: colour/opacity and blending.
#ifndef ONETAP_ENGINE_NODES_CCPROTOCOLS_H
#define ONETAP_ENGINE_NODES_CCPROTOCOLS_H

#include "base/ccTypes.h"

NS_CC_BEGIN

/**
 * Colour and opacity of a node. The own values are what was set; the displayed values (used for
 * drawing) are own x parent's displayed / 255 when the parent cascades, else the own values.
 */
class CC_DLL CCRGBAProtocol {
public:
    virtual ~CCRGBAProtocol() {}

    virtual void setColor(const ccColor3B& color) = 0;
    /** The own colour (not the displayed one). */
    virtual const ccColor3B& getColor(void) = 0;
    virtual const ccColor3B& getDisplayedColor(void) = 0;
    virtual GLubyte getDisplayedOpacity(void) = 0;
    /** The own opacity (not the displayed one). */
    virtual GLubyte getOpacity(void) = 0;
    virtual void setOpacity(GLubyte opacity) = 0;

    /** Whether the colour is multiplied by the opacity when drawn (premultiplied textures). */
    virtual void setOpacityModifyRGB(bool bValue) = 0;
    virtual bool isOpacityModifyRGB(void) = 0;

    virtual bool isCascadeColorEnabled(void) = 0;
    virtual void setCascadeColorEnabled(bool cascadeColorEnabled) = 0;
    /** Recomputes the displayed colour from the parent's displayed colour (and pushes it on if cascading). */
    virtual void updateDisplayedColor(const ccColor3B& color) = 0;

    virtual bool isCascadeOpacityEnabled(void) = 0;
    virtual void setCascadeOpacityEnabled(bool cascadeOpacityEnabled) = 0;
    /** Recomputes the displayed opacity from the parent's displayed opacity (and pushes it on if cascading).
     */
    virtual void updateDisplayedOpacity(GLubyte opacity) = 0;
};

/** Nodes drawn with a configurable blend function. */
class CC_DLL CCBlendProtocol {
public:
    virtual ~CCBlendProtocol() {}
    virtual void setBlendFunc(ccBlendFunc blendFunc) = 0;
    virtual ccBlendFunc getBlendFunc(void) = 0;
};

NS_CC_END

#endif

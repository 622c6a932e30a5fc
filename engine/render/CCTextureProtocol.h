// Nodes drawn with one texture (sprites, batch nodes, atlas-like nodes): the
// texture and its blend.
#ifndef ONETAP_ENGINE_RENDER_CCTEXTUREPROTOCOL_H
#define ONETAP_ENGINE_RENDER_CCTEXTUREPROTOCOL_H

#include "nodes/CCProtocols.h"

NS_CC_BEGIN

class CCTexture2D;

class CC_DLL CCTextureProtocol : public CCBlendProtocol {
public:
    virtual ~CCTextureProtocol() {}
    virtual CCTexture2D* getTexture(void) = 0;
    virtual void setTexture(CCTexture2D* texture) = 0;
};

NS_CC_END

#endif

// The root node of what the director shows.
#ifndef ONETAP_ENGINE_NODES_CCSCENE_H
#define ONETAP_ENGINE_NODES_CCSCENE_H

#include "nodes/CCNode.h"

NS_CC_BEGIN

/** Anchor (0.5, 0.5), anchor ignored for position, content size = win size at init(). */
class CC_DLL CCScene : public CCNode {
public:
    CCScene();
    virtual ~CCScene();
    bool init();
    static CCScene* create(void);
};

NS_CC_END

#endif

// The model transform while a scene is visited: CCNode::visit pushes its node-to-parent
// transform, draw() implementations read the top (node space -> world design space).
#ifndef ONETAP_ENGINE_NODES_CCTRANSFORMSTACK_H
#define ONETAP_ENGINE_NODES_CCTRANSFORMSTACK_H

#include "base/CCAffineTransform.h"

NS_CC_BEGIN

/** Multiplies t onto the current model transform and pushes the result. */
void ccPushModelTransform(const CCAffineTransform& nodeToParent);
/** Pops what the matching push added. */
void ccPopModelTransform();
/** The current node-to-world transform; the identity outside a visit. */
const CCAffineTransform& ccCurrentModelTransform();

NS_CC_END

#endif

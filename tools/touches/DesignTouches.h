// Touches at design coordinates, sent through the GL view's real frame-pixel path: the one conversion
// the test harness and the autoplay runner share.
#ifndef ONETAP_TOOLS_TOUCHES_DESIGNTOUCHES_H
#define ONETAP_TOOLS_TOUCHES_DESIGNTOUCHES_H

#include "cocos2d.h"

namespace onetap_touches {

enum class TouchPhase { Began, Moved, Ended, Cancelled };

/** Design point (GL, y up) to frame pixels (y down) through the view's viewport and scale. */
cocos2d::CCPoint designToFrame(float x, float y);

/** One touch event of the finger id at a design point, as the window would deliver it. */
void sendDesignTouch(TouchPhase phase, int id, float x, float y);

} // namespace onetap_touches

#endif

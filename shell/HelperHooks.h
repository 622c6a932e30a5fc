// What a runner or a test may put under the games' shared helpers (shell/Helpers.h and
// shell/GameSkeleton.h): a listener of the analytics events, a listener of the games' end calls, and
// scripted draws of randomBetween. Games never call these.
#ifndef ONETAP_SHELL_HELPERHOOKS_H
#define ONETAP_SHELL_HELPERHOOKS_H

#include <functional>
#include <vector>

namespace cocos2d {
class CCNode;
}

/** Hears the name of every trackEvent; an empty listener removes it. */
void setTrackEventListener(std::function<void(const char* name)> listener);

/** Hears every markGameEnded with the ended game's layer; an empty listener removes it. */
void setGameEndListener(std::function<void(cocos2d::CCNode* game)> listener);

/**
 * The next draws of randomBetween return these values in order, each clamped to the range asked for;
 * then the seeded generator takes over again. A scripted draw still takes its rand() value, so every
 * later draw is the one the seeded run would have made. An empty list drops what is left.
 */
void scriptRandomDraws(const std::vector<float>& values);

#endif

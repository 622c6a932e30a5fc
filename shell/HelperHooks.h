// What a runner or a test may put under the games' shared helpers (shell/Helpers.h): a listener of the
// analytics events, and scripted draws of randomBetween. Games never call these.
#ifndef ONETAP_SHELL_HELPERHOOKS_H
#define ONETAP_SHELL_HELPERHOOKS_H

#include <functional>
#include <vector>

/** Hears the name of every trackEvent; an empty listener removes it. */
void setTrackEventListener(std::function<void(const char* name)> listener);

/**
 * The next draws of randomBetween return these values in order, each clamped to the range asked for;
 * then the seeded generator takes over again. A scripted draw still takes its rand() value, so every
 * later draw is the one the seeded run would have made. An empty list drops what is left.
 */
void scriptRandomDraws(const std::vector<float>& values);

#endif

// The sprite-frame sheets and animations games take from the engine's caches: every file on one list,
// each sheet loaded when a game that names it in its record opens, and a way to play a cached
// animation on a game's sprite that never leaves the sprite empty when the animation is missing.
#ifndef ONETAP_SHELL_GAMEANIMATIONS_H
#define ONETAP_SHELL_GAMEANIMATIONS_H

#include <string>
#include <vector>

#include "cocos2d.h"

/** Size of a frame of the run cycles "run1" .. "run6" before scaling (feet on the bottom edge). */
extern const cocos2d::CCSize kRunnerFrameSize;

/**
 * Reads every sprite-frame sheet of the list into the engine's sprite-frame cache, each followed by
 * its animation file into the animation cache. A missing or unreadable file is logged and skipped.
 * Running it again adds back animations removed since.
 */
void loadGameAnimations();

/**
 * Loads the sheets of the list named by their frame lists ("runners.plist"), each with its animation
 * file, unless the sheet was read before in this run (a replay reads nothing again). A name not on the
 * list is logged and skipped.
 */
void loadGameAnimationSheets(const std::vector<std::string>& frameSheets);

/**
 * Runs the animation of the engine's animation cache named name on sprite, repeated forever, and
 * returns true. Without such an animation it returns false, logs the name (once per name and run),
 * and shows a still stand-in of stillSize on the sprite instead: a plain dark silhouette, so that the
 * sprite is never empty and never of zero size.
 */
bool runGameAnimation(cocos2d::CCSprite* sprite, const char* name, const cocos2d::CCSize& stillSize);

/** Logs, once per name and run, that a sprite frame or animation (kind) is missing from the caches. */
void reportMissingFromCache(const char* kind, const char* name);

/** Makes sprite a still stand-in of stillSize: a plain dark silhouette, never empty nor of zero size. */
void showStillStandIn(cocos2d::CCSprite* sprite, const cocos2d::CCSize& stillSize);

#endif

// What the swing flyer needs before it can be played: its atlas (g_resInfos over g_resTexture) and
// the wheel's animation, loaded when the game is first opened (a run that never plays it never decodes
// them). Without any of them the game does not open, so its replay does nothing instead of showing
// empty, unhittable cranes.
#ifndef ONETAP_GAMES_PROPNEL_PROPNELRESOURCES_H
#define ONETAP_GAMES_PROPNEL_PROPNELRESOURCES_H

#include <string>
#include <vector>

/** The swing flyer's game id. */
constexpr int kSwingFlyerGameId = 1;

/** Every name the game cuts from the atlas: scenery, crane, hammer and the ten score digits. */
std::vector<std::string> propnelAtlasNames();

/**
 * Fills g_resInfos and g_resTexture from an image and a property list that maps each name to an
 * array of four numbers: width, height, x, y (points, top-left origin in the image). Any earlier
 * atlas is freed first. Returns false, with the atlas left empty and every problem logged, when the
 * image or the list cannot be read, or a name of propnelAtlasNames() is missing, malformed or lies
 * outside the image.
 */
bool loadPropnelAtlas(const char* imageFile, const char* plistFile);

/** Frees the atlas rectangles and lets go of the atlas texture. */
void clearPropnelAtlas();

/**
 * Loads the wheel's sprite frames and its animations into the engine's caches; false (logged)
 * when "wheelAnimation" is not in the animation cache afterwards.
 */
bool loadWheelAnimation(const char* framesPlist, const char* animationsPlist);

/**
 * Loads the atlas and the wheel animation from these files; false (logged) when either fails, and
 * the game then does not open (swingFlyerReady).
 */
bool prepareSwingFlyer(const char* atlasImage, const char* atlasPlist, const char* wheelFrames,
                       const char* wheelAnimations);

/** True when the atlas and the wheel animation are loaded: the game's scene factory makes a scene. */
bool swingFlyerReady();

/** Loads the shipped atlas and wheel animation unless they are loaded; false (logged) when they fail. */
bool ensureSwingFlyerLoaded();

/** Registers the swing flyer (called from the list of games). */
void registerPropnelGame();

#endif

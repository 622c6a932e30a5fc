// The launch's first look at the resources: without the folder or the start screen's images (or
// with one that cannot be read) the game would open on a screen with no way into the games, so
// the launch stops instead.
#ifndef ONETAP_PLATFORM_RESOURCECHECK_H
#define ONETAP_PLATFORM_RESOURCECHECK_H

/**
 * True when the resource folder (ONETAP_RESOURCE_DIR or the built-in one) exists and holds every
 * image the start screen needs; when the start screen is the launch's first scene, each is also
 * decoded into the texture cache it draws from, so a damaged one is found here. Otherwise logs one
 * line saying what is missing or damaged and where it was looked for, and returns false.
 */
bool launchResourcesPresent();

#endif

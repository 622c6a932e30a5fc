// The files a game cannot be played without, checked when the game is opened (never at launch, so
// the launch stays as quick with twenty games as with one). Each file is loaded through the engine's
// own caches, so a file that is there but that the engine refuses (a damaged image, a bitmap font it
// will not take) counts as missing, and the game then starts on what the caches already hold.
#ifndef ONETAP_SHELL_GAMERESOURCES_H
#define ONETAP_SHELL_GAMERESOURCES_H

#include <string>
#include <vector>

/**
 * True when the engine takes the resource: an image (.png, .jpg, .jpeg, .webp) decodes into the
 * texture cache; a bitmap font (.fnt) parses and its page image decodes; a property list (.plist)
 * reads as a dictionary; any other file exists in the resource folder.
 */
bool resourceUsable(const std::string& file);

/** The first of files the engine does not take (resourceUsable), or "" when it takes them all. */
std::string firstUnusableResource(const std::vector<std::string>& files);

#endif

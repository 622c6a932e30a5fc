// The running scene's node tree as JSON, the same for every game: what each node is and how it is
// placed and tinted, the text of labels and the image or sprite frame of sprites.
#ifndef ONETAP_TOOLS_AUTOPLAY_AUTOPLAYTREE_H
#define ONETAP_TOOLS_AUTOPLAY_AUTOPLAYTREE_H

#include <string>

#include "cocos2d.h"

/** The demangled class of an object ("HelloWorld6", "cocos2d::CCSprite"). */
std::string autoplayClassName(cocos2d::CCObject* object);

/** The tree under node as one JSON object (children in drawing order under "children"). */
std::string nodeTreeJson(cocos2d::CCNode* node);

/** Writes nodeTreeJson of node to file; false (logged) when it cannot. */
bool writeNodeTree(cocos2d::CCNode* node, const std::string& file);

#endif

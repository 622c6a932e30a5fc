// Parsing of "{x,y}", "{w,h}" and "{{x,y},{w,h}}" strings, as sprite-frame property lists write them.
#ifndef ONETAP_ENGINE_BASE_CCNS_H
#define ONETAP_ENGINE_BASE_CCNS_H

#include "base/CCGeometry.h"

NS_CC_BEGIN

/** "{{x,y},{w,h}}" -> rect; malformed text gives CCRectZero. */
CCRect CCRectFromString(const char* pszContent);
/** "{x,y}" -> point; malformed text gives CCPointZero. */
CCPoint CCPointFromString(const char* pszContent);
/** "{w,h}" -> size; malformed text gives CCSizeZero. */
CCSize CCSizeFromString(const char* pszContent);

NS_CC_END

#endif

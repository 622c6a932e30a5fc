// Engine log: printf-style lines to stderr, or to a sink the platform installs.
#ifndef ONETAP_ENGINE_BASE_CCLOG_H
#define ONETAP_ENGINE_BASE_CCLOG_H

#include "base/CCPlatformMacros.h"

NS_CC_BEGIN

/** Largest formatted log line; longer text is cut. */
static const int kCCMaxLogLength = 16 * 1024;

/**
 * Formats one line printf-style and hands it to the sink, or writes "cocos2d: <line>\n" to stderr
 * when no sink is installed. Safe to call from any thread.
 */
void CCLog(const char* format, ...) CC_FORMAT_PRINTF(1, 2);

/** Receives each formatted line (without prefix or newline). */
typedef void (*CCLogSink)(const char* line);

/** Routes every later CCLog line to sink; NULL restores the stderr default. */
void ccSetLogSink(CCLogSink sink);

NS_CC_END

#endif

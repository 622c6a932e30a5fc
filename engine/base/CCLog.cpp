/*
 * CCLog formats a line and sends it to the sink installed by ccSetLogSink, or to stderr under a
 * lock.
 */
#include "base/CCLog.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <mutex>

NS_CC_BEGIN

static std::atomic<CCLogSink> s_logSink(nullptr);
static std::mutex s_stderrMutex;

void CCLog(const char* format, ...) {
    char line[kCCMaxLogLength];
    va_list args;
    va_start(args, format);
    // vsnprintf cuts longer text to kCCMaxLogLength - 1 characters plus the terminator.
    vsnprintf(line, sizeof(line), format, args);
    va_end(args);

    CCLogSink sink = s_logSink.load();
    if (sink) {
        sink(line);
        return;
    }
    std::lock_guard<std::mutex> lock(s_stderrMutex);
    fprintf(stderr, "cocos2d: %s\n", line);
}

void ccSetLogSink(CCLogSink sink) {
    s_logSink.store(sink);
}

NS_CC_END

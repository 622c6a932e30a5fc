// Logging, assertion, creation and maths macros.
#ifndef ONETAP_ENGINE_BASE_CCMACROS_H
#define ONETAP_ENGINE_BASE_CCMACROS_H

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "base/CCPlatformMacros.h"
#include "base/CCLog.h"

#ifndef M_PI
#define M_PI 3.14159265358979323846
#endif

// NOTE: our release build keeps its logs, so these log in every configuration.
#define CCLOG(format, ...) ::cocos2d::CCLog(format, ##__VA_ARGS__)
// The ## before __VA_ARGS__ drops the trailing comma when only a format is given, so
// CCLOGINFO("ready") compiles; GCC and Clang accept this extension.
#define CCLOGINFO(format, ...) ::cocos2d::CCLog(format, ##__VA_ARGS__)
// The prefix joins the format by string-literal concatenation, so the format must be a literal and
// not a char pointer: CCLOGERROR("%d", n) becomes CCLog("error: %d", n).
#define CCLOGERROR(format, ...) ::cocos2d::CCLog("error: " format, ##__VA_ARGS__)
#define CCLOGWARN(format, ...) ::cocos2d::CCLog("warning: " format, ##__VA_ARGS__)

/** Logs a failed condition with its place; never aborts (release behaviour). */
#define CCAssert(cond, msg)                                                                                  \
    do {                                                                                                     \
        if (!(cond)) {                                                                                       \
            ::cocos2d::CCLog("Assert failed: %s (%s:%d)", (msg) ? (const char*)(msg) : "", __FILE__,         \
                             __LINE__);                                                                      \
        }                                                                                                    \
    } while (0)
// #cond turns the condition into its source text, so CC_ASSERT(n > 0) logs "Assert failed: n > 0
// (file:line)"; the condition is evaluated in every build because CCAssert is never compiled out.
#define CC_ASSERT(cond) CCAssert(cond, #cond)

/** Defines `static T* create()`: new, init(), autorelease; NULL (and deleted) when init() fails. */
#define CREATE_FUNC(__TYPE__)                                                                                \
    static __TYPE__* create() {                                                                              \
        __TYPE__* pRet = new __TYPE__();                                                                     \
        if (pRet && pRet->init()) {                                                                          \
            pRet->autorelease();                                                                             \
            return pRet;                                                                                     \
        }                                                                                                    \
        delete pRet;                                                                                         \
        pRet = NULL;                                                                                         \
        return NULL;                                                                                         \
    }

// Multiplies by pi/180 as a float constant, so 90 gives about 1.5707964; the argument is
// parenthesised so that a + b converts as a whole.
#define CC_DEGREES_TO_RADIANS(__ANGLE__) ((__ANGLE__)*0.01745329252f)
#define CC_RADIANS_TO_DEGREES(__ANGLE__) ((__ANGLE__)*57.29577951f)

/** A value in [0, 1] from the C library's rand(), so tests can seed it with srand. */
#define CCRANDOM_0_1() ((float)rand() / RAND_MAX)
/** A value in [-1, 1] from rand(). */
#define CCRANDOM_MINUS1_1() ((2.0f * ((float)rand() / RAND_MAX)) - 1.0f)

// The type is passed in because the temporary needs a declared type, and do/while(0) lets the
// macro stand under an unbraced if. Each of x and y is named twice, so both must be plain lvalues
// without side effects.
#define CC_SWAP(x, y, type)                                                                                  \
    do {                                                                                                     \
        type temp = (x);                                                                                     \
        (x) = (y);                                                                                           \
        (y) = temp;                                                                                          \
    } while (0)

// The content scale is fixed at 1, so every pixel/point conversion below returns its argument
// unchanged: CC_RECT_PIXELS_TO_POINTS(r) is just r.
#define CC_CONTENT_SCALE_FACTOR() 1.0f
#define CC_POINT_PIXELS_TO_POINTS(p) (p)
#define CC_POINT_POINTS_TO_PIXELS(p) (p)
#define CC_SIZE_PIXELS_TO_POINTS(s) (s)
#define CC_SIZE_POINTS_TO_PIXELS(s) (s)
#define CC_RECT_PIXELS_TO_POINTS(r) (r)
#define CC_RECT_POINTS_TO_PIXELS(r) (r)

#endif

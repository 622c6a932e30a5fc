// Namespace macros of the engine extensions (cocos2d::extension).
#ifndef ONETAP_ENGINE_EXTENSIONS_EXTENSIONMACROS_H
#define ONETAP_ENGINE_EXTENSIONS_EXTENSIONMACROS_H

#include "base/CCPlatformMacros.h"

// Opens cocos2d::extension inside cocos2d; each use must be closed by NS_CC_EXT_END, or the rest
// of the translation unit stays inside both namespaces.
#define NS_CC_EXT_BEGIN                                                                                      \
    namespace cocos2d {                                                                                      \
    namespace extension {
// Closes both namespaces NS_CC_EXT_BEGIN opened, so the two macros must always come as a pair.
#define NS_CC_EXT_END                                                                                        \
    }                                                                                                        \
    }
// Brings every name of cocos2d::extension into the current scope; write it after the headers that
// declare them.
#define USING_NS_CC_EXT using namespace cocos2d::extension

#endif

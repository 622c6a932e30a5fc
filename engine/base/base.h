// Umbrella header of engine/base: lists its public headers.
#ifndef ONETAP_ENGINE_BASE_H
#define ONETAP_ENGINE_BASE_H

#include "base/CCPlatformMacros.h"
#include "base/CCLog.h"
#include "base/ccMacros.h"
#include "base/ccTypes.h"
#include "base/CCGeometry.h"
#include "base/CCPointExtension.h"
#include "base/CCAffineTransform.h"
#include "base/CCZone.h"
#include "base/CCObject.h"
#include "base/CCAutoreleasePool.h"
#include "base/CCString.h"
#include "base/CCInteger.h"
#include "base/CCFloat.h"
#include "base/CCDouble.h"
#include "base/CCBool.h"
#include "base/CCArray.h"
#include "base/CCDictionary.h"
#include "base/CCSet.h"
#include "base/CCNS.h"
#include "base/CCEvent.h"
#include "base/CCTouch.h"
#include "base/CCFileRead.h"
#include "base/CCFileUtils.h"
#include "base/CCUserDefault.h"

#endif

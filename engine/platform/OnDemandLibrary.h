// Loading a shared library when it is first needed instead of linking it, so a launch that never
// uses it does not pay for loading it.
#ifndef ONETAP_ENGINE_PLATFORM_ONDEMANDLIBRARY_H
#define ONETAP_ENGINE_PLATFORM_ONDEMANDLIBRARY_H

#include <functional>

namespace cocos2d {

/**
 * Loads the library named and hands it to findFunctions, which looks up what the caller needs and
 * says whether all of it was found. On a failure the library is unloaded and one line is logged:
 * "<area>: cannot load <name> (...); <consequence>" or "<area>: <name> lacks a function ...". A library
 * loaded stays loaded for the process, so the functions found stay valid.
 */
bool loadLibraryOnDemand(const char* name, const char* area, const char* consequence,
                         const std::function<bool(void* library)>& findFunctions);

} // namespace cocos2d

#endif

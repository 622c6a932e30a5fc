// Animations by name, added one by one or read from animation plists (format 1
// and format 2).
#ifndef ONETAP_ENGINE_RENDER_CCANIMATIONCACHE_H
#define ONETAP_ENGINE_RENDER_CCANIMATIONCACHE_H

#include "base/CCObject.h"

#include <map>
#include <string>

NS_CC_BEGIN

class CCAnimation;
class CCDictionary;

class CCAnimationCache : public CCObject {
public:
    CCAnimationCache();
    virtual ~CCAnimationCache();

    static CCAnimationCache* sharedAnimationCache();
    static void purgeSharedAnimationCache();

    /** Adds (or replaces) an animation under a name. */
    void addAnimation(CCAnimation* animation, const char* name);
    void removeAnimationByName(const char* name);
    /** The animation of a name, or NULL when unknown. */
    CCAnimation* animationByName(const char* name);

    /**
     * Reads "animations" of a dictionary. Format 1 (no "properties"): name ->
     * frames (sprite-frame names), delay. Format 2: properties.spritesheets are
     * read into the sprite-frame cache first; name -> frames (dicts of
     * spriteframe, delayUnits, notification), delayPerUnit, loops,
     * restoreOriginalFrame. Unknown frame names are skipped, and so is an
     * animation left without frames.
     */
    void addAnimationsWithDictionary(CCDictionary* dictionary);
    /** Same, from a plist file; a missing or unreadable file gives a log line and
     * adds nothing. */
    void addAnimationsWithFile(const char* plist);

private:
    void parseVersion1(CCDictionary* animations);
    void parseVersion2(CCDictionary* animations);

    std::map<std::string, CCAnimation*> m_animations; // name -> retained animation
};

NS_CC_END

#endif

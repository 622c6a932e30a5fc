/*
 * Keeps named animations in a map that holds one retain on each, behind a process-wide instance
 * created on first use. Animations arrive one at a time through addAnimation or in bulk from a
 * plist. addAnimationsWithFile reads the file into a dictionary, and addAnimationsWithDictionary
 * chooses the format and loads any listed sprite sheets. parseVersion1 or parseVersion2 then turns
 * each entry into a CCAnimation. Both parsers look frames up in the shared sprite-frame cache, so
 * sheets must be loaded before the animations that name their frames.
 */
#include "render/CCAnimationCache.h"

#include "base/CCArray.h"
#include "base/CCDictionary.h"
#include "base/CCFileUtils.h"
#include "base/CCString.h"
#include "render/CCAnimation.h"
#include "render/CCSpriteFrame.h"
#include "render/CCSpriteFrameCache.h"

NS_CC_BEGIN

namespace {
CCAnimationCache* s_sharedAnimationCache = NULL;
}

CCAnimationCache::CCAnimationCache() {}

// Releases the single retain the map holds on each stored animation.
CCAnimationCache::~CCAnimationCache() {
    for (std::map<std::string, CCAnimation*>::iterator it = m_animations.begin(); it != m_animations.end();
         ++it) {
        it->second->release();
    }
}

CCAnimationCache* CCAnimationCache::sharedAnimationCache() {
    if (!s_sharedAnimationCache) {
        s_sharedAnimationCache = new CCAnimationCache();
    }
    return s_sharedAnimationCache;
}

// After this, the next sharedAnimationCache call builds a new, empty cache.
void CCAnimationCache::purgeSharedAnimationCache() {
    CC_SAFE_RELEASE_NULL(s_sharedAnimationCache);
}

void CCAnimationCache::addAnimation(CCAnimation* animation, const char* name) {
    if (!animation || !name) {
        return;
    }
    // Retaining before the old entry is released means that re-adding the animation already stored
    // under a name neither frees it nor leaves it with two retains.
    animation->retain();
    std::map<std::string, CCAnimation*>::iterator found = m_animations.find(name);
    if (found != m_animations.end()) {
        found->second->release();
        found->second = animation;
    } else {
        m_animations[name] = animation;
    }
}

void CCAnimationCache::removeAnimationByName(const char* name) {
    if (!name) {
        return;
    }
    std::map<std::string, CCAnimation*>::iterator found = m_animations.find(name);
    if (found != m_animations.end()) {
        // The release may free the animation when the cache held its last reference.
        found->second->release();
        m_animations.erase(found);
    }
}

// The pointer is returned without a retain, so it stays valid only while the cache or another
// owner holds the animation.
CCAnimation* CCAnimationCache::animationByName(const char* name) {
    if (!name) {
        return NULL;
    }
    std::map<std::string, CCAnimation*>::iterator found = m_animations.find(name);
    return found == m_animations.end() ? NULL : found->second;
}

// In format 1, each entry holds a frames array of sprite-frame names and a delay used as the delay
// per unit. Every frame gets one unit and the animation plays one loop; for example, four frames
// with delay 0.25 last 4 x 0.25 = 1 second.
void CCAnimationCache::parseVersion1(CCDictionary* animations) {
    CCSpriteFrameCache* frameCache = CCSpriteFrameCache::sharedSpriteFrameCache();
    CCDictElement* element = NULL;
    CCDICT_FOREACH(animations, element) {
        CCDictionary* animationDict = dynamic_cast<CCDictionary*>(element->getObject());
        CCArray* frameNames =
            animationDict ? dynamic_cast<CCArray*>(animationDict->objectForKey("frames")) : NULL;
        if (!frameNames) {
            CCLOG("CCAnimationCache: animation \"%s\" has no frames; skipped", element->getStrKey());
            continue;
        }
        float delay = animationDict->valueForKey("delay")->floatValue();
        CCArray* frames = CCArray::createWithCapacity(frameNames->count());
        CCObject* object = NULL;
        CCARRAY_FOREACH(frameNames, object) {
            CCString* frameName = dynamic_cast<CCString*>(object);
            CCSpriteFrame* spriteFrame =
                frameName ? frameCache->spriteFrameByName(frameName->getCString()) : NULL;
            // A name missing from the sprite-frame cache, or an entry that is not a string, drops
            // only that frame, not the whole animation.
            if (!spriteFrame) {
                CCLOG("CCAnimationCache: animation \"%s\" names an unknown frame; "
                      "skipped it",
                      element->getStrKey());
                continue;
            }
            CCAnimationFrame* frame = new CCAnimationFrame();
            frame->initWithSpriteFrame(spriteFrame, 1, NULL);
            frames->addObject(frame);
            frame->release();
        }
        // Skipped so that no animation with an empty frame list, and so a zero duration, enters
        // the cache.
        if (frames->count() == 0) {
            CCLOG("CCAnimationCache: animation \"%s\" has no usable frames; skipped", element->getStrKey());
            continue;
        }
        // create autoreleases the animation and addAnimation's retain keeps it alive; an existing
        // animation under the same name is replaced.
        addAnimation(CCAnimation::create(frames, delay, 1), element->getStrKey());
    }
}

// In format 2, frames are dictionaries that carry their own delay units and an optional
// notification dictionary, which becomes the frame's user info. The animation also reads
// delayPerUnit, loops and restoreOriginalFrame.
void CCAnimationCache::parseVersion2(CCDictionary* animations) {
    CCSpriteFrameCache* frameCache = CCSpriteFrameCache::sharedSpriteFrameCache();
    CCDictElement* element = NULL;
    CCDICT_FOREACH(animations, element) {
        CCDictionary* animationDict = dynamic_cast<CCDictionary*>(element->getObject());
        CCArray* frameDicts =
            animationDict ? dynamic_cast<CCArray*>(animationDict->objectForKey("frames")) : NULL;
        if (!frameDicts) {
            CCLOG("CCAnimationCache: animation \"%s\" has no frames; skipped", element->getStrKey());
            continue;
        }
        const CCString* loopsText = animationDict->valueForKey("loops");
        // Empty loops text means one loop; otherwise intValue is cast to unsigned, so "3" gives 3
        // loops.
        unsigned int loops = loopsText->length() ? (unsigned int)loopsText->intValue() : 1;
        bool restoreOriginalFrame = animationDict->valueForKey("restoreOriginalFrame")->boolValue();
        float delayPerUnit = animationDict->valueForKey("delayPerUnit")->floatValue();

        CCArray* frames = CCArray::createWithCapacity(frameDicts->count());
        CCObject* object = NULL;
        CCARRAY_FOREACH(frameDicts, object) {
            CCDictionary* frameDict = dynamic_cast<CCDictionary*>(object);
            if (!frameDict) {
                continue;
            }
            const char* frameName = frameDict->valueForKey("spriteframe")->getCString();
            CCSpriteFrame* spriteFrame = frameCache->spriteFrameByName(frameName);
            if (!spriteFrame) {
                CCLOG("CCAnimationCache: animation \"%s\" names unknown frame \"%s\"; "
                      "skipped it",
                      element->getStrKey(), frameName);
                continue;
            }
            // For example, delayUnits 2 with delayPerUnit 0.1 shows this frame for 0.2 seconds.
            float delayUnits = frameDict->valueForKey("delayUnits")->floatValue();
            // A notification that is not a dictionary becomes NULL user info.
            CCDictionary* userInfo = dynamic_cast<CCDictionary*>(frameDict->objectForKey("notification"));
            CCAnimationFrame* frame = new CCAnimationFrame();
            frame->initWithSpriteFrame(spriteFrame, delayUnits, userInfo);
            frames->addObject(frame);
            frame->release();
        }
        if (frames->count() == 0) {
            CCLOG("CCAnimationCache: animation \"%s\" has no usable frames; skipped", element->getStrKey());
            continue;
        }
        CCAnimation* animation = CCAnimation::create(frames, delayPerUnit, loops);
        // Set after create, because create takes no restore flag.
        animation->setRestoreOriginalFrame(restoreOriginalFrame);
        addAnimation(animation, element->getStrKey());
    }
}

void CCAnimationCache::addAnimationsWithDictionary(CCDictionary* dictionary) {
    CCDictionary* animations =
        dictionary ? dynamic_cast<CCDictionary*>(dictionary->objectForKey("animations")) : NULL;
    if (!animations) {
        CCLOG("CCAnimationCache: no \"animations\" dictionary");
        return;
    }
    // Without properties the dictionary counts as format 1; with properties, the format value
    // alone decides, and any value other than 1 or 2 adds nothing.
    unsigned int version = 1;
    CCDictionary* properties = dynamic_cast<CCDictionary*>(dictionary->objectForKey("properties"));
    if (properties) {
        version = (unsigned int)properties->valueForKey("format")->intValue();
        CCArray* spritesheets = dynamic_cast<CCArray*>(properties->objectForKey("spritesheets"));
        CCObject* object = NULL;
        // Sheets are loaded before parsing because the parsers resolve frame names through the
        // sprite-frame cache; entries that are not strings are ignored.
        CCARRAY_FOREACH(spritesheets, object) {
            CCString* sheet = dynamic_cast<CCString*>(object);
            if (sheet) {
                CCSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile(sheet->getCString());
            }
        }
    }
    switch (version) {
    case 1:
        parseVersion1(animations);
        break;
    case 2:
        parseVersion2(animations);
        break;
    default:
        CCLOG("CCAnimationCache: animation format %u is not supported", version);
        break;
    }
}

void CCAnimationCache::addAnimationsWithFile(const char* plist) {
    if (!plist || !*plist) {
        CCLOG("CCAnimationCache: no plist name");
        return;
    }
    // The name is resolved to a full path for reading, but the log lines show the name as given.
    std::string fullPath = CCFileUtils::sharedFileUtils()->fullPathForFilename(plist);
    CCDictionary* dict = CCDictionary::createWithContentsOfFile(fullPath.c_str());
    if (!dict) {
        CCLOG("CCAnimationCache: cannot read \"%s\"", plist);
        return;
    }
    addAnimationsWithDictionary(dict);
}

NS_CC_END

/*
 * Loads what the swing flyer needs and registers the game. loadPropnelAtlas fills the shared
 * tables g_resInfos and g_resTexture, checking each name of propnelAtlasNames against the property
 * list with readRectangle and fitsIn. Any failure clears both tables, so they hold either every
 * name or nothing. loadWheelAnimation puts the wheel's frames and animation into the engine
 * caches. ensureSwingFlyerLoaded runs prepareSwingFlyer on the shipped files only while
 * swingFlyerReady is false, and registerPropnelGame sets clearPropnelAtlas as the exit step, so
 * the next opening loads the files again.
 */
#include "games/propnel/PropnelResources.h"

#include <cstdio>

#include "cocos2d.h"
#include "games/propnel/HelloWorld_Propnel.h"
#include "shell/GameRegistry.h"
#include "shell/GameTables.h"

USING_NS_CC;

namespace {
const char* const s_wheelAnimationName = "wheelAnimation";

/** The four numbers of an atlas entry, or false when it is not an array of four numbers. */
bool readRectangle(CCObject* entry, ResInfo& info) {
    // An entry must be an array of exactly four non-empty strings; any other object, count or
    // element type rejects it and leaves info unwritten.
    CCArray* numbers = dynamic_cast<CCArray*>(entry);
    if (!numbers || numbers->count() != 4)
        return false;
    float values[4];
    for (unsigned int i = 0; i < 4; ++i) {
        CCString* text = dynamic_cast<CCString*>(numbers->objectAtIndex(i));
        if (!text || text->length() == 0)
            return false;
        values[i] = text->floatValue();
    }
    // The list's order is width, height, x, y: an entry of "40", "20", "5", "6" gives a 40 by 20
    // rectangle at (5, 6).
    info.m_width = values[0];
    info.m_height = values[1];
    info.m_x = values[2];
    info.m_y = values[3];
    return true;
}

// A rectangle needs a positive size and must lie wholly inside the texture: in a 100-wide texture,
// x 90 with width 10 passes and width 11 fails.
bool fitsIn(const ResInfo& info, CCTexture2D* texture) {
    const CCSize size = texture->getContentSize();
    return info.m_width > 0 && info.m_height > 0 && info.m_x >= 0 && info.m_y >= 0 &&
           info.m_x + info.m_width <= size.width && info.m_y + info.m_height <= size.height;
}
} // namespace

std::vector<std::string> propnelAtlasNames() {
    std::vector<std::string> names = {"tree", "land", "crane", "hammer"};
    for (int digit = 0; digit < 10; ++digit) {
        char name[32];
        // Gives number_score_00 to number_score_09, the same names updateScoreDigits asks the
        // atlas for.
        snprintf(name, sizeof(name), "number_score_0%d", digit);
        names.push_back(name);
    }
    return names;
}

void clearPropnelAtlas() {
    // The map owns each ResInfo it points to, so each is deleted before the map is emptied.
    for (auto& entry : g_resInfos)
        delete entry.second;
    g_resInfos.clear();
    // Releasing and nulling the texture also makes swingFlyerReady report false.
    CC_SAFE_RELEASE_NULL(g_resTexture);
}

bool loadPropnelAtlas(const char* imageFile, const char* plistFile) {
    // Clearing first means a failed load never leaves an earlier atlas mixed with a new one.
    clearPropnelAtlas();
    CCTexture2D* texture = CCTextureCache::sharedTextureCache()->addImage(imageFile);
    if (!texture) {
        CCLOG("swing flyer: atlas image %s cannot be loaded", imageFile);
        return false;
    }
    CCDictionary* list = CCDictionary::createWithContentsOfFile(plistFile);
    if (!list) {
        CCLOG("swing flyer: atlas list %s cannot be read", plistFile);
        return false;
    }

    // The loop goes on after a failure so that every missing or bad name is logged, not just the
    // first.
    bool complete = true;
    for (const std::string& name : propnelAtlasNames()) {
        CCObject* entry = list->objectForKey(name);
        ResInfo info;
        if (!entry) {
            CCLOG("swing flyer: atlas list %s has no \"%s\"", plistFile, name.c_str());
            complete = false;
        } else if (!readRectangle(entry, info) || !fitsIn(info, texture)) {
            CCLOG("swing flyer: atlas entry \"%s\" of %s is not a rectangle inside %s", name.c_str(),
                  plistFile, imageFile);
            complete = false;
        } else {
            g_resInfos[name] = new ResInfo(info);
        }
    }
    // A partial atlas is thrown away, so no name is ever served from an incomplete set.
    if (!complete) {
        clearPropnelAtlas();
        return false;
    }
    g_resTexture = texture;
    // The texture is stored and retained only after every name has passed.
    g_resTexture->retain(); // held for the whole run, whatever the texture cache lets go
    return true;
}

bool loadWheelAnimation(const char* framesPlist, const char* animationsPlist) {
    CCSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile(framesPlist);
    CCAnimationCache* animations = CCAnimationCache::sharedAnimationCache();
    // The animation file is read only when the cache lacks the animation, so a second call reuses
    // the cached one.
    if (!animations->animationByName(s_wheelAnimationName))
        animations->addAnimationsWithFile(animationsPlist);
    if (!animations->animationByName(s_wheelAnimationName)) {
        CCLOG("swing flyer: no \"%s\" in %s (frames from %s)", s_wheelAnimationName, animationsPlist,
              framesPlist);
        return false;
    }
    return true;
}

bool prepareSwingFlyer(const char* atlasImage, const char* atlasPlist, const char* wheelFrames,
                       const char* wheelAnimations) {
    // Both loaders run even when the atlas fails, so the log names every missing resource.
    const bool atlasReady = loadPropnelAtlas(atlasImage, atlasPlist);
    const bool wheelReady = loadWheelAnimation(wheelFrames, wheelAnimations);
    if (atlasReady && wheelReady)
        return true;
    CCLOG("swing flyer: resources incomplete; game %d does not open", kSwingFlyerGameId);
    return false;
}

bool swingFlyerReady() {
    return g_resTexture && CCAnimationCache::sharedAnimationCache()->animationByName(s_wheelAnimationName);
}

bool ensureSwingFlyerLoaded() {
    // The short-circuit skips all file loading when the atlas and the wheel animation are already
    // in place.
    return swingFlyerReady() ||
           prepareSwingFlyer("propnel_atlas.png", "propnel_atlas.plist", "wheel.plist", "wheel_anim.plist");
}

void registerPropnelGame() {
    GameRecord record;
    record.gameId = kSwingFlyerGameId;
    record.name = "swing flyer";
    record.makeScene = &HelloWorld_Propnel::scene;
    record.designSize = CCSize(432, 768);
    record.policy = kResolutionNoBorder;
    record.requiredFiles = {"propnel_atlas.png", "propnel_atlas.plist", "wheel.plist",  "wheel.png",
                            "wheel_anim.plist",  "tavrobg1.png",        "tavrobg2.png", "cloud1.png",
                            "cloud2.png",        "cloud3.png",          "santa1.png",   "ready_tile-hd.png",
                            "ready_tip.png"};
    // Freeing the atlas on exit empties g_resTexture, so the next opening goes through
    // ensureSwingFlyerLoaded and loads the files again.
    record.exitStep = &clearPropnelAtlas;
    registerGame(record);
}

#include "shell/GameAnimations.h"

#include <set>
#include <string>

USING_NS_CC;

const CCSize kRunnerFrameSize(42, 98);

namespace {
// Sprite-frame sheets, read before the animation files that name their frames. A game that takes
// frames or animations from the engine's caches adds its files here.
const char* const s_frameSheets[] = {
    "runners.plist", // run cycles "run1" .. "run6": four runners, row jumpers, platform runner
    "chopper.plist", // the chopper at rest "hanzoidle01.png" and its swing: tree chopping
    "birds.plist",   // the climber's birds
};
const char* const s_animationFiles[] = {
    "runners_anim.plist",
    "chopper_anim.plist", // "attack"
    "birds_anim.plist",   // "bird1" .. "bird4"
};

// The still stand-in of a sprite whose animation is missing: dark enough to read on light bands.
const ccColor3B s_stillColour = {34, 45, 80};
} // namespace

void loadGameAnimations() {
    CCSpriteFrameCache* frames = CCSpriteFrameCache::sharedSpriteFrameCache();
    for (const char* sheet : s_frameSheets)
        frames->addSpriteFramesWithFile(sheet);
    CCAnimationCache* animations = CCAnimationCache::sharedAnimationCache();
    for (const char* file : s_animationFiles)
        animations->addAnimationsWithFile(file);
}

bool runGameAnimation(CCSprite* sprite, const char* name, const CCSize& stillSize) {
    if (!sprite)
        return false;
    CCAnimation* animation = name ? CCAnimationCache::sharedAnimationCache()->animationByName(name) : NULL;
    if (animation) {
        sprite->runAction(CCRepeatForever::create(CCAnimate::create(animation)));
        return true;
    }

    reportMissingFromCache("animation", name);
    showStillStandIn(sprite, stillSize);
    return false;
}

void reportMissingFromCache(const char* kind, const char* name) {
    static std::set<std::string> s_reported; // names already logged this run
    const std::string key = name ? name : "";
    if (s_reported.insert(key).second)
        CCLOG("game: %s \"%s\" is not in the cache; a still figure stands in", kind, key.c_str());
}

void showStillStandIn(CCSprite* sprite, const CCSize& stillSize) {
    // NOTE: an image-less sprite draws its rectangle in plain colour, so the rect alone gives it a size.
    sprite->setTextureRect(CCRect(0, 0, stillSize.width, stillSize.height));
    sprite->setColor(s_stillColour);
}

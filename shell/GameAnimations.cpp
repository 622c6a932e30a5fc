#include "shell/GameAnimations.h"

#include <algorithm>
#include <iterator>
#include <set>
#include <string>

USING_NS_CC;

const CCSize kRunnerFrameSize(42, 98);

namespace {
// A sprite-frame sheet and the animation file that names its frames. A game that takes frames or
// animations from the engine's caches adds its files here and names the sheet in its record.
struct AnimationSheet {
    const char* frames;
    const char* animations;
};
const AnimationSheet s_sheets[] = {
    // run cycles "run1" .. "run6": four runners, row jumpers, platform runner
    {"runners.plist", "runners_anim.plist"},
    // the chopper at rest "hanzoidle01.png" and its swing "attack": tree chopping
    {"chopper.plist", "chopper_anim.plist"},
    // the climber's birds "bird1" .. "bird4"
    {"birds.plist", "birds_anim.plist"},
};

/** The frame lists of the sheets read this run; a sheet whose files are missing is tried again. */
std::set<std::string>& loadedSheets() {
    static std::set<std::string> s_loaded;
    return s_loaded;
}

bool fileExists(const char* name) {
    CCFileUtils* files = CCFileUtils::sharedFileUtils();
    return files->isFileExist(files->fullPathForFilename(name));
}

/** Frames first: the animations name them. */
void loadSheet(const AnimationSheet& sheet) {
    CCSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile(sheet.frames);
    CCAnimationCache::sharedAnimationCache()->addAnimationsWithFile(sheet.animations);
    if (fileExists(sheet.frames) && fileExists(sheet.animations))
        loadedSheets().insert(sheet.frames);
}

// The still stand-in of a sprite whose animation is missing: dark enough to read on light bands.
const ccColor3B s_stillColour = {34, 45, 80};
} // namespace

void loadGameAnimations() {
    for (const AnimationSheet& sheet : s_sheets)
        loadSheet(sheet);
}

void loadGameAnimationSheets(const std::vector<std::string>& frameSheets) {
    for (const std::string& name : frameSheets) {
        const auto sheet = std::find_if(std::begin(s_sheets), std::end(s_sheets),
                                        [&](const AnimationSheet& known) { return name == known.frames; });
        if (sheet == std::end(s_sheets)) {
            CCLOG("game: \"%s\" is not a shared animation sheet; nothing loaded", name.c_str());
        } else if (!loadedSheets().count(name)) {
            loadSheet(*sheet);
        }
    }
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

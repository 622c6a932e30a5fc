#include "platform/ResourceCheck.h"

#include <sys/stat.h>

#include "cocos2d.h"
#include "shell/AppDelegate.h"
#include "shell/GameStart.h"

USING_NS_CC;

bool launchResourcesPresent() {
    CCFileUtils* files = CCFileUtils::sharedFileUtils();
    const std::string& root = files->getResourceRootPath();
    struct stat info;
    if (stat(root.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
        CCLOG("launch: resource folder %s not found; set ONETAP_RESOURCE_DIR to the game's resources folder",
              root.c_str());
        return false;
    }
    // A run that opens on a game of its own shows the start screen only when the game goes home: its
    // images are not decoded at launch.
    const bool startScreenFirst = g_firstSceneFactory == &GameStart::scene && !g_openingSceneFactory;
    for (const std::string& name : GameStart::requiredResources()) {
        const std::string path = files->fullPathForFilename(name.c_str());
        if (!files->isFileExist(path)) {
            CCLOG("launch: %s missing from the resource folder %s; the game cannot start without it",
                  name.c_str(), root.c_str());
            return false;
        }
        // A damaged image would leave the start screen without its way into the games. Decoded into
        // the texture cache, where the start screen finds it.
        if (startScreenFirst && !CCTextureCache::sharedTextureCache()->addImage(name.c_str())) {
            CCLOG("launch: %s in the resource folder %s is not a readable image; the game cannot start "
                  "without it",
                  name.c_str(), root.c_str());
            return false;
        }
    }
    return true;
}

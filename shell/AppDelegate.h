// The engine application object of the game side: launch, the two life-cycle hooks, and the
// remote configuration request with its reply callback.
#ifndef ONETAP_SHELL_APPDELEGATE_H
#define ONETAP_SHELL_APPDELEGATE_H

#include "cocos2d.h"
#include "cocos-ext.h"

/** Makes the first scene of the run. */
typedef cocos2d::CCScene* (*FirstSceneFactory)();

/**
 * The scene the launch runs last, at the bottom of the scene stack for the whole run: the start
 * screen (GameStart::scene). Tests may point it at a scene of their own; with NULL the launch stops
 * after preloading the sounds and runs no scene (logged).
 */
extern FirstSceneFactory g_firstSceneFactory;

/**
 * A run that opens on one game: its scene, which the launch pushes over the first scene before the
 * first frame, so that the game's way home leads to the first scene. The first scene is then made when
 * it is first shown, not at launch. NULL (the default) for a run that opens on the first scene; with a
 * factory that returns NULL the launch runs the first scene as usual.
 */
extern FirstSceneFactory g_openingSceneFactory;

/**
 * The one engine application of the process (a static object of the platform layer; its
 * construction registers it as the shared application). The CCObject base makes it a target
 * for the HTTP client's reply callback (its second base: the reply goes through a this-adjusted
 * member-pointer call).
 */
class AppDelegate : public cocos2d::CCApplication, public cocos2d::CCObject {
public:
    AppDelegate();
    virtual ~AppDelegate();

    /**
     * Launch, in this fixed order: GL view to the director, design resolution 640x960 no-border,
     * 1/60 s frames, the localisation dictionary of the device language, the configuration request
     * (not waited for), the pin game's level list, the games' sprite frames and animations, the tables
     * by game id, five sound preloads, and the first scene (with the opening scene over it). Always true.
     */
    virtual bool applicationDidFinishLaunching();

    /** Stops the frame loop; nothing else. */
    virtual void applicationDidEnterBackground();

    /** Restarts the frame loop; nothing else. */
    virtual void applicationWillEnterForeground();

    /**
     * Sends the one configuration request of the run (GET <configServerBaseUrl()>/qelnavo9.php,
     * tag "reqconfig"). With no server configured it sends nothing and the defaults stay.
     */
    void requestConfig();
    /** True from the moment the configuration request is sent until its reply (or failure) is handled. */
    static bool isConfigRequestPending();

    /** Reply callback of requestConfig, on the main thread: applies a successful reply. */
    void onConfigResponse(cocos2d::extension::CCHttpClient* client,
                          cocos2d::extension::CCHttpResponse* response);
};

#endif

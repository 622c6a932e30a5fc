#include "shell/AppDelegate.h"

#include "shell/Config.h"
#include "shell/GameRegistry.h"
#include "shell/GameStart.h"
#include "shell/GameTables.h"
#include "shell/Localization.h"
#include "SimpleAudioEngine.h"

USING_NS_CC;
USING_NS_CC_EXT;

FirstSceneFactory g_firstSceneFactory = &GameStart::scene;
FirstSceneFactory g_openingSceneFactory = NULL;

namespace {

void applyLaunchResolution() {
    CCEGLView::sharedOpenGLView()->setDesignResolutionSize(640, 960, kResolutionNoBorder);
}

/**
 * Stands at the bottom of the scene stack for a scene made when it is first entered: it takes that
 * scene's children then, under the launch's design resolution, as if it had been made at launch.
 */
class SceneMadeOnEntry : public CCScene {
public:
    static SceneMadeOnEntry* create(FirstSceneFactory factory) {
        SceneMadeOnEntry* scene = new SceneMadeOnEntry();
        if (!scene->init()) {
            delete scene;
            return NULL;
        }
        scene->m_factory = factory;
        scene->autorelease();
        return scene;
    }

    virtual void onEnter() {
        if (FirstSceneFactory factory = m_factory) {
            m_factory = NULL;
            applyLaunchResolution();
            adoptChildrenOf(factory());
        }
        CCScene::onEnter();
    }

private:
    void adoptChildrenOf(CCScene* made) {
        CCArray* children = made ? made->getChildren() : NULL;
        if (!children || children->count() == 0) {
            CCLOG("launch: the first scene made nothing to show");
            return;
        }
        CCArray* moving = CCArray::createWithArray(children);
        CCObject* object = NULL;
        CCARRAY_FOREACH(moving, object) {
            CCNode* child = static_cast<CCNode*>(object);
            made->removeChild(child, false); // its schedules wait for this scene's entry
            addChild(child, child->getZOrder(), child->getTag());
        }
    }

    FirstSceneFactory m_factory = NULL;
};

} // namespace

// The configuration request is out and its reply has not been handled yet.
static bool s_configRequestPending = false;

bool AppDelegate::isConfigRequestPending() {
    return s_configRequestPending;
}

// The configuration reply is one small JSON object; a longer body is cut off and the defaults stay.
static const size_t s_configReplyLimit = 64 * 1024;

// The sound effects most games play, preloaded so the first play does not stall a frame.
static const char* const s_preloadedEffects[] = {"die1.mp3", "die2.mp3", "point.mp3", "tap_1.mp3",
                                                 "NewHigh.mp3"};

AppDelegate::AppDelegate() {}

AppDelegate::~AppDelegate() {}

bool AppDelegate::applicationDidFinishLaunching() {
    CCDirector* director = CCDirector::sharedDirector();
    CCEGLView* view = CCEGLView::sharedOpenGLView();
    director->setOpenGLView(view);
    applyLaunchResolution();
    director->setAnimationInterval(1.0 / 60);

    loadLocalizedStrings(CCApplication::sharedApplication()->getCurrentLanguage());

    // NOTE: the request goes out before the level list is built; the launch never waits for it.
    requestConfig();

    runGameLaunchSteps(); // the pin game's level list
    fillGameTables();

    CocosDenshion::SimpleAudioEngine* audio = CocosDenshion::SimpleAudioEngine::sharedEngine();
    for (const char* effect : s_preloadedEffects)
        audio->preloadEffect(effect);

    // A run that opens on a game: the first scene waits below it, made when the game goes home.
    CCScene* openingScene = g_openingSceneFactory ? g_openingSceneFactory() : NULL;
    CCScene* firstScene = NULL;
    if (openingScene && g_firstSceneFactory)
        firstScene = SceneMadeOnEntry::create(g_firstSceneFactory);
    else if (g_firstSceneFactory)
        firstScene = g_firstSceneFactory();
    if (firstScene)
        director->runWithScene(firstScene);
    if (openingScene && firstScene)
        director->pushScene(openingScene); // entered in the first frame; the first scene is not
    else if (openingScene)
        director->runWithScene(openingScene);
    else if (!firstScene)
        CCLOG("launch: no first scene to run");
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    CCDirector::sharedDirector()->stopAnimation();
}

void AppDelegate::applicationWillEnterForeground() {
    CCDirector::sharedDirector()->startAnimation();
}

void AppDelegate::requestConfig() {
    const std::string baseUrl = configServerBaseUrl();
    if (baseUrl.empty()) {
        CCLOG("config: no configuration server set (ONETAP_CONFIG_URL or settings); built-in defaults stay");
        return;
    }
    g_configUrl = baseUrl + g_configPath;

    CCHttpRequest* request = new CCHttpRequest();
    request->setUrl(g_configUrl.c_str());
    request->setRequestType(CCHttpRequest::kHttpGet);
    request->setResponseCallback(this, httpresponse_selector(AppDelegate::onConfigResponse));
    request->setTag("reqconfig");
    request->setMaxResponseSize(s_configReplyLimit);
    s_configRequestPending = true;
    CCHttpClient::getInstance()->send(request);
    request->release();
}

void AppDelegate::onConfigResponse(CCHttpClient* /*client*/, CCHttpResponse* response) {
    s_configRequestPending = false;
    if (!response)
        return;
    if (!response->isSucceed()) {
        CCLOG("config: request failed (HTTP %d); built-in defaults stay", response->getResponseCode());
        return;
    }
    const std::vector<char>* body = response->getResponseData();
    const char* bytes = body && !body->empty() ? body->data() : NULL;
    const size_t length = body ? body->size() : 0;
    applyConfigReply(bytes, length, CCApplication::sharedApplication()->getCurrentLanguage());
}

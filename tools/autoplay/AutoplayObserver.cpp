/*
 * AutoplayObserver wraps the bridge it finds at construction. Each request is logged with the
 * current frame and then forwarded; readiness tests forward first, so the answer logged is the one
 * the inner bridge gave. The constructor also hooks the audio, analytics and game-end listeners,
 * which append under the frame last given to setFrame. The destructor clears those hooks and
 * reinstalls the inner bridge. observeFrame scans the running scene and the top modal, and uses
 * m_seenNodes object ids so each panel, box or overlay is recorded only once, in the frame it
 * first appears.
 */
#include "tools/autoplay/AutoplayObserver.h"

#include "audio/AudioRequests.h"
#include "cocos2d.h"
#include "platform/RootViewController.h"
#include "shell/GameOverLayer.h"
#include "shell/HelperHooks.h"
#include "shell/MyMessageBox.h"

USING_NS_CC;

namespace {

/** Every message box directly on the scene (boxes sit on the running scene). */
void collectBoxes(CCNode* scene, std::vector<MyMessageBox*>& boxes) {
    // Only direct children of the scene are scanned, so a box nested deeper is not collected.
    CCArray* children = scene ? scene->getChildren() : NULL;
    for (unsigned int i = 0; children && i < children->count(); ++i) {
        if (MyMessageBox* box = dynamic_cast<MyMessageBox*>(children->objectAtIndex(i)))
            boxes.push_back(box);
    }
}

/** The first text shown in the node's tree (depth first), or "". */
std::string firstText(CCNode* node) {
    if (!node)
        return std::string();
    // A label with empty text does not end the search. For example, an empty title label with a
    // child reading "OK" gives "OK".
    if (CCLabelProtocol* label = dynamic_cast<CCLabelProtocol*>(node)) {
        const char* text = label->getString();
        if (text && *text)
            return text;
    }
    CCArray* children = node->getChildren();
    for (unsigned int i = 0; children && i < children->count(); ++i) {
        const std::string text = firstText(static_cast<CCNode*>(children->objectAtIndex(i)));
        if (!text.empty())
            return text;
    }
    return std::string();
}

} // namespace

AutoplayObserver::AutoplayObserver(RootViewController* viewController)
    : m_inner(&platformBridge()), m_viewController(viewController) {
    installPlatformBridge(this);
    CocosDenshion::setAudioRequestListener([this](CocosDenshion::AudioRequestKind kind, const char* file) {
        // The kind's integer value indexes this table directly, so the table's order has to follow
        // AudioRequestKind's values.
        static const char* const kinds[] = {"effect", "music", "preload"};
        SeenSound sound;
        sound.frame = m_frame;
        sound.file = file;
        sound.kind = kinds[static_cast<int>(kind)];
        m_sounds.push_back(sound);
    });
    setTrackEventListener([this](const char* name) { m_events.push_back(SeenEvent{m_frame, name}); });
    // A game's panel sits on its layer; the first end call of that layer is the game's end.
    setGameEndListener([this](CCNode* game) {
        if (game)
            m_endFrames.insert({game->m_uID, m_frame});
    });
}

AutoplayObserver::~AutoplayObserver() {
    // Each listener captures this, so all of them are cleared before the object goes away.
    setGameEndListener(nullptr);
    setTrackEventListener(nullptr);
    CocosDenshion::setAudioRequestListener(nullptr);
    installPlatformBridge(m_inner);
}

void AutoplayObserver::setFrame(int frame) {
    m_frame = frame;
}

void AutoplayObserver::observeFrame() {
    CCScene* scene = CCDirector::sharedDirector()->getRunningScene();
    if (GameOverLayer* panel = GameOverLayer::findIn(scene)) {
        // insert(...).second is true only for an id not seen before, which is what records each
        // panel once.
        if (m_seenNodes.insert(panel->m_uID).second) {
            SeenPanel seen;
            seen.frame = m_frame;
            CCNode* game = panel->getParent();
            // A panel with no parent layer, or whose layer never made an end call, gets its own
            // frame as its end frame.
            const auto end = game ? m_endFrames.find(game->m_uID) : m_endFrames.end();
            seen.ended = end != m_endFrames.end() ? end->second : m_frame;
            seen.gameId = panel->getGameId();
            seen.failed = panel->isFailed();
            seen.score = panel->getScore();
            m_panels.push_back(seen);
        }
    }
    std::vector<MyMessageBox*> boxes;
    collectBoxes(scene, boxes);
    for (MyMessageBox* box : boxes) {
        if (m_seenNodes.insert(box->m_uID).second) {
            SeenBox seen;
            seen.frame = m_frame;
            seen.tag = box->getTag();
            m_boxes.push_back(seen);
        }
    }
    // Only the top modal is checked each frame, so an overlay that is covered within the same
    // frame is never recorded.
    CCNode* overlay = m_viewController ? m_viewController->topModal() : NULL;
    if (overlay && m_seenNodes.insert(overlay->m_uID).second) {
        SeenBox seen;
        seen.frame = m_frame;
        seen.isMessageBox = false;
        seen.title = firstText(overlay);
        m_boxes.push_back(seen);
    }
}

void AutoplayObserver::record(const char* call, const std::string& argument, int answer) {
    SeenPlatformCall seen;
    seen.frame = m_frame;
    seen.call = call;
    seen.argument = argument;
    seen.answer = answer;
    m_calls.push_back(seen);
}

void AutoplayObserver::displayAdmob() {
    record("showBanner");
    m_inner->displayAdmob();
}

void AutoplayObserver::hideAdmob() {
    record("hideBanner");
    m_inner->hideAdmob();
}

int AutoplayObserver::canShowAdmob() {
    const int ready = m_inner->canShowAdmob();
    // Any non-zero readiness is logged as 1; the caller still gets the inner bridge's exact value.
    record("interstitialReady", "banner", ready != 0);
    return ready;
}

void AutoplayObserver::showInterstitial() {
    record("interstitial", "banner");
    m_inner->showInterstitial();
}

int AutoplayObserver::canShowCB() {
    const int ready = m_inner->canShowCB();
    record("interstitialReady", "second", ready != 0);
    return ready;
}

void AutoplayObserver::showCB() {
    record("interstitial", "second");
    m_inner->showCB();
}

bool AutoplayObserver::openURL(const std::string& url) {
    record("openURL", url);
    return m_inner->openURL(url);
}

void AutoplayObserver::pickPhoto() {
    record("pickPhoto");
    m_inner->pickPhoto();
}

void AutoplayObserver::takePhoto() {
    record("takePhoto");
    m_inner->takePhoto();
}

void AutoplayObserver::openShare(int gameId) {
    record("share", std::to_string(gameId));
    m_inner->openShare(gameId);
}

void AutoplayObserver::showLeaderboard(const char* leaderboardId) {
    // A null id is logged as empty but passed on unchanged as null.
    record("leaderboard", leaderboardId ? leaderboardId : "");
    m_inner->showLeaderboard(leaderboardId);
}

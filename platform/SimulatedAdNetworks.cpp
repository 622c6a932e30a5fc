#include "platform/SimulatedAdNetworks.h"

#include <algorithm>

#include "cocos2d.h"

#include "platform/AppController.h"
#include "platform/MainThreadQueue.h"
#include "platform/OverlayPanel.h"
#include "platform/OverlayText.h"
#include "platform/RootViewController.h"

USING_NS_CC;

namespace {

const ccColor4B s_bannerColour = {255, 200, 40, 255};
const ccColor4B s_interstitialColour = {245, 245, 250, 255};
const ccColor3B s_bannerTextColour = {60, 40, 0};
const int kBannerLabelTag = 1;

// Runs callback on the main thread after the load's delay, unless the network is gone by then.
template <class Network>
void deliverAfter(double delaySeconds, const std::shared_ptr<Network>& network,
                  std::function<void(Network&)> callback) {
    std::weak_ptr<Network> weak = network;
    MainThreadQueue::instance().postAfter(delaySeconds, [weak, callback]() {
        if (std::shared_ptr<Network> alive = weak.lock())
            callback(*alive);
    });
}

std::string simulatedErrorDescription(int code) {
    return "Request Error: simulated load failure (code " + std::to_string(code) + ")";
}

RootViewController* rootViewController() {
    return AppController::shared()->viewController();
}

// A full-window advertisement of the network with one close button, retained; NULL when it cannot be made.
// lineKey: the text key of the line naming the network.
template <class Network>
OverlayPanel* makeInterstitialOverlay(const std::string& lineKey, const std::shared_ptr<Network>& network) {
    OverlayPanel* panel = OverlayPanel::create(s_interstitialColour);
    if (!panel)
        return NULL;
    panel->setTitle(localizedOverlayText("adtitle"));
    panel->addLine(localizedOverlayText(lineKey));
    std::weak_ptr<Network> weak = network;
    panel->setCancelButton(panel->addButton(localizedOverlayText("overlayclose"), [weak]() {
        if (std::shared_ptr<Network> alive = weak.lock())
            alive->closeInterstitial();
    }));
    panel->retain();
    return panel;
}

/** What the banner's place on the screen showing depends on: the window and how the design maps onto it. */
struct BannerPlacement {
    CCSize window;
    CCRect viewPort;
    float scaleX = 0;
    float scaleY = 0;

    static BannerPlacement now() {
        CCEGLView* view = CCEGLView::sharedOpenGLView();
        return BannerPlacement{view->getFrameSize(), view->getViewPortRect(), view->getScaleX(),
                               view->getScaleY()};
    }

    bool equals(const BannerPlacement& other) const {
        return window.equals(other.window) && viewPort.equals(other.viewPort) && scaleX == other.scaleX &&
               scaleY == other.scaleY;
    }
};

/**
 * The banner strip. A phone's banner view keeps its place in the window whatever the game draws, while
 * this one is drawn in the design coordinates of the screen showing: when the window or the design
 * size changes, the view asks to be placed again before it is drawn or hit. While it shows, a press on
 * it is the banner's (the root view controller offers it every press before the game); the simulated
 * ad does nothing with it.
 */
class BannerView : public CCLayerColor {
public:
    static BannerView* create(std::function<void()> place) {
        BannerView* view = new BannerView();
        if (!view->initWithColor(s_bannerColour, 0, 0)) {
            delete view;
            return NULL;
        }
        view->m_place = std::move(place);
        view->autorelease();
        return view;
    }

    void placedFor(const BannerPlacement& placement) { m_placement = placement; }

    virtual void visit() {
        if (isVisible())
            placeIfMoved();
        CCLayerColor::visit();
    }

    virtual bool ccTouchBegan(CCTouch* touch, CCEvent*) {
        if (!isVisible())
            return false;
        placeIfMoved();
        return boundingBox().containsPoint(touch->getLocation());
    }

private:
    void placeIfMoved() {
        if (m_place && !BannerPlacement::now().equals(m_placement))
            m_place();
    }

    std::function<void()> m_place;
    BannerPlacement m_placement;
};

/** The banner's size in a window of this size: full width, kBannerHeight as a 640 x 960 screen fits it. */
ViewRect bannerSizeIn(const CCSize& window) {
    const float scale = std::min(window.width / 640, window.height / 960);
    return ViewRect{0, 0, window.width, SimulatedBannerNetwork::kBannerHeight * scale};
}

} // namespace

SimulatedLoad SimulatedLoadScript::next() {
    if (m_queued.empty())
        return m_default;
    const SimulatedLoad load = m_queued.front();
    m_queued.pop_front();
    return load;
}

// -------------------------------------------------------------------------------------------- banner network

SimulatedBannerNetwork::SimulatedBannerNetwork(bool serving) : m_serving(serving) {
    // The banner's ad comes at once, so a run with the networks on shows the strip from its first frame
    // (headless runs step frames faster than the wall clock); the interstitials keep their delay.
    m_bannerScript.setDefault(SimulatedLoad::ready());
}

SimulatedBannerNetwork::~SimulatedBannerNetwork() {
    dismissFullWindowOverlay(m_overlay);
    if (m_bannerNode) {
        if (RootViewController* root = rootViewController())
            root->removeSubview(m_bannerNode);
        m_bannerNode->release();
    }
}

void SimulatedBannerNetwork::createBanner(const std::string&, BannerAdDelegate* delegate) {
    if (m_bannerNode)
        return;
    m_delegate = delegate;
    m_placedWindow = CCEGLView::sharedOpenGLView()->getFrameSize();
    m_bannerFrame = bannerSizeIn(m_placedWindow);
    std::weak_ptr<SimulatedBannerNetwork> weak = shared_from_this();
    m_bannerNode = BannerView::create([weak]() {
        if (std::shared_ptr<SimulatedBannerNetwork> alive = weak.lock())
            alive->placeBannerNode();
    });
    if (!m_bannerNode)
        return;
    m_bannerNode->retain();
    if (CCLabelTTF* label = CCLabelTTF::create("Advertisement", "Arial", 36)) {
        label->setColor(s_bannerTextColour);
        m_bannerNode->addChild(label, 0, kBannerLabelTag);
    }
    showIfLoaded();
    placeBannerNode();
    if (RootViewController* root = rootViewController())
        root->addSubview(m_bannerNode);
}

void SimulatedBannerNetwork::loadBanner() {
    if (!m_bannerNode || !m_serving)
        return;
    const SimulatedLoad load = m_bannerScript.next();
    deliverAfter<SimulatedBannerNetwork>(
        load.delaySeconds, shared_from_this(), [load](SimulatedBannerNetwork& network) {
            if (load.succeeds) {
                network.m_hasAd = true;
                network.showIfLoaded();
            }
            if (!network.m_delegate)
                return;
            if (load.succeeds)
                network.m_delegate->adViewDidReceiveAd();
            else
                network.m_delegate->adViewDidFailToReceiveAd(
                    AdError{load.errorCode, simulatedErrorDescription(load.errorCode)});
        });
}

void SimulatedBannerNetwork::setBannerFrame(const ViewRect& frame) {
    m_bannerFrame = frame;
    placeBannerNode();
}

void SimulatedBannerNetwork::setBannerHidden(bool hidden) {
    m_bannerHidden = hidden;
    showIfLoaded();
}

void SimulatedBannerNetwork::showIfLoaded() {
    // A banner view that has received no ad draws nothing, shown or not.
    if (!m_bannerNode)
        return;
    m_bannerNode->setVisible(!m_bannerHidden && m_hasAd);
    // NOTE: the banner is made before the launch loads the texts, so it takes its word when it shows.
    CCLabelTTF* label = dynamic_cast<CCLabelTTF*>(m_bannerNode->getChildByTag(kBannerLabelTag));
    const std::string word = localizedOverlayText("adtitle");
    if (m_bannerNode->isVisible() && label && !word.empty() && word != label->getString())
        label->setString(word.c_str());
}

void SimulatedBannerNetwork::placeBannerNode() {
    if (!m_bannerNode)
        return;
    const BannerPlacement placement = BannerPlacement::now();
    if (!placement.window.equals(m_placedWindow)) {
        // A new window size: the banner spans the new width and keeps its distance from the bottom edge.
        const float bottomGap = m_placedWindow.height - m_bannerFrame.y - m_bannerFrame.height;
        const ViewRect size = bannerSizeIn(placement.window);
        m_bannerFrame =
            ViewRect{0, placement.window.height - bottomGap - size.height, size.width, size.height};
        m_placedWindow = placement.window;
    }
    // The frame is in window pixels (y down); the node stands in the design coordinates (y up) of the
    // screen showing, which the view maps onto its viewport.
    const float bottom = placement.window.height - m_bannerFrame.y - m_bannerFrame.height;
    m_bannerNode->setContentSize(
        CCSize(m_bannerFrame.width / placement.scaleX, m_bannerFrame.height / placement.scaleY));
    m_bannerNode->setPosition(CCPoint((m_bannerFrame.x - placement.viewPort.origin.x) / placement.scaleX,
                                      (bottom - placement.viewPort.origin.y) / placement.scaleY));
    if (CCNode* label = m_bannerNode->getChildByTag(kBannerLabelTag)) {
        const CCSize size = m_bannerNode->getContentSize();
        label->setPosition(CCPoint(size.width / 2, size.height / 2));
        label->setScale(bannerSizeIn(placement.window).height / kBannerHeight / placement.scaleY);
    }
    static_cast<BannerView*>(m_bannerNode)->placedFor(placement);
}

void SimulatedBannerNetwork::createInterstitial(const std::string&, BannerAdDelegate* delegate) {
    m_delegate = delegate;
    const int generation = m_interstitial.generation + 1;
    m_interstitial = Interstitial();
    m_interstitial.generation = generation;
}

void SimulatedBannerNetwork::loadInterstitial() {
    ++m_interstitialLoads;
    if (!m_serving || m_interstitial.loading || m_interstitial.ready || m_interstitial.used)
        return;
    m_interstitial.loading = true;
    const SimulatedLoad load = m_interstitialScript.next();
    const int generation = m_interstitial.generation;
    deliverAfter<SimulatedBannerNetwork>(
        load.delaySeconds, shared_from_this(), [load, generation](SimulatedBannerNetwork& network) {
            if (network.m_interstitial.generation != generation)
                return; // replaced meanwhile
            network.m_interstitial.loading = false;
            network.m_interstitial.ready = load.succeeds;
            if (!network.m_delegate)
                return;
            if (load.succeeds)
                network.m_delegate->interstitialDidReceiveAd();
            else
                network.m_delegate->interstitialDidFailToReceiveAd(
                    AdError{load.errorCode, simulatedErrorDescription(load.errorCode)});
        });
}

void SimulatedBannerNetwork::presentInterstitial() {
    RootViewController* root = rootViewController();
    if (!m_interstitial.ready || m_overlay || !root)
        return;
    m_overlay = makeInterstitialOverlay("adbannernetwork", shared_from_this());
    if (!m_overlay)
        return;
    m_interstitial.ready = false;
    m_interstitial.used = true;
    if (m_delegate)
        m_delegate->interstitialWillPresentScreen();
    root->presentFullWindow(m_overlay);
}

void SimulatedBannerNetwork::closeInterstitial() {
    if (!m_overlay)
        return;
    if (m_delegate)
        m_delegate->interstitialWillDismissScreen();
    dismissFullWindowOverlay(m_overlay);
    if (m_delegate)
        m_delegate->interstitialDidDismissScreen();
}

// -------------------------------------------------------------------------------------------- second network

SimulatedSecondNetwork::SimulatedSecondNetwork(bool serving) : m_serving(serving) {}

SimulatedSecondNetwork::~SimulatedSecondNetwork() {
    dismissFullWindowOverlay(m_overlay);
}

void SimulatedSecondNetwork::start(const std::string&, const std::string&, SecondAdDelegate* delegate) {
    m_started = true;
    m_delegate = delegate;
}

void SimulatedSecondNetwork::cacheInterstitial(const std::string& location) {
    ++m_cacheRequests;
    CacheState& state = m_cache[location];
    if (!m_serving || !m_started || state != CacheState::None)
        return;
    state = CacheState::Loading;
    const SimulatedLoad load = m_script.next();
    deliverAfter<SimulatedSecondNetwork>(
        load.delaySeconds, shared_from_this(), [load, location](SimulatedSecondNetwork& network) {
            CacheState& current = network.m_cache[location];
            if (current != CacheState::Loading)
                return;
            current = load.succeeds ? CacheState::Cached : CacheState::None;
            if (!network.m_delegate)
                return;
            if (load.succeeds)
                network.m_delegate->didCacheInterstitial(location);
            else
                network.m_delegate->didFailToLoadInterstitial(location, load.errorCode);
        });
}

bool SimulatedSecondNetwork::hasInterstitial(const std::string& location) const {
    const auto found = m_cache.find(location);
    return found != m_cache.end() && found->second == CacheState::Cached;
}

void SimulatedSecondNetwork::showInterstitial(const std::string& location) {
    RootViewController* root = rootViewController();
    if (!hasInterstitial(location) || m_overlay || !root)
        return;
    m_overlay = makeInterstitialOverlay("adsecondnetwork", shared_from_this());
    if (!m_overlay)
        return;
    m_cache[location] = CacheState::None;
    m_shownLocation = location;
    root->presentFullWindow(m_overlay);
    if (m_delegate)
        m_delegate->didDisplayInterstitial(location);
}

void SimulatedSecondNetwork::closeInterstitial() {
    if (!m_overlay)
        return;
    dismissFullWindowOverlay(m_overlay);
    const std::string location = m_shownLocation;
    if (m_delegate)
        m_delegate->didDismissInterstitial(location);
    if (m_cachesAfterShow)
        cacheInterstitial(location);
}

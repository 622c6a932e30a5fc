#include "platform/SimulatedAdNetworks.h"

#include "cocos2d.h"

#include "platform/AppController.h"
#include "platform/MainThreadQueue.h"
#include "platform/OverlayPanel.h"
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
template <class Network>
OverlayPanel* makeInterstitialOverlay(const std::string& name, const std::shared_ptr<Network>& network) {
    OverlayPanel* panel = OverlayPanel::create(s_interstitialColour);
    if (!panel)
        return NULL;
    panel->setTitle("Advertisement");
    panel->addLine("A simulated interstitial of the " + name + ".");
    std::weak_ptr<Network> weak = network;
    panel->addButton("Close", [weak]() {
        if (std::shared_ptr<Network> alive = weak.lock())
            alive->closeInterstitial();
    });
    panel->retain();
    return panel;
}

/**
 * The banner strip. A phone's banner view keeps its place in the window whatever the game draws, while
 * this one is drawn in the design coordinates of the screen showing: when the next screen sets another
 * design size, the view asks to be placed again before it is drawn.
 */
class BannerView : public CCLayerColor {
public:
    static BannerView* create(std::function<void()> place) {
        BannerView* view = new BannerView();
        if (!view->initWithColor(s_bannerColour, 0, SimulatedBannerNetwork::kBannerHeight)) {
            delete view;
            return NULL;
        }
        view->m_place = std::move(place);
        view->autorelease();
        return view;
    }

    /** The visible area the view was placed for. */
    void placedFor(const CCSize& visible, const CCPoint& origin) {
        m_placedVisible = visible;
        m_placedOrigin = origin;
    }

    virtual void visit() {
        CCDirector* director = CCDirector::sharedDirector();
        if (isVisible() && m_place &&
            (!director->getVisibleSize().equals(m_placedVisible) ||
             !director->getVisibleOrigin().equals(m_placedOrigin)))
            m_place();
        CCLayerColor::visit();
    }

private:
    std::function<void()> m_place;
    CCSize m_placedVisible;
    CCPoint m_placedOrigin;
};

} // namespace

SimulatedLoad SimulatedLoadScript::next() {
    if (m_queued.empty())
        return m_default;
    const SimulatedLoad load = m_queued.front();
    m_queued.pop_front();
    return load;
}

// -------------------------------------------------------------------------------------------- banner network

SimulatedBannerNetwork::SimulatedBannerNetwork(bool serving) : m_serving(serving) {}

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
    // The width follows the screen when the banner is placed: at launch the window may not exist yet.
    m_bannerFrame = ViewRect{0, 0, 0, static_cast<float>(kBannerHeight)};
    std::weak_ptr<SimulatedBannerNetwork> weak = shared_from_this();
    m_bannerNode = BannerView::create([weak]() {
        if (std::shared_ptr<SimulatedBannerNetwork> alive = weak.lock())
            alive->placeOnNewScreen();
    });
    if (!m_bannerNode)
        return;
    m_bannerNode->retain();
    if (CCLabelTTF* label = CCLabelTTF::create("Advertisement", "Arial", 36)) {
        label->setColor(s_bannerTextColour);
        m_bannerNode->addChild(label, 0, kBannerLabelTag);
    }
    m_bannerNode->setVisible(false);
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
    if (m_bannerNode)
        m_bannerNode->setVisible(!hidden);
}

void SimulatedBannerNetwork::placeBannerNode() {
    if (!m_bannerNode)
        return;
    // The frame is in view coordinates (y down from the window's top); the node's position is y up.
    CCDirector* director = CCDirector::sharedDirector();
    const CCPoint origin = director->getVisibleOrigin();
    const CCSize visible = director->getVisibleSize();
    m_bannerFrame.width = visible.width; // a banner as wide as the screen showing now
    m_bannerNode->setContentSize(CCSize(m_bannerFrame.width, m_bannerFrame.height));
    if (CCNode* label = m_bannerNode->getChildByTag(kBannerLabelTag))
        label->setPosition(CCPoint(m_bannerFrame.width / 2, m_bannerFrame.height / 2));
    m_bannerNode->setPosition(CCPoint(origin.x + m_bannerFrame.x,
                                      origin.y + visible.height - m_bannerFrame.y - m_bannerFrame.height));
    static_cast<BannerView*>(m_bannerNode)->placedFor(visible, origin);
    m_placedHeight = visible.height;
}

void SimulatedBannerNetwork::placeOnNewScreen() {
    // The frame keeps its distance from the window's bottom edge, where the banner is shown.
    const float visibleHeight = CCDirector::sharedDirector()->getVisibleSize().height;
    m_bannerFrame.y += visibleHeight - m_placedHeight;
    placeBannerNode();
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
    m_overlay = makeInterstitialOverlay("banner network", shared_from_this());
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
    m_overlay = makeInterstitialOverlay("second network", shared_from_this());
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

// The frame a chain of delayed callbacks began in: one-shot timers and finite actions carry it on,
// repeating timers and endless actions begin none.
#include <functional>
#include <vector>

#include "nodes/CCCallbackOrigin.h"
#include "tests/support/HeadlessFixture.h"

USING_NS_CC;
using onetap_test::HeadlessFixture;

namespace {

// Notes the origin frame and the frame it runs in each time one of its callbacks runs.
class OriginProbe : public CCNode {
public:
    static OriginProbe* create() {
        OriginProbe* probe = new OriginProbe();
        probe->autorelease();
        return probe;
    }
    void update(float) override {
        if (onUpdate) {
            std::function<void(OriginProbe*)> once;
            once.swap(onUpdate);
            once(this);
        }
    }
    void note(float) { note(); }
    void note() {
        origins.push_back(ccCallbackOriginFrame());
        frames.push_back(CCDirector::sharedDirector()->getTotalFrames());
    }
    // A one-shot timer that starts an action whose last step notes.
    void delayThenNote(float) {
        runAction(CCSequence::create(CCDelayTime::create(0.25f),
                                     CCCallFunc::create(this, callfunc_selector(OriginProbe::note)), NULL));
    }

    std::function<void(OriginProbe*)> onUpdate;
    std::vector<unsigned int> origins;
    std::vector<unsigned int> frames;
};

class CallbackOriginTest : public HeadlessFixture {
protected:
    OriginProbe* runProbe() {
        CCScene* scene = CCScene::create();
        OriginProbe* probe = OriginProbe::create();
        scene->addChild(probe);
        director()->runWithScene(scene);
        stepFrames(1);
        probe->scheduleUpdate();
        return probe;
    }
};

TEST_F(CallbackOriginTest, AChainOfDelaysKeepsTheFrameItBeganInWhileRepeatsBeginNone) {
    struct Case {
        const char* what;
        std::function<void(OriginProbe*)> start; // run from an update, in the frame the chain begins
        bool keepsOrigin;
    };
    const Case cases[] = {
        {"a one-shot timer, then a delayed action",
         [](OriginProbe* p) { p->scheduleOnce(schedule_selector(OriginProbe::delayThenNote), 0.5f); }, true},
        {"a timer that fires three times",
         [](OriginProbe* p) { p->schedule(schedule_selector(OriginProbe::note), 0.1f, 2, 0.2f); }, true},
        {"a timer repeating for ever",
         [](OriginProbe* p) { p->schedule(schedule_selector(OriginProbe::note)); }, false},
        {"an endless action",
         [](OriginProbe* p) {
             p->runAction(CCRepeatForever::create(
                 CCSequence::create(CCDelayTime::create(0.1f),
                                    CCCallFunc::create(p, callfunc_selector(OriginProbe::note)), NULL)));
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OriginProbe* probe = runProbe();
        unsigned int began = 0;
        probe->onUpdate = [&c, &began](OriginProbe* p) {
            began = CCDirector::sharedDirector()->getTotalFrames();
            c.start(p);
        };
        stepFrames(90);
        ASSERT_FALSE(probe->origins.empty());
        for (size_t i = 0; i < probe->origins.size(); ++i) {
            EXPECT_GT(probe->frames[i], began);
            EXPECT_EQ(c.keepsOrigin ? began : probe->frames[i], probe->origins[i]) << "call " << i;
        }
    }
    EXPECT_EQ(director()->getTotalFrames(), ccCallbackOriginFrame()) << "outside any callback";
}

} // namespace

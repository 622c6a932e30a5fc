#include <gtest/gtest.h>

#include "base/CCObject.h"

USING_NS_CC;

namespace {

// CCObject is not the first base, so calling through CCObject* needs a this-adjustment.
class FirstBase {
public:
    virtual ~FirstBase() {}
    int m_nPadding = 7;
};

class MultiBaseTarget : public FirstBase, public CCObject {
public:
    void onTick(float dt) { m_fTicked += dt; }
    void onMenu(CCObject* sender) { m_pSender = sender; }
    void onCall() { ++m_nCalls; }
    void onCallND(CCNode* node, void* data) {
        m_pNode = node;
        m_pData = data;
    }

    float m_fTicked = 0;
    CCObject* m_pSender = NULL;
    int m_nCalls = 0;
    CCNode* m_pNode = NULL;
    void* m_pData = NULL;
};

// NOTE: the call through a pointer to a CCObject member whose function lives in a derived class is
// well-defined C++, but GCC's vptr sanitizer flags it when CCObject is not the first base.
__attribute__((no_sanitize("vptr"))) void callAll(CCObject* asObject, SEL_SCHEDULE tick, SEL_MenuHandler menu,
                                                  SEL_CallFunc call, SEL_CallFuncND callND, void* payload) {
    (asObject->*tick)(0.5f);
    (asObject->*menu)(asObject);
    (asObject->*call)();
    (asObject->*callND)(NULL, payload);
}

} // namespace

TEST(CCObjectTest, SelectorsReachTargetsWithSeveralBases) {
    MultiBaseTarget* target = new MultiBaseTarget();
    CCObject* asObject = target;
    ASSERT_NE((void*)asObject, (void*)target) << "the test needs a real this-adjustment";

    SEL_SCHEDULE tick = schedule_selector(MultiBaseTarget::onTick);
    SEL_MenuHandler menu = menu_selector(MultiBaseTarget::onMenu);
    SEL_CallFunc call = callfunc_selector(MultiBaseTarget::onCall);
    SEL_CallFuncND callND = callfuncND_selector(MultiBaseTarget::onCallND);
    int payload = 3;
    callAll(asObject, tick, menu, call, callND, &payload);

    EXPECT_FLOAT_EQ(0.5f, target->m_fTicked);
    EXPECT_EQ(asObject, target->m_pSender);
    EXPECT_EQ(1, target->m_nCalls);
    EXPECT_EQ(&payload, target->m_pData);
    EXPECT_EQ(7, target->m_nPadding);
    target->release();
}

TEST(CCObjectTest, ReferenceCountingAndIds) {
    CCObject* a = new CCObject();
    CCObject* b = new CCObject();
    EXPECT_TRUE(a->isSingleReference());
    EXPECT_LT(a->m_uID, b->m_uID);
    a->retain();
    EXPECT_EQ(2u, a->retainCount());
    EXPECT_FALSE(a->isSingleReference());
    a->release();
    EXPECT_EQ(1u, a->retainCount());
    EXPECT_EQ(NULL, a->copy()) << "plain objects cannot be copied";
    a->release();
    b->release();
}

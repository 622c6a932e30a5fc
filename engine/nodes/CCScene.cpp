/*
 * Builds the root scene node: it pivots about its centre, is positioned by its bottom-left corner
 * and is sized to the director's window at init().
 */
#include "nodes/CCScene.h"

#include "nodes/CCDirector.h"

NS_CC_BEGIN

CCScene::CCScene() {
    m_bIgnoreAnchorPointForPosition = true;
    setAnchorPoint(CCPoint(0.5f, 0.5f));
}

CCScene::~CCScene() {}

bool CCScene::init() {
    setContentSize(CCDirector::sharedDirector()->getWinSize());
    return true;
}

CCScene* CCScene::create() {
    CCScene* pRet = new CCScene();
    if (pRet->init()) {
        pRet->autorelease();
        return pRet;
    }
    delete pRet;
    return NULL;
}

NS_CC_END

// Instant actions that call a member function of an object: with no argument, with the node
// running the action, with the node and a pointer, or with a stored object.
#ifndef ONETAP_ENGINE_ACTIONS_CCACTIONCALLFUNC_H
#define ONETAP_ENGINE_ACTIONS_CCACTIONCALLFUNC_H

#include "actions/CCActionInstant.h"

NS_CC_BEGIN

/**
 * Calls (target->*selector)(). The selector target is retained until the action is destroyed, so it
 * outlives the call even if the scene drops it. A NULL target or selector makes a call that does nothing.
 */
class CCCallFunc : public CCActionInstant {
public:
    CCCallFunc();
    virtual ~CCCallFunc();

    static CCCallFunc* create(CCObject* pSelectorTarget, SEL_CallFunc selector);
    bool initWithTarget(CCObject* pSelectorTarget);

    /** Makes the call. */
    virtual void execute();

    virtual void update(float time) override;

    CCObject* getTargetCallback() { return m_pSelectorTarget; }
    /** Retains the new target and releases the old one. */
    void setTargetCallback(CCObject* pSel);

protected:
    CCObject* m_pSelectorTarget; //!< object whose member is called, retained
    SEL_CallFunc m_pCallFunc;    //!< member called with no argument
};

/** Calls (target->*selector)(node), node being the node that runs the action (or its sequence). */
class CCCallFuncN : public CCCallFunc {
public:
    CCCallFuncN();

    static CCCallFuncN* create(CCObject* pSelectorTarget, SEL_CallFuncN selector);
    bool initWithTarget(CCObject* pSelectorTarget, SEL_CallFuncN selector);

    virtual void execute() override;

protected:
    SEL_CallFuncN m_pCallFuncN; //!< member called with the node
};

/** Calls (target->*selector)(node, data). */
class CCCallFuncND : public CCCallFunc {
public:
    CCCallFuncND();

    static CCCallFuncND* create(CCObject* pSelectorTarget, SEL_CallFuncND selector, void* d);
    bool initWithTarget(CCObject* pSelectorTarget, SEL_CallFuncND selector, void* d);

    virtual void execute() override;

protected:
    SEL_CallFuncND m_pCallFuncND; //!< member called with the node and the data
    void* m_pData;                //!< passed as it is, not owned
};

/** Calls (target->*selector)(object); the object is retained until the action is destroyed. */
class CCCallFuncO : public CCCallFunc {
public:
    CCCallFuncO();
    virtual ~CCCallFuncO();

    static CCCallFuncO* create(CCObject* pSelectorTarget, SEL_CallFuncO selector, CCObject* pObject);
    bool initWithTarget(CCObject* pSelectorTarget, SEL_CallFuncO selector, CCObject* pObject);

    virtual void execute() override;

    CCObject* getObject() { return m_pObject; }
    /** Retains the new object and releases the old one. */
    void setObject(CCObject* pObj);

protected:
    SEL_CallFuncO m_pCallFuncO; //!< member called with the object
    CCObject* m_pObject;        //!< passed to the call, retained
};

NS_CC_END

#endif

// Actions that change a node's colour (nodes with CCRGBAProtocol; nothing on other nodes).
#ifndef ONETAP_ENGINE_ACTIONS_CCACTIONTINT_H
#define ONETAP_ENGINE_ACTIONS_CCACTIONTINT_H

#include "actions/CCActionInterval.h"
#include "base/ccTypes.h"

NS_CC_BEGIN

/** Tints from the colour at start to a colour, each channel linearly. */
class CCTintTo : public CCActionInterval {
public:
    static CCTintTo* create(float duration, GLubyte red, GLubyte green, GLubyte blue);
    bool initWithDuration(float duration, GLubyte red, GLubyte green, GLubyte blue);

    virtual void startWithTarget(CCNode* pTarget) override;
    virtual void update(float time) override;

protected:
    ccColor3B m_to;   //!< colour at the end
    ccColor3B m_from; //!< colour at start
};

/** Tints by adding a (signed) amount to each channel of the colour at start. */
class CCTintBy : public CCActionInterval {
public:
    static CCTintBy* create(float duration, GLshort deltaRed, GLshort deltaGreen, GLshort deltaBlue);
    bool initWithDuration(float duration, GLshort deltaRed, GLshort deltaGreen, GLshort deltaBlue);

    virtual void startWithTarget(CCNode* pTarget) override;
    virtual void update(float time) override;
    virtual CCActionInterval* reverse() override;

protected:
    GLshort m_deltaR; //!< change of red
    GLshort m_deltaG; //!< change of green
    GLshort m_deltaB; //!< change of blue
    GLshort m_fromR;  //!< red at start
    GLshort m_fromG;  //!< green at start
    GLshort m_fromB;  //!< blue at start
};

NS_CC_END

#endif

// What every label offers to menus and games: its text.
#ifndef ONETAP_ENGINE_TEXT_CCLABELPROTOCOL_H
#define ONETAP_ENGINE_TEXT_CCLABELPROTOCOL_H

#include "base/CCPlatformMacros.h"

NS_CC_BEGIN

class CC_DLL CCLabelProtocol {
public:
    virtual ~CCLabelProtocol() {}
    /** Shows a new UTF-8 text; NULL counts as "". */
    virtual void setString(const char* label) = 0;
    /** The text shown, as it was set. */
    virtual const char* getString(void) = 0;
};

NS_CC_END

#endif

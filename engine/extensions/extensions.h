// Umbrella header of engine/extensions: lists its public headers.
#ifndef ONETAP_ENGINE_EXTENSIONS_H
#define ONETAP_ENGINE_EXTENSIONS_H

#include "extensions/ExtensionMacros.h"
#include "extensions/network/HttpClient.h"
#include "extensions/network/HttpRequest.h"
#include "extensions/network/HttpResponse.h"
#include "extensions/CCScale9Sprite.h"
#include "extensions/ui/UILayoutParameter.h"
#include "extensions/ui/UIWidget.h"
#include "extensions/ui/UILayout.h"
#include "extensions/ui/UIButton.h"
#include "extensions/ui/UILabel.h"
#include "extensions/ui/UITouchGroup.h"

#endif

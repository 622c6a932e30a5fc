// Umbrella header of engine/text: lists its public headers.
#ifndef ONETAP_ENGINE_TEXT_H
#define ONETAP_ENGINE_TEXT_H

#include "text/CCAtlasNode.h"
#include "text/CCBMFontConfiguration.h"
#include "text/CCLabelAtlas.h"
#include "text/CCLabelBMFont.h"
#include "text/CCLabelProtocol.h"
#include "text/CCLabelTTF.h"

#endif

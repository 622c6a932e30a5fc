// Umbrella header of engine/extensions: lists its public headers.
#ifndef ONETAP_ENGINE_EXTENSIONS_H
#define ONETAP_ENGINE_EXTENSIONS_H

#include "extensions/ExtensionMacros.h"
#include "extensions/network/HttpClient.h"
#include "extensions/network/HttpRequest.h"
#include "extensions/network/HttpResponse.h"

#endif

// Umbrella header of engine/extensions: lists its public headers.
#ifndef ONETAP_ENGINE_EXTENSIONS_H
#define ONETAP_ENGINE_EXTENSIONS_H

#endif

// Umbrella header of engine/text: lists its public headers.
#ifndef ONETAP_ENGINE_TEXT_H
#define ONETAP_ENGINE_TEXT_H

#endif

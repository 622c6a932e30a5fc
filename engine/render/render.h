// Umbrella header of engine/render: lists its public headers.
#ifndef ONETAP_ENGINE_RENDER_H
#define ONETAP_ENGINE_RENDER_H

#endif

// The platform's side of the game's bridge: forwards each request to the application delegate or to
// the bridge object. Installed by the launch (and by tests that drive the platform's services).
#ifndef ONETAP_PLATFORM_DESKTOPBRIDGE_H
#define ONETAP_PLATFORM_DESKTOPBRIDGE_H

/** Installs the forwarding bridge into the game side (idempotent). */
void installDesktopBridge();

#endif

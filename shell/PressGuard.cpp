/*
 * One flag that take sets only when clear, and release clears.
 */
#include "shell/PressGuard.h"

bool PressGuard::take() {
    if (m_bTaken) {
        return false;
    }
    m_bTaken = true;
    return true;
}

void PressGuard::release() {
    m_bTaken = false;
}

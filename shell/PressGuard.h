// Takes one press that leaves a screen or opens a prompt, and ignores the presses after it.
#ifndef ONETAP_SHELL_PRESSGUARD_H
#define ONETAP_SHELL_PRESSGUARD_H

/**
 * A screen whose button changes the scene or opens a prompt holds one guard. The first press takes
 * it and acts; every later press (a second finger, a second press before the next frame brings the
 * new scene) finds it taken and does nothing. The screen releases it when the user can act again:
 * when the screen is entered again, or when the prompt it opened closes.
 *
 *     if (!m_pressGuard.take()) return;   // in the button listener
 *     m_pressGuard.release();             // in onEnter, or in the prompt's handlers
 */
class PressGuard {
public:
    /** True when the guard was free (it is taken now); false while an earlier press holds it. */
    bool take();
    /** Frees the guard; the next press is taken again. */
    void release();
    bool isTaken() const { return m_bTaken; }

private:
    bool m_bTaken = false; // a press is being acted on
};

#endif

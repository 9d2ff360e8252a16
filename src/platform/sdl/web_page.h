// Part of Tarnwick, under the MIT licence (see LICENSE).
// What the window does differently when it is a canvas in a web page: the
// keys go to the game while the canvas has focus, the files the game writes
// are handed to the page to keep in the browser's storage, the page's mute
// button silences the speaker, and waiting for input sleeps in steps. On the
// desktop none of it applies.
#pragma once

#include <SDL.h>

namespace tw {

// The hints SDL needs before it starts in a page; nothing outside a browser.
void PrepareForThePage();

// Ties the game's file changes to the page; nothing outside a browser.
void ConnectToThePage();

// True while the page's mute button is down: the speaker plays silence (the
// sound goes on running, since its samples also pace the game's clock).
// Always false outside a browser.
bool PageMutesTheSound();

// Waits up to timeoutMs for the window's next event. A page hears of input
// only while the program sleeps, so there the wait sleeps in short steps
// and looks between them, where the desktop sleeps in the event queue.
bool WaitForWindowEvent(SDL_Event& event, int timeoutMs);

}  // namespace tw

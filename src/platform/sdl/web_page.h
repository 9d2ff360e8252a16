// What the window does differently when it is a canvas in a web page: the
// files the game writes are handed to the page to keep in the browser's
// storage, and waiting for input sleeps in steps. On the desktop none of it
// applies.
#pragma once

#include <SDL.h>

namespace tw {

// Ties the game's file changes to the page; nothing outside a browser.
void ConnectToThePage();

// Waits up to timeoutMs for the window's next event. A page hears of input
// only while the program sleeps, so there the wait sleeps in short steps
// and looks between them, where the desktop sleeps in the event queue.
bool WaitForWindowEvent(SDL_Event& event, int timeoutMs);

}  // namespace tw

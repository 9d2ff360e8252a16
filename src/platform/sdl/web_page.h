// What the window does differently when it is a canvas in a web page: the
// files the game writes are handed to the page to keep in the browser's
// storage. On the desktop none of it applies.
#pragma once

namespace tw {

// Ties the game's file changes to the page; nothing outside a browser.
void ConnectToThePage();

}  // namespace tw

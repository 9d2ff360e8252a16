// Part of Tarnwick, under the MIT licence (see LICENSE).
// Keeps the page's files so that it plays offline once it has been loaded.
// Each file comes from the network while there is one (so a new build is
// seen at once) and from the kept copy when there is none.
"use strict";

const kCache = "tarnwick-page";
const kFiles = ["./", "index.html", "tarnwick-page.js", "tarnwick.js", "tarnwick.wasm",
                "tarnwick.data"];

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(kCache).then((cache) => cache.addAll(kFiles))
                    .then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(self.clients.claim());
});

async function networkThenKept(request) {
  const cache = await caches.open(kCache);
  try {
    const response = await fetch(request);
    if (response.ok) await cache.put(request, response.clone());
    return response;
  } catch (error) {
    const kept = await cache.match(request, { ignoreSearch: true });
    if (kept) return kept;
    throw error;
  }
}

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(networkThenKept(request));
});

// sw.js: the page's service worker, for offline play. It keeps the game's files in a cache named
// after the build's version and serves them from there, so the game loads and plays without a
// network. A new build serves a new sw.js (its version line differs): the browser installs it, it
// fetches the new files into a new cache, takes over and drops the old cache, and the next load
// plays the new version.
'use strict';
const VERSION = '@RIFTLINE_BUILD_VERSION@';
const CACHE = 'riftline-' + VERSION;
const FILES = ['./', 'index.html', 'riftline.js', 'riftline.wasm', 'riftline.data', 'manifest.webmanifest',
               'icon.svg', 'icon-192.png', 'icon-512.png', 'icon-maskable-512.png'];

self.addEventListener('install', (event) => {
  // Straight from the server, past the browser's HTTP cache, so the cache holds this version.
  event.waitUntil(caches.open(CACHE)
    .then((cache) => cache.addAll(FILES.map((f) => new Request(f, { cache: 'reload' }))))
    .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((k) => k.startsWith('riftline-') && k !== CACHE).map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const req = event.request;
  if (req.method !== 'GET' || new URL(req.url).origin !== self.location.origin) return;
  event.respondWith(caches.open(CACHE).then((cache) =>
    cache.match(req, { ignoreSearch: true }).then((hit) => hit || fetch(req))));
});

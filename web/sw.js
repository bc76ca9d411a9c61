// Offline support: the bundle's files are cached on install and served
// cache-first, so the game starts without a network once it has been opened.
// The cache name carries the build stamp written by scripts/build-web.
const CACHE = 'threadtill-__BUILD_STAMP__';
const FILES = ['./', './index.html', './threadtill.js', './threadtill.wasm', './threadtill.data',
               './manifest.webmanifest', './icon.svg'];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((c) => c.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((k) => k !== CACHE).map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  event.respondWith(caches.match(event.request, { ignoreSearch: true })
    .then((hit) => hit || fetch(event.request)));
});

// Keeps this version of the game's files so the page starts offline. The build writes the version
// and the file list. The page itself comes from the network when there is one (so a new version
// takes effect on the next start) and from here when there is none; every other file is
// versioned, so a kept copy is always the right one.
const kVersion = '__SITE_VERSION__';
const kFiles = __SITE_FILE_LIST__;
const kCache = 'missile-base-' + kVersion;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(kCache).then((cache) => cache.addAll(kFiles)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
                      .then((names) => Promise.all(names.filter((name) => name.startsWith('missile-base-') && name !== kCache)
                                                       .map((name) => caches.delete(name))))
                      .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== location.origin) return;
  if (request.mode === 'navigate') {
    event.respondWith(fetch(request).catch(() => caches.match('index.html', {cacheName: kCache})));
    return;
  }
  event.respondWith(caches.match(request, {cacheName: kCache}).then((kept) => kept || fetch(request)));
});

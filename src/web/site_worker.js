// The installed page's service worker. In: the site's files, fetched once as it installs; out:
// every request for one of them answered from the browser's cache, so the page opens and computes
// with no network. A new build names a new version, so its worker takes the new files and drops
// the old ones.
const version = '@LEDCALC_SITE_VERSION@';
const files = @LEDCALC_SITE_FILES@;
const keep = `ledcalc-${version}`;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(keep).then((cache) => cache.addAll(files))
                      .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
      .then((names) => Promise.all(names.filter((n) => n.startsWith('ledcalc-') && n !== keep)
                                       .map((n) => caches.delete(n))))
      .then(() => self.clients.claim()));
});

// The page's address carries a configuration after '#', which no request holds; a query is
// ignored, so a link with one opens the kept page too.
self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  event.respondWith(caches.open(keep)
      .then((cache) => cache.match(event.request, {ignoreSearch: true}))
      .then((kept) => kept || fetch(event.request)));
});

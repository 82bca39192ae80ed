// The page where it is served over http or https: the manifest that lets a browser install it,
// the service worker that keeps it for use offline, and, installed, the configuration files the
// system asks it to open. Opened from a file it does none of that and works as it always has.
// In: the shared context (opening a configuration from a file handle); out: nothing of its own.
function ledcalcSite(ctx) {
  if (location.protocol !== 'http:' && location.protocol !== 'https:') return {};
  const manifest = document.createElement('link');
  manifest.rel = 'manifest';
  manifest.href = 'ledcalc.webmanifest';
  document.head.appendChild(manifest);
  if (navigator.serviceWorker) {
    navigator.serviceWorker.register('ledcalc-worker.js').catch(() => {
      // Served without the site's worker (the page alone): it works, only not offline.
    });
  }
  // A file opened with the installed page comes once the start-up calculation has run, as a
  // file of the recent list opens: asking first about unsaved changes.
  const ready = () => document.documentElement.dataset.ready === '1';
  function whenReady() {
    return new Promise((resolve) => {
      if (ready()) return resolve();
      new MutationObserver((_, watch) => {
        if (!ready()) return;
        watch.disconnect();
        resolve();
      }).observe(document.documentElement, {attributes: true, attributeFilter: ['data-ready']});
    });
  }
  if (window.launchQueue) {
    window.launchQueue.setConsumer(async (launch) => {
      const handle = launch.files && launch.files[0];
      if (!handle) return;
      await whenReady();
      ctx.openRecent(handle);
    });
  }
  return {};
}

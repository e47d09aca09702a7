// Makes the page an app that installs and starts without the network, over http(s) only: opened
// from a disk the page is whole in itself, and a browser refuses a manifest or a service worker
// there with an error in the console. The icons too are named only over http(s): from a disk the
// page cannot know whether its folder came with it, and Chromium reports a missing favicon as an
// error. The manifest and the icons are named at once, for the browser to offer the install and
// show the icon; the service worker (worker/), which keeps the app's files, is registered once the
// page has loaded and the drill is ready, so that it takes nothing from the first start. A
// refusal (an insecure address, no storage) leaves the page as it is, working from the network.
(function () {
  if (!/^https?:$/.test(location.protocol)) {
    return;
  }
  const link = function (rel, href, sizes) {
    const element = document.createElement('link');
    element.rel = rel;
    element.href = href;
    if (sizes) {
      element.setAttribute('sizes', sizes);
    }
    document.head.appendChild(element);
  };
  link('manifest', 'manifest.webmanifest');
  link('icon', 'favicon.ico', '16x16 32x32 48x48');
  link('apple-touch-icon', 'apple-touch-icon.png');
  if (!('serviceWorker' in navigator)) {
    return;
  }
  const root = document.documentElement;
  const register = function () {
    navigator.serviceWorker.register('service_worker.js').catch(function () {});
  };
  window.addEventListener('load', function () {
    if (root.classList.contains('ready')) {
      register();
      return;
    }
    const observer = new MutationObserver(function () {
      if (root.classList.contains('ready')) {
        observer.disconnect();
        register();
      }
    });
    observer.observe(root, { attributes: true, attributeFilter: ['class'] });
  });
})();

// Hands the page's events to the drill's C++ side, which decides what each one means.
Module['onRuntimeInitialized'] = function () {
  const page = new Module['Page']();
  for (const type of ['keydown', 'keyup', 'click', 'focusin']) {
    document.addEventListener(type, function (event) {
      if (page['handle'](event)) {
        event.preventDefault();
      }
    }, true);
  }
  window.addEventListener('blur', function (event) {
    if (event.target === window) {
      page['handle'](event);
    }
  });
  window.addEventListener('resize', function () { page['fit'](); });
  page['fit']();
  document.documentElement.classList.add('ready');
  // The moment the drill takes its first click, for bench/web.
  performance.mark('ready');
};

// Starts the drill as the page is parsed: the WebAssembly stands in the page as base64 and is
// compiled at once, so that the drill takes its first click as soon as it shows. The events go
// to the drill's C++ side, which decides what each one means.
function wasmBinary() {
  const text = document.getElementById('wasm').textContent;
  if (Uint8Array.fromBase64) {
    return Uint8Array.fromBase64(text);
  }
  const bytes = atob(text);
  const binary = new Uint8Array(bytes.length);
  for (let i = 0; i < bytes.length; ++i) {
    binary[i] = bytes.charCodeAt(i);
  }
  return binary;
}

// Chrome before version 115 or so refuses to compile more than 4 KB at once on the page's own
// thread (a RangeError); there the module is compiled in the background, and the drill starts
// when it is ready.
Module['instantiateWasm'] = function (imports, receiveInstance) {
  const binary = wasmBinary();
  try {
    const module = new WebAssembly.Module(binary);
    receiveInstance(new WebAssembly.Instance(module, imports), module);
  } catch (error) {
    if (!(error instanceof RangeError)) {
      throw error;
    }
    WebAssembly.instantiate(binary, imports).then(function (result) {
      receiveInstance(result['instance'], result['module']);
    });
  }
  return {};
};

Module['onRuntimeInitialized'] = function () {
  const page = Module['_mirelantu_open']();
  const handle = Module['cwrap']('mirelantu_handle', 'number',
    ['number', 'string', 'string', 'string', 'number', 'number', 'number']);
  const pass = function (event, target) {
    return handle(page, event.type, target, event.key || '', event.repeat ? 1 : 0,
      event.isComposing ? 1 : 0, event.keyCode || 0);
  };
  for (const type of ['keydown', 'keyup', 'mousedown', 'click', 'focusin']) {
    document.addEventListener(type, function (event) {
      if (pass(event, event.target.id || '')) {
        event.preventDefault();
      }
    }, true);
  }
  window.addEventListener('blur', function (event) {
    if (event.target === window) {
      pass(event, '');
    }
  });
  // Fitted once the browser has laid the page out, before its first paint, and again whenever
  // the viewport changes: reading the viewport's size here would lay the page out at once.
  const fit = function () { Module['_mirelantu_fit'](); };
  new ResizeObserver(fit).observe(document.documentElement);
  // An on-screen keyboard most often covers part of the page without resizing it, and may scroll
  // the visible part; a browser that shrinks the page for it instead resizes the root.
  if (window.visualViewport) {
    window.visualViewport.addEventListener('resize', fit);
    window.visualViewport.addEventListener('scroll', fit);
  }
  document.documentElement.classList.add('ready');
  // The moment the drill takes its first click, for bench/web.
  performance.mark('ready');
};

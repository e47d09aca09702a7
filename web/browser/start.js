// Starts the drill as the page is parsed: the WebAssembly stands in the page as text and is
// compiled at once, so that the drill takes its first click as soon as it shows. The events go
// to the drill's C++ side, which decides what each one means.
//
// This is the --pre-js of Emscripten's minimal runtime, which sets up nothing before the module
// runs. The runtime would instantiate the module in a later task; assemble.mjs has it call
// Module.instantiate instead, which does it at once.

// The text holds a character for each byte; the unpacker (unpack.cpp, a module of some 330 bytes,
// as base64 in the element's data-unpack) turns its UTF-8 back into the bytes. It works in the
// top of the drill's own memory (the runtime's wasmMemory, made before either module, as
// -sIMPORTED_MEMORY has it), with its table of 256 bytes just below the text, which the drill's
// heap reaches only long after the module is compiled from it: the page makes one memory, not
// two, which WebKit and Firefox take some milliseconds to set up. The module's text is a few
// tens of KB, the memory 1 MB at first.
function wasmBinary() {
  const element = document.getElementById('wasm');
  const text = new TextEncoder().encode(element.textContent);
  const unpacker = new WebAssembly.Instance(new WebAssembly.Module(
    Uint8Array.from(atob(element.dataset.unpack), function (c) { return c.charCodeAt(0); })),
    { env: { memory: wasmMemory } }).exports;
  const at = wasmMemory.buffer.byteLength - text.length;
  new Uint8Array(wasmMemory.buffer).set(text, at);
  return new Uint8Array(wasmMemory.buffer, at, unpacker.unpack(at, text.length));
}

// Chrome before version 115 or so refuses to compile more than 4 KB at once on the page's own
// thread (a RangeError); there the module is compiled in the background, and the drill starts
// when it is ready. `receive` is the runtime's: it takes the module's exports and memory.
Module = {
  instantiate: function (imports, receive) {
    const binary = wasmBinary();
    let instance;
    try {
      instance = new WebAssembly.Instance(new WebAssembly.Module(binary), imports);
    } catch (error) {
      if (!(error instanceof RangeError)) {
        throw error;
      }
      WebAssembly.instantiate(binary, imports).then(function (result) {
        receive(result);
        start();
      });
      return;
    }
    receive({ instance: instance });
    start();
  },
};

// The ids and names dom.cpp hands over are ASCII: read here, as they are short, without the
// runtime's decoder, whose call costs more than such a name.
function asciiString(at) {
  let text = '';
  while (HEAPU8[at]) {
    text += String.fromCharCode(HEAPU8[at++]);
  }
  return text;
}

// The event's strings, each with its end, one after another in one block of the module's
// memory for the call; the caller frees the block, which starts at the first string. The block
// is the call's own: the drill's handler may move the focus, whose event is passed on inside the
// call.
function written(texts) {
  const lengths = texts.map(lengthBytesUTF8);
  let at = _malloc(lengths.reduce(function (sum, length) { return sum + length + 1; }, 0));
  if (!at) {
    return null;
  }
  return texts.map(function (text, i) {
    const string = at;
    stringToUTF8(text, string, lengths[i] + 1);
    at += lengths[i] + 1;
    return string;
  });
}

// The events the drill takes, each passed on by its place in `types` (Event::Type in page.h):
// the document's, then the window's blur and the page's hidden.
const documentTypes = ['keydown', 'keyup', 'mousedown', 'click', 'focusin'];
const types = documentTypes.concat(['blur', 'hidden']);

function start() {
  const page = _mirelantu_open();
  const pass = function (event, target, type = event.type) {
    const strings = written([target, event.key || '', event.code || '']);
    if (!strings) {
      return false;
    }
    const handled = _mirelantu_handle(page, types.indexOf(type), strings[0], strings[1],
      strings[2], event.repeat ? 1 : 0, event.isComposing ? 1 : 0, event.keyCode || 0,
      event.timeStamp);
    _free(strings[0]);
    return handled;
  };
  for (const type of documentTypes) {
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
  // A tab or app switched away from may keep the focus in the page, yet takes the keys.
  document.addEventListener('visibilitychange', function (event) {
    if (document.visibilityState === 'hidden') {
      pass(event, '', 'hidden');
    }
  });
  // Fitted once the browser has laid the page out, before its first paint, and again whenever
  // the viewport changes: reading the viewport's size here would lay the page out at once.
  const fit = function () { _mirelantu_fit(); };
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
}

// The calculator's WebAssembly module, which ledcalc.html carries deflated (zlib format) as
// base64 in ledcalcModule: inflated by the browser's DecompressionStream (Chromium and Edge 80,
// Firefox 113, Safari 16.4 and later) and instantiated with the imports the runtime hands over.
// Stored raw as base64, the module took a third more room and gzip could not shrink it back.
Module['instantiateWasm'] = function (imports, instantiated) {
  const packed = atob(ledcalcModule);
  const bytes = new Uint8Array(packed.length);
  for (let i = 0; i < packed.length; ++i) bytes[i] = packed.charCodeAt(i);
  new Response(new Blob([bytes]).stream().pipeThrough(new DecompressionStream('deflate')))
      .arrayBuffer()
      .then((module) => WebAssembly.instantiate(module, imports))
      .then((made) => instantiated(made.instance, made.module),
            (e) => abort('the calculator could not be started: ' + e));
  return {};
};

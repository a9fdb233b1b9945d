// What the AudioWorklet processors of kurvix-eq-worklet.js,
// kurvix-spectrum-worklet.js and the studio share: the browser module
// instantiated inside the worklet's scope, and a quantum's input interleaved.
// That scope has no fetch and no import(): this file imports the module's
// JavaScript statically, and the page hands over its binary, which is
// instantiated at once (synchronous compilation is allowed off the main
// thread), so a processor is ready before the audio starts and never loads
// anything while it runs.
import createKurvixModule from './kurvix_wasm.mjs';
import { createKurvix } from './kurvix.js';

// createKurvix's promise for the module whose binary is `wasm`: the bytes of
// kurvix_wasm.wasm (an ArrayBuffer or a view of one) or a WebAssembly.Module
// compiled from them. A binary that does not compile rejects the promise.
export function createKurvixInWorklet(wasm) {
  const instantiateWasm = (imports, receiveInstance) => {
    const module = wasm instanceof WebAssembly.Module ? wasm : new WebAssembly.Module(wasm);
    const instance = new WebAssembly.Instance(module, imports);
    receiveInstance(instance);
    return instance.exports;
  };
  // locateFile: the module would otherwise name its binary with URL, which
  // this scope lacks; the name is never fetched.
  const locateFile = (path) => path;
  const moduleFactory = (moduleOptions) => createKurvixModule({ ...moduleOptions, instantiateWasm, locateFile });
  return createKurvix({ moduleFactory });
}

// The render quantum's input channels interleaved into `block`, a channel the
// input lacks as silence. Returns `block`, or a new one only where it does not
// hold frames * channels samples (a quantum of other than 128 frames), so that
// a steady stream of quanta allocates nothing.
export function interleaveInput(input, block, channels, frames) {
  const out = block.length === frames * channels ? block : new Float32Array(frames * channels);
  for (let c = 0; c < channels; c++) {
    const x = input[c];
    for (let n = 0; n < frames; n++) {
      out[n * channels + c] = x ? x[n] : 0;
    }
  }
  return out;
}

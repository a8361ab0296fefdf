// Runs in the game's page before its own scripts (drive-page --before-load) and notes, in
// performance.now() milliseconds from the page's opening: the end of every animation frame the
// game asked for and the time spent inside it, the frame in which the main menu came up (the
// frame that prints "Loaded :Level2"), and at every level loaded the program's heap in use.
(() => {
  const probe = window.webBench = { frameEnds: [], frameBusy: [], menuLine: null, heap: [] };
  const request = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (callback) => request((time) => {
    const start = performance.now();
    callback(time);
    const end = performance.now();
    probe.frameEnds.push(end);
    probe.frameBusy.push(end - start);
  });
  // The program's log goes to the console's error stream, its dumps to the plain one.
  const heard = (text) => {
    if (probe.menuLine === null && text === 'Loaded :Level2') probe.menuLine = performance.now();
    if (text.startsWith('Loaded :Level') && window.Module && Module._dollclub_heap_bytes) {
      probe.heap.push({ line: text, heap: Module._dollclub_heap_bytes(), memory: wasmMemory.buffer.byteLength,
                        js: performance.memory ? performance.memory.usedJSHeapSize : null });
    }
  };
  for (const stream of ['log', 'error']) {
    const write = console[stream].bind(console);
    console[stream] = (...parts) => { heard(parts.join(' ')); write(...parts); };
  }
  // The figures of a window run: first drawn frame, main menu, and the frames of `seconds` after it.
  probe.windowFigures = (seconds) => {
    const menu = probe.frameEnds.find((t) => t >= probe.menuLine);
    const within = probe.frameEnds.map((t, i) => [t, probe.frameBusy[i]]).filter(([t]) => t > menu && t <= menu + seconds * 1000);
    const busy = within.map(([, b]) => b).sort((a, b) => a - b);
    return { firstFrameMs: probe.frameEnds[0], menuMs: menu, fps: within.length / seconds,
             medianBusyMs: busy[Math.floor(busy.length / 2)] };
  };
  probe.busyTotalMs = () => probe.frameBusy.reduce((a, b) => a + b, 0);
})();
